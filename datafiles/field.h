// Fields of fixed-length records: the five stored types, the size rule and
// one field's place in a record.
#pragma once
#include <string_view>

namespace qx {

// A text, N numeric text, I 2-byte integer, S 4-byte MBF single, D 8-byte MBF double.
enum class FieldType : char { A = 'A', N = 'N', I = 'I', S = 'S', D = 'D' };

// The stored size of a field: the digit of "00248" at the type's place in
// "ANISD"; 0 means the width itself.
constexpr int StoredSize(FieldType type, int width) {
  switch (type) {
    case FieldType::I: return 2;
    case FieldType::S: return 4;
    case FieldType::D: return 8;
    default: return width;
  }
}

// The type of a template column that names no field: its stored letter is a blank.
constexpr FieldType kNoFieldType = static_cast<FieldType>(' ');

constexpr bool IsTextType(FieldType type) { return type == FieldType::A || type == FieldType::N; }

// One declared field: its data number, what the user may type, how it is
// shown, and its slice [offset, offset + size) of the record buffer.
struct FieldDef {
  int number = 0;
  int width = 0;
  FieldType type = FieldType::A;
  std::string_view mask;         // print mask; empty where the file has none
  std::string_view description;
  int offset = 0;
  int size = 0;
};

}  // namespace qx
