#include "datafiles/layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "datafiles/dictionary.h"

namespace qx {
namespace {

TEST(Layouts, FieldOffsetsAndEnds) {
  struct {
    const Layout& layout;
    int number, offset, size;
  } cases[] = {
      {InventoryLayout(), 1, 0, 18},      {InventoryLayout(), 8, 45, 4},
      {InventoryLayout(), 24, 97, 5},     {InventoryLayout(), 80, 320, 4},
      {InventoryLayout(), 85, 340, 4},    {InventoryLayout(), 86, 344, 21},
      {PayrollLayout(), 18, 109, 4},      {PayrollLayout(), 24, 130, 4},
      {PayrollLayout(), 44, 207, 2},      {EmployeeLayout(), 24, 130, 2},
      {EmployeeLayout(), 25, 134, 4},     {EmployeeLayout(), 58, 235, 2},      {PayrollLayout(), 58, 235, 2},
      {SalesItemLayout(), 55, 171, 18},   {HourlyLayout(), 3, 8, 4},
      {FinancialLayout(), 10, 72, 8},     {FinancialLayout(), 92, 411, 2},
      {FinancialLayout(), 98, 421, 1},    {CalendarLayout(), 99, 422, 1},
      {CrossRefLayout(), 6, 16, 10},      {LabourStandardsLayout(), 3, 8, 4},
      {VendorLayout(), 7, 123, 7},        {InvoiceLogLayout(), invoice_f::kCategoryA + 25, 124, 4},
      {InvoiceLogLayout(), invoice_f::kSalesTax, 128, 4},
      {InvoiceLogLayout(), invoice_f::kTerms, 152, 40},
      {InvoiceLogLayout(), invoice_f::kDueDate, 192, 6},
      {TemplateLayout(), template_f::kType, 51, 1},
      {RecipeLayout(), recipe_f::kQuantity1, 40, 2}, {RecipeLayout(), recipe_f::kYield, 82, 4},
      {PrePostSaveLayout(), prepost_f::kField80 + 5, 22, 4},
      {StoreTableLayout(), store_f::kApUser, 10, 3},
      {StoreCalendarLayout(), storecal_f::kLastWeekday, 59, 1},
      {MiscLayout(), misc_f::kPostedFlag, 88, 1}, {PackageSwitchLayout(), 1, 142, 1},
      {GpPathLayout(), gppath_f::kFlag, 60, 1},  {FieldDescLayout(), 3, 48, 2},
      {PayTransferLayout(), paytransfer_f::kFedCode, 213, 1},
  };
  for (const auto& c : cases) {
    const FieldDef* f = c.layout.Field(c.number);
    ASSERT_NE(f, nullptr) << c.layout.name() << " " << c.number;
    EXPECT_EQ(f->offset, c.offset) << c.layout.name() << " " << c.number;
    EXPECT_EQ(f->size, c.size) << c.layout.name() << " " << c.number;
  }
  EXPECT_EQ(InventoryLayout().FieldsEnd(), 365);
  EXPECT_EQ(PostingInventoryLayout().FieldsEnd(), 344);
  EXPECT_EQ(PayrollLayout().FieldsEnd(), 237);
  EXPECT_EQ(SalesItemLayout().FieldsEnd(), 189);
  EXPECT_EQ(FinancialLayout().FieldsEnd(), 422);
  EXPECT_EQ(CrossRefLayout().FieldsEnd(), 26);
}

TEST(Layouts, EveryLayoutHasAUniqueNameAndFieldsInsideItsRecord) {
  std::set<std::string> names;
  for (const Layout* l : AllLayouts()) {
    EXPECT_TRUE(names.insert(std::string(l->name())).second) << l->name();
    EXPECT_EQ(FindLayout(l->name()), l);
    EXPECT_LE(l->FieldsEnd(), l->record_length()) << l->name();
  }
  EXPECT_EQ(FindLayout("no such"), nullptr);
}

TEST(Layouts, FromAFilesName) {
  struct {
    const char* file;
    const Layout* want;
  } cases[] = {
      {"QXDINVT.001", &InventoryLayout()},   {"/data/qxdinvt.012", &InventoryLayout()},
      {"QXDINVT.$$$", &PrePostSaveLayout()}, {"QXDFIN.001", &FinancialLayout()},
      {"INVPST1.QXS", &TemplateLayout()},    {"mine.tmp", &TemplateLayout()},
      {"QXDVEND", &VendorLayout()},          {"QXDPAY.003", &PayrollLayout()},
      {"LABSTD.001", &LabourStandardsLayout()}, {"qxdfinv.", &FieldDescLayout()},
      {"QXDDFINA.001", &FinancialDescLayout()}, {"gpdpath.001", &GpPathLayout()},
      {"QXDTerm.001", &TermsLayout()},       {"PADQXS.004", &PayTransferLayout()},
      {"QXD050", &StoreTableLayout()},       {"README", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutForFile(c.file), c.want) << c.file;
}

TEST(Dictionary, CataloguesOfBothPrograms) {
  const Catalogue& ed = EditorCatalogue();
  ASSERT_EQ(ed.file_count(), 7);
  EXPECT_EQ(ed.menu()[5], "Not Used");
  EXPECT_EQ(ed.menu()[6], "Labor Standards File");
  struct {
    int file;
    const char* title;
    int length;
    const char* base;
    int fields;
  } headers[] = {{1, "INVENTORY", 380, "QXDINVT", 86}, {2, "PAYROLL", 256, "QXDPAY", 58},
                 {3, "SALES ITEM", 200, "QXDITEM", 55}, {4, "HOURLY", 24, "QXDHOUR", 6},
                 {5, "Financial", 430, "QXDFIN", 98},
                 {6, "POS/Ring Out Cross Ref", 40, "QXDXPOS", 6},
                 {7, "Labor Standards Setup", 12, "LABSTD", 3}};
  for (const auto& h : headers) {
    const Layout* s = ed.Section(h.file);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->title(), h.title);
    EXPECT_EQ(s->record_length(), h.length);
    EXPECT_EQ(s->base_name(), h.base);
    EXPECT_EQ(s->field_count(), h.fields);
  }
  const Catalogue& post = PostingCatalogue();
  EXPECT_EQ(post.file_count(), 5);
  EXPECT_EQ(post.menu()[4], "Ringout");
  EXPECT_EQ(post.Section(1)->field_count(), 85);
  EXPECT_EQ(post.Section(2), nullptr);
  EXPECT_EQ(post.Lookup(1, 86), nullptr);
}

TEST(Dictionary, LookupByDataNumber) {
  const Catalogue& ed = EditorCatalogue();
  const FieldDef* f = ed.Lookup(1, 80);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->description, "ending invt post");
  EXPECT_EQ(f->mask, "#####.##");
  EXPECT_EQ(f->type, FieldType::S);
  EXPECT_EQ(f->width, 8);
  EXPECT_EQ(ed.Lookup(2, 18)->mask, "######");
  EXPECT_EQ(ed.Lookup(1, 1)->mask, "\\                \\");
  EXPECT_EQ(ed.Lookup(4, 3)->type, FieldType::A);
  for (int n : {0, 99, 999, 87, -1}) EXPECT_EQ(ed.Lookup(1, n), nullptr) << n;
  EXPECT_EQ(ed.Lookup(8, 1), nullptr);
  EXPECT_EQ(ed.Lookup(0, 1), nullptr);
}

TEST(Dictionary, SizeRule) {
  EXPECT_EQ(StoredSize(FieldType::A, 18), 18);
  EXPECT_EQ(StoredSize(FieldType::N, 5), 5);
  EXPECT_EQ(StoredSize(FieldType::I, 4), 2);
  EXPECT_EQ(StoredSize(FieldType::S, 9), 4);
  EXPECT_EQ(StoredSize(FieldType::D, 9), 8);
}

}  // namespace
}  // namespace qx
