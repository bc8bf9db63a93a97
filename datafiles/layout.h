// A record layout: record length, base file name and the field slices.
// Every file of the suite is described by exactly one Layout (layouts.h).
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/field.h"

namespace qx {

// A field as declared in a table: offset -1 means "right after the previous
// field", so back-to-back layouts need no offsets written by hand.
struct FieldDefinition {
  int width;
  FieldType type;
  std::string_view mask;
  std::string_view description;
  int offset = -1;
};

class Layout;
// A store's file: data_path + base name + "." + store ("QXDINVT.001"). A
// store that is not a store number (IsStoreNumber, three digits) names no
// file: ShownError 52 (bad file name), so that no text from a context or a
// setting ever becomes part of a path.
std::string StoreFileName(std::string_view data_path, std::string_view base_name, std::string_view store);
std::string StoreFileName(std::string_view data_path, const Layout& layout, std::string_view store);

class Layout {
 public:
  // Fields are numbered 1, 2, ... in table order.
  Layout(std::string_view name, std::string_view title, std::string_view base_name,
         int record_length, std::span<const FieldDefinition> specs);
  // The first field_count fields of another layout (the posting copy of the
  // inventory section stops at field 85).
  Layout(std::string_view name, std::string_view title, const Layout& full, int field_count);

  std::string_view name() const { return name_; }            // as qxdata names it
  std::string_view title() const { return title_; }          // header title
  std::string_view base_name() const { return base_name_; }  // "QXDINVT"
  int record_length() const { return record_length_; }
  std::span<const FieldDef> fields() const { return fields_; }
  int field_count() const { return static_cast<int>(fields_.size()); }

  // The field with data number `number`, or nullptr: 0 (the record number)
  // and undeclared numbers hold no slice. (The dictionary's end markers 99
  // and 999 are the catalogue's business, see dictionary.h.)
  const FieldDef* Field(int number) const {
    // One unsigned comparison: 0 and the negative numbers wrap past the end.
    const auto index = static_cast<unsigned>(number) - 1u;
    return index < fields_.size() ? fields_.data() + index : nullptr;
  }
  // One past the last byte any field occupies.
  int FieldsEnd() const;

 private:
  std::string_view name_, title_, base_name_;
  int record_length_;
  std::vector<FieldDef> fields_;
};

}  // namespace qx
