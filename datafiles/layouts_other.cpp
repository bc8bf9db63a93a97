// The record files outside the data dictionary. Rows: width, type, mask,
// description and, where a file leaves gaps, the offset.
#include <string>
#include <vector>

#include "datafiles/layouts.h"

namespace qx {
namespace {

// Describes fixed-length records as rows of fields and hands out one shared Layout for each kind
// of record. Short tables are constexpr arrays, while the long repetitive ones are built by
// functions such as InvoiceLogFields. A row without an offset starts where the row before it ends,
// so widths and order make up the format, and resizing or inserting a row moves the ones behind
// it. Each accessor builds its Layout in a function-local static on the first call, passing the
// record length beside the rows, and returns that same object from then on.
constexpr FieldDefinition kVendorFields[] = {
    {20, FieldType::A, "", "vendor name"},
    {3, FieldType::A, "", "vendor code"},
    {30, FieldType::A, "", "street address"},
    {30, FieldType::A, "", "city, state and zip"},
    {20, FieldType::A, "", "phone number"},
    {20, FieldType::A, "", "contact"},
    {7, FieldType::A, "", "A/P vendor code"},
    {30, FieldType::A, "", "not used"},
};

// Builds the 200-byte invoice record: 24 bytes of heading, 32 four-byte amounts up to byte 152,
// then 48 bytes of text. Category C, the third, starts at 24 + 2 * 4 = 32.
std::vector<FieldDefinition> InvoiceLogFields() {
  // The bound must match the number of names: with fewer, the remaining entries would be null
  // pointers and the loop below would use them as descriptions.
  static const char* const kCategories[26] = {
      "category A", "category B", "category C", "category D", "category E", "category F",
      "category G", "category H", "category I", "category J", "category K", "category L",
      "category M", "category N", "category O", "category P", "category Q", "category R",
      "category S", "category T", "category U", "category V", "category W", "category X",
      "category Y", "category Z"};
  static const char* const kMisc[5] = {"misc entry 1", "misc entry 2", "misc entry 3",
                                       "misc entry 4", "misc entry 5"};
  std::vector<FieldDefinition> f = {
      {1, FieldType::A, "", "status"},
      {6, FieldType::A, "", "invoice date MMDDYY"},
      {10, FieldType::A, "", "invoice number"},
      {3, FieldType::A, "", "vendor code"},
      {4, FieldType::S, "", "invoice amount"},
  };
  // The push order is the record order: categories from byte 24, sales tax at 128, misc entries
  // from 132, terms at 152.
  for (const char* c : kCategories) f.push_back({4, FieldType::S, "", c});
  f.push_back({4, FieldType::S, "", "sales tax"});
  for (const char* m : kMisc) f.push_back({4, FieldType::S, "", m});
  f.push_back({40, FieldType::A, "", "terms"});
  f.push_back({6, FieldType::A, "", "due date MMDDYY"});
  f.push_back({2, FieldType::A, "", "spare"});
  return f;
}

constexpr FieldDefinition kTemplateFields[] = {
    {2, FieldType::I, "", "file number"},
    {2, FieldType::I, "", "key column"},
    {1, FieldType::A, "", "default mode"},
    {10, FieldType::A, "", "column label"},
    {2, FieldType::I, "", "column position"},
    {30, FieldType::A, "", "print mask"},
    {2, FieldType::I, "", "field width"},
    {2, FieldType::I, "", "data number"},
    {1, FieldType::A, "", "field type"},
};

// Builds the 120-byte recipe record. All 20 ingredients come first, then all 20 quantities, not in
// pairs: ingredient 3 is at byte 4 and its quantity at 40 + 4 = 44.
std::vector<FieldDefinition> RecipeFields() {
  // Static because the rows refer to these strings without owning them, so the text must outlive
  // this call. The list is filled completely before any row is made, since growing it later could
  // move the strings.
  static std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int j = 1; j <= 20; ++j) n.push_back("ingredient " + std::to_string(j));
    for (int j = 1; j <= 20; ++j) n.push_back("quantity " + std::to_string(j));
    return n;
  }();
  std::vector<FieldDefinition> f;
  for (const std::string& n : names) f.push_back({2, FieldType::I, "", n});
  f.push_back({2, FieldType::I, "", "recipe item"});
  f.push_back({4, FieldType::S, "", "recipe yield"});
  f.push_back({4, FieldType::A, "", "not used"});
  f.push_back({4, FieldType::A, "", "not used"});
  f.push_back({26, FieldType::A, "", "not used"});
  return f;
}

