/*
 * Turns a table of field rows into numbered record slices, and builds the names of store files.
 * The constructor walks the rows with a running offset and refuses a table that overruns its
 * record. A second constructor copies the first fields of a finished layout, offsets included.
 * StoreFileName checks the store number before any path is put together.
 */
#include "datafiles/layout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "datafiles/codes.h"
#include "platform/qxerror.h"

namespace qx {

Layout::Layout(std::string_view name, std::string_view title, std::string_view base_name,
               int record_length, std::span<const FieldDefinition> specs)
    : name_(name), title_(title), base_name_(base_name), record_length_(record_length) {
  int offset = 0;
  int number = 1;
  for (const FieldDefinition& spec : specs) {
    // An explicit offset moves the running position, and later rows continue from there: a 4-byte
    // field fixed at 134 puts the next one at 138.
    if (spec.offset >= 0) offset = spec.offset;
    FieldDef def;
    def.number = number++;
    def.width = spec.width;
    def.type = spec.type;
    def.mask = spec.mask;
    def.description = spec.description;
    def.offset = offset;
    def.size = StoredSize(spec.type, spec.width);
    // A table that overruns its record is a fault of the table itself.
    if (def.offset + def.size > record_length)
      throw std::logic_error("layout " + std::string(name) + ": field " +
                             std::to_string(def.number) + " overruns the record");
    offset += def.size;
    fields_.push_back(def);
  }
}

Layout::Layout(std::string_view name, std::string_view title, const Layout& full, int field_count)
    : name_(name), title_(title), base_name_(full.base_name_), record_length_(full.record_length_),
      fields_(full.fields_.begin(),
              full.fields_.begin() + std::min<int>(field_count, full.field_count())) {}

// Takes the maximum, not the last field's end, because explicit offsets may place fields out of
// order; without fields it is 0.
int Layout::FieldsEnd() const {
  int end = 0;
  for (const FieldDef& f : fields_) end = std::max(end, f.offset + f.size);
  return end;
}

std::string StoreFileName(std::string_view data_path, std::string_view base_name, std::string_view store) {
  if (!IsStoreNumber(store)) {
    std::string shown(store.substr(0, 12));
    // The rejected text goes into a message, so bytes outside printable ASCII become "?" and the
    // text is cut to 12 characters.
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
    throw ShownError(err::BadFileName, __LINE__,
                     "The store number \"" + shown + (store.size() > 12 ? "...\"" : "\"") +
                         " is not three digits: it names no file.");
  }
  std::string name(data_path);
  name += base_name;
  name += '.';
  name += store;
  return name;
}

std::string StoreFileName(std::string_view data_path, const Layout& layout, std::string_view store) {
  return StoreFileName(data_path, layout.base_name(), store);
}

}  // namespace qx
