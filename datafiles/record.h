// The record buffer: one record's bytes, cut into field slices by a layout,
// with typed access by data number.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "datafiles/layout.h"
#include "datafiles/mbf.h"

namespace qx {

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

  // The field's definition; QxError 9 (subscript out of range) when the
  // layout declares no such field.
  const FieldDef& Def(int field) const;
  // The field's slice of the buffer.
  std::string_view Slice(int field) const;

  // The typed accessors below read and write the first 2, 4 or 8 bytes of
  // the slice whatever the field's type (the payroll program keeps an
  // integer in a single's slice); a slice too small for them is QxError 13.

  // A and N: the slice as stored (with its padding); Trimmed without the
  // padding blanks on the right.
  std::string Text(int field) const;
  std::string Trimmed(int field) const;
  // The value of any field by its type: A and N by decimal conversion (Val),
  // I, S and D decoded.
  double Number(int field) const;
  std::int16_t Int(int field) const;
  float Single(int field) const { return static_cast<float>(DecodeMbfSingle(At(Sized(field, 4)))); }
  double Double(int field) const;
  long double DoubleExact(int field) const;

  // Left-justified, blank-padded, cut to the field size.
  void SetText(int field, std::string_view text);
  // Encodes a value by the field's type: I rounds to the nearest integer
  // (halves away from zero), outside -32768..32767 is QxError 6; S and D as
  // MBF; A and N get the value's shortest decimal text.
  void SetNumber(int field, double value);
  void SetInt(int field, double value);
  void SetSingle(int field, double value);
  void SetDouble(int field, long double value);
  // The record browser's rule for typed text: A and N as text; I, S and D
  // converted by Val and encoded (D straight from the digits, keeping all
  // 56 bits).
  void SetFromText(int field, std::string_view typed);

  // Blank record bytes for a layout (see the first constructor).
  static std::string BlankBytes(const Layout& layout);

 private:
  std::uint8_t* At(const FieldDef& def) { return reinterpret_cast<std::uint8_t*>(&bytes_[def.offset]); }
  const std::uint8_t* At(const FieldDef& def) const {
    return reinterpret_cast<const std::uint8_t*>(&bytes_[def.offset]);
  }

  const FieldDef& Sized(int field, int bytes) const {
    const FieldDef* d = layout_->Field(field);
    if (!d || d->size < bytes) Refuse(field, bytes);
    return *d;
  }
  // QxError 9 for a field the layout does not declare, 13 for one too small.
  [[noreturn]] void Refuse(int field, int bytes) const;

  const Layout* layout_;
  std::string bytes_;
};

// A typed accessor used on a field too small for it (type mismatch).
constexpr int kFieldTooSmall = 13;

// Integer encoding: rounds halves away from zero; QxError 6 outside the
// 16-bit range (and for NaN).
std::int16_t RoundToInt16(double value);

}  // namespace qx