constexpr FieldDefinition kPrePostFields[] = {
    {2, FieldType::I, "", "inventory record"},
    {4, FieldType::S, "", "field 80"},
    {4, FieldType::S, "", "field 81"},
    {4, FieldType::S, "", "field 82"},
    {4, FieldType::S, "", "field 83"},
    {4, FieldType::S, "", "field 84"},
    {4, FieldType::S, "", "field 85"},
};

constexpr FieldDefinition kPrePostBatchFields[] = {
    {2, FieldType::I, "", "inventory record"},
    {4, FieldType::S, "", "field 30"},
    {4, FieldType::S, "", "field 31"},
};

// Explicit offsets count from 0. The bytes between the rows, such as byte 3 and bytes 7 to 9, are
// left undescribed.
constexpr FieldDefinition kStoreTableFields[] = {
    {3, FieldType::A, "", "store number", 0},
    {3, FieldType::A, "", "DASI payroll user", 4},
    {3, FieldType::A, "", "DASI A/P user", 10},
};

constexpr FieldDefinition kStoreCalendarFields[] = {
    {3, FieldType::A, "", "store number", 35},
    {1, FieldType::A, "", "last day of week", 59},
};

// The three rows are adjacent, but the first needs its offset because 72 undescribed bytes precede
// it.
constexpr FieldDefinition kMiscFields[] = {
    {8, FieldType::D, "", "double 1", 72},
    {8, FieldType::D, "", "double 2", 80},
    {1, FieldType::A, "", "posted flag", 88},
};

// These rows cover 31 bytes of the 40 given in TermsLayout; the last 9 have no row.
constexpr FieldDefinition kTermsFields[] = {
    {1, FieldType::A, "", "code"},
    {20, FieldType::A, "", "description"},
    {2, FieldType::A, "", "not used"},
    {1, FieldType::A, "", "not used"},
    {2, FieldType::A, "", "not used"},
    {1, FieldType::A, "", "not used"},
    {2, FieldType::A, "", "not used"},
    {2, FieldType::A, "", "not used"},
};

// The site's category file: the category letter, a blank, its name.
constexpr FieldDefinition kCategoryFields[] = {
    {1, FieldType::A, "", "code"},
    {28, FieldType::A, "", "description", 2},
};

// A single byte picked out of a 256-byte record.
constexpr FieldDefinition kPackageFields[] = {
    {1, FieldType::A, "", "package (1 = DASI)", 142},
};

constexpr FieldDefinition kGpPathFields[] = {
    {20, FieldType::A, "", "directory 1"},
    {20, FieldType::A, "", "GP data directory"},
    {20, FieldType::A, "", "directory 3"},
    {1, FieldType::A, "", "flag"},
};

constexpr FieldDefinition kFieldDescFields[] = {
    {30, FieldType::A, "", "description"},
    {18, FieldType::A, "", "not used"},
    {2, FieldType::I, "", "not used"},
};

constexpr FieldDefinition kFinancialDescFields[] = {
    {20, FieldType::A, "", "description"},
    {22, FieldType::A, "", "not used"},
};

