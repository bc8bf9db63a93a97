/*
 * Turns the bytes of a fixed-length record into typed values and back. A layout supplies each
 * field's offset, size and type; reads decode straight from the slice, and writes encode into the
 * same bytes, so a change shows at once to every view of that buffer. Field numbers are checked
 * against the layout on each access, and a bad one ends in a QxError.
 */
#include "datafiles/record.h"

#include <cmath>
#include <cstring>

#include "datafiles/mbf.h"
#include "datafiles/number_text.h"
#include "platform/qxerror.h"
#include "platform/text.h"

namespace qx {

std::int16_t RoundToInt16(double value) {
  // NaN fails both comparisons of the range test below, so it needs a test of its own before the
  // cast.
  if (std::isnan(value)) throw QxError(err::Overflow, __LINE__);
  double r = std::round(value);  // halves away from zero
  // Tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and is refused.
  if (r < -32768.0 || r > 32767.0) throw QxError(err::Overflow, __LINE__);
  return static_cast<std::int16_t>(r);
}

std::string Record::BlankBytes(const Layout& layout) {
  std::string bytes(layout.record_length(), ' ');
  for (const FieldDef& f : layout.fields())
    if (!IsTextType(f.type)) std::memset(&bytes[f.offset], 0, f.size);
  return bytes;
}

// Only the layout's address is kept, so the layout must outlive the record.
Record::Record(const Layout& layout) : layout_(&layout), bytes_(BlankBytes(layout)) {}

Record::Record(const Layout& layout, std::string bytes) : layout_(&layout), bytes_(std::move(bytes)) {
  bytes_.resize(layout.record_length(), ' ');
}

const FieldDef& RecordView::Def(int field) const {
  const FieldDef* def = layout_->Field(field);
  if (!def) throw QxError(err::SubscriptOutOfRange, __LINE__);
  return *def;
}

std::string_view RecordView::Slice(int field) const {
  const FieldDef& d = Def(field);
  return std::string_view(data_ + d.offset, static_cast<std::size_t>(d.size));
}

std::string RecordView::Trimmed(int field) const {
  return std::string(TrimRight(Slice(field)));
}

double RecordView::Number(int field) const {
  const FieldDef& d = Def(field);
  switch (d.type) {
    case FieldType::I: return Int(field);
    case FieldType::S: return DecodeMbfSingle(At(d));
    case FieldType::D: return static_cast<double>(DecodeMbfDouble(At(d)));
    default: return Val(Slice(field));
  }
}

void RecordView::Refuse(int field, int bytes) const {
  const FieldDef& d = Def(field);  // QxError 9 when there is none
  if (d.size < bytes) throw QxError(kFieldTooSmall, __LINE__);
  // Reached only if the field exists and is large enough, which Sized never passes on.
  throw QxError(err::InternalError, __LINE__);
}

std::int16_t RecordView::Int(int field) const {
  const std::uint8_t* p = At(Sized(field, 2));
  // Low byte first; the cast restores the sign: bytes FE FF give 65534, which becomes -2.
  return static_cast<std::int16_t>(p[0] | p[1] << 8);
}


double RecordView::Double(int field) const { return static_cast<double>(DoubleExact(field)); }

long double RecordView::DoubleExact(int field) const { return DecodeMbfDouble(At(Sized(field, 8))); }

void RecordRef::SetText(int field, std::string_view text) const {
  const FieldDef& d = Def(field);
  // Cutting first keeps the copy inside the slice. The text must not lie in this same slice,
  // because the blanks go in before it is copied.
  text = text.substr(0, d.size);
  std::memset(data() + d.offset, ' ', static_cast<std::size_t>(d.size));
  std::memcpy(data() + d.offset, text.data(), text.size());
}

void RecordRef::SetNumber(int field, double value) const {
  const FieldDef& d = Def(field);
  switch (d.type) {
    case FieldType::I: SetInt(field, value); break;
    case FieldType::S: SetSingle(field, value); break;
    case FieldType::D: SetDouble(field, value); break;
    // SetText cuts what does not fit: 1234.5 in a four-byte field is stored as "1234".
    default: SetText(field, ShortestText(value)); break;
  }
}

void RecordRef::SetInt(int field, double value) const {
  const FieldDef& d = Sized(field, 2);
  std::uint16_t v = static_cast<std::uint16_t>(RoundToInt16(value));
  std::uint8_t* p = At(d);
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}


void RecordRef::SetDouble(int field, long double value) const {
  const FieldDef& d = Sized(field, 8);
  MbfDouble b = EncodeMbfDouble(value);
  std::memcpy(At(d), b.data(), b.size());
}

void RecordRef::SetFromText(int field, std::string_view typed) const {
  const FieldDef& d = Def(field);
  switch (d.type) {
    // Typed "2.5" is stored as 3, and text without a number as 0.
    case FieldType::I: SetInt(field, Val(typed)); break;
    case FieldType::S: {
      MbfSingle b = MbfSingleFromText(typed);
      std::memcpy(At(d), b.data(), b.size());
      break;
    }
    case FieldType::D: {
      MbfDouble b = MbfDoubleFromText(typed);
      std::memcpy(At(d), b.data(), b.size());
      break;
    }
    default: SetText(field, typed); break;
  }
}

}  // namespace qx
