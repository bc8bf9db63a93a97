// The record buffer: one record's bytes, cut into field slices by a layout,
// with typed access by data number.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "datafiles/layout.h"
#include "datafiles/mbf.h"

namespace qx {

// One record's bytes somewhere in memory, read through a layout: a record
// of a file held whole in memory is worked on where it lies, without a copy
// of its own. The typed accessors read the first 2, 4 or 8 bytes of the
// slice whatever the field's type (the payroll program keeps an integer in
// a single's slice); a slice too small for them is QxError 13.
class RecordView {
 public:
  RecordView(const Layout& layout, const char* data) : layout_(&layout), data_(data) {}

  const Layout& layout() const { return *layout_; }
  std::string_view bytes() const { return {data_, static_cast<std::size_t>(layout_->record_length())}; }

  // The field's definition; QxError 9 (subscript out of range) when the
  // layout declares no such field.
  const FieldDef& Def(int field) const;
  // The field's slice of the buffer.
  std::string_view Slice(int field) const;
  // A and N: the slice as stored (with its padding); Trimmed without the
  // padding blanks on the right.
  std::string Text(int field) const { return std::string(Slice(field)); }
  std::string Trimmed(int field) const;
  // The value of any field by its type: A and N by decimal conversion (Val),
  // I, S and D decoded.
  double Number(int field) const;
  std::int16_t Int(int field) const;
  float Single(int field) const { return static_cast<float>(DecodeMbfSingle(At(Sized(field, 4)))); }
  double Double(int field) const;
  long double DoubleExact(int field) const;

 protected:
  const std::uint8_t* At(const FieldDef& def) const {
    return reinterpret_cast<const std::uint8_t*>(data_ + def.offset);
  }
  const FieldDef& Sized(int field, int bytes) const {
    const FieldDef* d = layout_->Field(field);
    if (!d || d->size < bytes) Refuse(field, bytes);
    return *d;
  }
  // QxError 9 for a field the layout does not declare, 13 for one too small.
  [[noreturn]] void Refuse(int field, int bytes) const;

  const Layout* layout_;
  const char* data_;
};

// The same, to change the bytes where they lie.
class RecordRef : public RecordView {
 public:
  RecordRef(const Layout& layout, char* data) : RecordView(layout, data) {}

  // Left-justified, blank-padded, cut to the field size.
  void SetText(int field, std::string_view text) const;
  // Encodes a value by the field's type: I rounds to the nearest integer
  // (halves away from zero), outside -32768..32767 is QxError 6; S and D as
  // MBF; A and N get the value's shortest decimal text.
  void SetNumber(int field, double value) const;
  void SetInt(int field, double value) const;
  void SetSingle(int field, double value) const {
    const MbfSingle b = EncodeMbfSingle(value);
    std::memcpy(At(Sized(field, 4)), b.data(), b.size());
  }
  void SetDouble(int field, long double value) const;
  // The record browser's rule for typed text: A and N as text; I, S and D
  // converted by Val and encoded (D straight from the digits, keeping all
  // 56 bits).
  void SetFromText(int field, std::string_view typed) const;
  // Takes the bytes of another record of the same length.
  void Assign(RecordView other) const { std::memcpy(data(), other.bytes().data(), other.bytes().size()); }

 private:
  char* data() const { return const_cast<char*>(data_); }
  std::uint8_t* At(const FieldDef& def) const { return reinterpret_cast<std::uint8_t*>(data() + def.offset); }
};

// The record buffer: one record's bytes of its own, cut into field slices
// by a layout, with the typed accessors of RecordView and RecordRef.
class Record {
 public:
  // A fresh record: blanks in text fields and spare bytes, zero bytes in
  // I, S and D fields, so that every field reads as blank or 0.
  explicit Record(const Layout& layout);
  // A record holding `bytes`, cut or blank-padded to the record length.
  Record(const Layout& layout, std::string bytes);

  const Layout& layout() const { return *layout_; }
  const std::string& bytes() const { return bytes_; }
  std::string& bytes() { return bytes_; }

  RecordView view() const { return {*layout_, bytes_.data()}; }
  RecordRef ref() { return {*layout_, bytes_.data()}; }
  operator RecordView() const { return view(); }
  operator RecordRef() { return ref(); }

  const FieldDef& Def(int field) const { return view().Def(field); }
  std::string_view Slice(int field) const { return view().Slice(field); }
  std::string Text(int field) const { return view().Text(field); }
  std::string Trimmed(int field) const { return view().Trimmed(field); }
  double Number(int field) const { return view().Number(field); }
  std::int16_t Int(int field) const { return view().Int(field); }
  float Single(int field) const { return view().Single(field); }
  double Double(int field) const { return view().Double(field); }
  long double DoubleExact(int field) const { return view().DoubleExact(field); }

  void SetText(int field, std::string_view text) { ref().SetText(field, text); }
  void SetNumber(int field, double value) { ref().SetNumber(field, value); }
  void SetInt(int field, double value) { ref().SetInt(field, value); }
  void SetSingle(int field, double value) { ref().SetSingle(field, value); }
  void SetDouble(int field, long double value) { ref().SetDouble(field, value); }
  void SetFromText(int field, std::string_view typed) { ref().SetFromText(field, typed); }

  // Blank record bytes for a layout (see the first constructor).
  static std::string BlankBytes(const Layout& layout);

 private:
  const Layout* layout_;
  std::string bytes_;
};

// A typed accessor used on a field too small for it (type mismatch).
constexpr int kFieldTooSmall = 13;

// Integer encoding: rounds halves away from zero; QxError 6 outside the
// 16-bit range (and for NaN).
std::int16_t RoundToInt16(double value);

}  // namespace qx
