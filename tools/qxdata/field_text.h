// One field of a record as the text a dump shows, and a cell of a load
// checked and encoded into its field.
#pragma once
#include <string>
#include <string_view>

#include "datafiles/record.h"

namespace qx::qxdata {

// Texts lose their padding blanks and are shown in UTF-8 (a NUL byte as
// U+2400 so that it reads back); numbers in their shortest decimal form
// that reads back to the same stored value.
std::string FieldText(const Record& record, const FieldDef& field);
// The same appended to `out` without a text of its own between (a dump
// writes millions of them).
void AppendFieldText(std::string& out, const Record& record, const FieldDef& field);
// The value through the field's print mask, as the record browser shows
// it; a field without a mask shows as FieldText.
std::string MaskedText(const Record& record, const FieldDef& field);

// CP437 text as a dump shows it (UTF-8, NUL as U+2400), and back; false when
// a character has no CP437 form.
std::string ToUtf8(std::string_view cp437);
bool FromUtf8(std::string_view utf8, std::string* cp437);

// Encodes `cell` (UTF-8) into the field. Returns "" on success, otherwise
// why the cell was refused; the record is then unchanged. A number cell
// that is the field's FieldText leaves the stored bytes as they are.
std::string EncodeCell(Record& record, const FieldDef& field, std::string_view cell);

}  // namespace qx::qxdata