// Builds the 256-byte payroll record: 33 bytes of heading, 18 figures of ten characters each, a
// one-byte code at 213 and a 42-byte filler that completes the length. Gross sales, the 17th
// figure, starts at 33 + 16 * 10 = 193.
std::vector<FieldDefinition> PayTransferFields() {
  std::vector<FieldDefinition> f = {
      {6, FieldType::A, "", "payroll number"},
      {15, FieldType::A, "", "employee name"},
      {1, FieldType::A, "", "pay type"},
      {11, FieldType::A, "", "misc deduction description"},
  };
  // The figures are held as type A fields ten wide, unlike the four-byte S amounts of the invoice
  // log. Their order here fixes their offsets.
  static const char* const kNumbers[18] = {
      "deduction amount", "account number", "pay rate 1",      "pay rate 2",
      "pay rate 3",       "regular hours 1", "regular hours 2", "regular hours 3",
      "overtime hours 1", "overtime hours 2", "overtime hours 3", "bonus",
      "meals",            "fixed deduction 1", "fixed deduction 2", "tips",
      "gross sales",      "federal W/H amount"};
  for (const char* n : kNumbers) f.push_back({10, FieldType::A, "", n});
  f.push_back({1, FieldType::A, "", "federal W/H code"});
  f.push_back({42, FieldType::A, "", "not set"});
  return f;
}

}  // namespace

const Layout& VendorLayout() {
  static const Layout layout("vendor", "Vendor file", "QXDVEND", 160, kVendorFields);
  return layout;
}

const Layout& InvoiceLogLayout() {
  // Declared before the layout, so it is built first and destroyed last; the rows stay valid for
  // the layout's whole life.
  static const std::vector<FieldDefinition> specs = InvoiceLogFields();
  static const Layout layout("invoice", "Invoice log", "QXDINVO", 200, specs);
  return layout;
}

const Layout& TemplateLayout() {
  static const Layout layout("template", "Template", "", 52, kTemplateFields);
  return layout;
}

const Layout& RecipeLayout() {
  static const std::vector<FieldDefinition> specs = RecipeFields();
  static const Layout layout("recipe", "Batch recipe file", "QXDBRECP", 120, specs);
  return layout;
}

const Layout& PrePostSaveLayout() {
  static const Layout layout("prepost", "Pre-post save file", "QXDINVT", 26, kPrePostFields);
  return layout;
}

const Layout& StoreTableLayout() {
  static const Layout layout("store", "Store table", "QXD050", 256, kStoreTableFields);
  return layout;
}

const Layout& StoreCalendarLayout() {
  static const Layout layout("storecal", "Store calendar", "QXDPCT", 128, kStoreCalendarFields);
  return layout;
}

// Carries the same QXDINVT name as PrePostSaveLayout but a record length of 10 instead of 26, so
// that name alone does not tell which layout applies.
const Layout& PrePostBatchLayout() {
  static const Layout layout("prepost-batch", "Pre-post batch figures", "QXDINVT", 10, kPrePostBatchFields);
  return layout;
}

const Layout& MiscLayout() {
  static const Layout layout("misc", "Miscellaneous store file", "QXDMISC", 256, kMiscFields);
  return layout;
}

const Layout& TermsLayout() {
  static const Layout layout("terms", "Payment terms", "QXDTerm", 40, kTermsFields);
  return layout;
}

const Layout& CategoryLayout() {
  static const Layout layout("category", "Category file", "QXD410", 30, kCategoryFields);
  return layout;
}

const Layout& PackageSwitchLayout() {
  static const Layout layout("package", "Package switch", "QXD010", 256, kPackageFields);
  return layout;
}

// The rows fill the first 61 bytes of the 128-byte record.
const Layout& GpPathLayout() {
  static const Layout layout("gppath", "GP path file", "gpdpath", 128, kGpPathFields);
  return layout;
}

const Layout& FieldDescLayout() {
  static const Layout layout("fielddesc", "Field description file", "qxdfinv", 50,
                             kFieldDescFields);
  return layout;
}

const Layout& FinancialDescLayout() {
  static const Layout layout("findesc", "Financial description file", "QXDDFINA", 42,
                             kFinancialDescFields);
  return layout;
}

const Layout& PayTransferLayout() {
  static const std::vector<FieldDefinition> specs = PayTransferFields();
  static const Layout layout("paytransfer", "Payroll transfer file", "PADQXS", 256, specs);
  return layout;
}

}  // namespace qx
