/*
 * Pins the record layouts of the data files, and the catalogues of their fields, to literal
 * figures. A layout derives its offsets from the field sizes, so one wrong size moves the fields
 * after it; the tests state the offsets and work the sizes back from them. The rest checks how a
 * layout is found, by its own name or by that of a data file, and how a catalogue leads from a
 * file number to a section and on to a field's mask, type and description. File and field numbers
 * count from 1, and a lookup outside them gives a null pointer.
 */
#include "datafiles/layouts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "datafiles/dictionary.h"

namespace qx {
namespace {

// The layouts made from others, which the table of every field below does
// not list: the payroll program's view of the payroll file (field 24 an
// integer in the first two bytes of its slice), the calendar's view of the
// financial file (the byte after field 98) and the posting copy of the
// inventory section (fields 1-85).
TEST(Layouts, ViewsOfOtherLayouts) {
  // The rows pick fields where a view departs from its source or meets it again. The payroll file
  // has field 24 at 130 with 4 bytes; the employee view takes 2 of them, and field 25 must still
  // start at 134, so bytes 132 and 133 stay as a gap.
  struct {
    const Layout& layout;
    int number, offset, size;
  } cases[] = {
      {EmployeeLayout(), 24, 130, 2}, {EmployeeLayout(), 25, 134, 4}, {EmployeeLayout(), 58, 235, 2},
      {CalendarLayout(), 98, 421, 1}, {CalendarLayout(), 99, 422, 1},
      {PostingInventoryLayout(), 85, 340, 4},
  };
  for (const auto& c : cases) {
    const FieldDef* f = c.layout.Field(c.number);
    ASSERT_NE(f, nullptr) << c.layout.name() << " " << c.number;
    EXPECT_EQ(f->offset, c.offset) << c.layout.name() << " " << c.number;
    EXPECT_EQ(f->size, c.size) << c.layout.name() << " " << c.number;
  }
  EXPECT_EQ(PostingInventoryLayout().field_count(), 85);
  // Without field 86 the fields end at 340 + 4 = 344, but the record keeps the 380 bytes of the
  // inventory file.
  EXPECT_EQ(PostingInventoryLayout().FieldsEnd(), 344);
  EXPECT_EQ(PostingInventoryLayout().record_length(), 380);
}

// Every field of every file at the offset its record description states,
// with the record length and the end of the last field: the offsets the
// layouts derive from the field sizes must land exactly there. A field's
// size is the distance to the next stated offset (the last: to `end`),
// except in files with gaps, which state their sizes.
TEST(Layouts, EveryFieldAtItsStatedOffset) {
  // A row that states sizes must give one for each field, since a list that is not empty is
  // indexed by field number.
  struct {
    const Layout& layout;
    int record_length;
    std::vector<int> offsets;
    int end;
    std::vector<int> sizes = {};
  } files[] = {
      {InventoryLayout(), 380,
       {0,   18,  21,  24,  27,  33,  39,  45,  49,  53,  57,  59,  61,  63,  67,  71,  75,  77,
        79,  83,  87,  91,  95,  97,  102, 103, 107, 112, 116, 120, 124, 128, 132, 136, 140, 144,
        148, 152, 156, 160, 164, 168, 172, 176, 180, 184, 188, 192, 196, 200, 204, 208, 212, 216,
        220, 224, 228, 232, 236, 240, 244, 248, 252, 256, 260, 264, 268, 272, 276, 280, 284, 288,
        292, 296, 300, 304, 308, 312, 316, 320, 324, 328, 332, 336, 340, 344},
       365},
      {PayrollLayout(), 256,
       {0,   26,  36,  42,  53,  54,  58,  62,  66,  70,  74,  78,  82,  86,  90,  94,  98,  109,
        113, 117, 118, 122, 126, 130, 134, 138, 142, 146, 150, 154, 160, 164, 168, 172, 176, 180,
        184, 185, 187, 191, 195, 199, 203, 207, 209, 211, 213, 215, 217, 219, 221, 223, 225, 227,
        229, 231, 233, 235},
       237},
      {SalesItemLayout(), 200,
       {0,   18,  22,  24,  28,  30,  32,  34,  36,  40,  44,  46,  48,  50,  54,  58,  60,  62,
        64,  68,  72,  74,  76,  78,  82,  86,  88,  90,  92,  96,  100, 104, 108, 112, 114, 116,
        118, 122, 126, 130, 134, 138, 142, 146, 150, 154, 155, 157, 159, 161, 163, 165, 167, 169,
        171},
       189},
      {HourlyLayout(), 24, {0, 4, 8, 12, 16, 20}, 24},
      {FinancialLayout(), 430,
       {0,   8,   16,  24,  32,  40,  48,  56,  64,  72,  80,  84,  88,  92,  96,  100, 104, 108,
        112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152, 156, 160, 164, 168, 172, 176, 180,
        184, 188, 192, 196, 200, 204, 208, 212, 216, 220, 224, 228, 232, 236, 240, 244, 248, 252,
        256, 260, 264, 268, 272, 276, 280, 284, 288, 292, 296, 300, 304, 308, 312, 316, 320, 324,
        328, 332, 336, 340, 344, 348, 352, 356, 360, 364, 368, 372, 376, 380, 381, 382, 383, 393,
        403, 411, 413, 415, 418, 419, 420, 421},
       422},
      {CrossRefLayout(), 40, {0, 2, 3, 4, 14, 16}, 26},
      {LabourStandardsLayout(), 12, {0, 4, 8}, 12},
      {VendorLayout(), 160, {0, 20, 23, 53, 83, 103, 123, 130}, 160},
      {InvoiceLogLayout(), 200,
       {0,  1,  7,  17, 20, 24, 28,  32,  36,  40,  44,  48,  52,  56,  60,  64,  68,  72,  76,  80,
        84, 88, 92, 96, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144, 148, 152, 192,
        198},
       200},
      {TemplateLayout(), 52, {0, 2, 4, 5, 15, 17, 47, 49, 51}, 52},
      {RecipeLayout(), 120,
       {0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44,
        46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82, 86, 90, 94},
       120},
      {PrePostSaveLayout(), 26, {0, 2, 6, 10, 14, 18, 22}, 26},
      {StoreTableLayout(), 256, {0, 4, 10}, 13, {3, 3, 3}},
      {StoreCalendarLayout(), 128, {35, 59}, 60, {3, 1}},
      {MiscLayout(), 256, {72, 80, 88}, 89, {8, 8, 1}},
      {TermsLayout(), 40, {0, 1, 21, 23, 24, 26, 27, 29}, 31},
      {PackageSwitchLayout(), 256, {142}, 143, {1}},
      {GpPathLayout(), 128, {0, 20, 40, 60}, 61},
      {FieldDescLayout(), 50, {0, 30, 48}, 50},
      {FinancialDescLayout(), 42, {0, 20}, 42},
      {PayTransferLayout(), 256,
       {0,   6,   21,  22,  33,  43,  53,  63,  73,  83,  93,  103,
        113, 123, 133, 143, 153, 163, 173, 183, 193, 203, 213, 214},
       256},
  };
  for (const auto& file : files) {
    const Layout& l = file.layout;
    SCOPED_TRACE(std::string(l.name()));
    EXPECT_EQ(l.record_length(), file.record_length);
    // This has to stop the test when it fails: the loop runs to the layout's field count and would
    // read past the end of a shorter offsets list.
    ASSERT_EQ(l.field_count(), static_cast<int>(file.offsets.size()));
    for (int k = 1; k <= l.field_count(); ++k) {
      const FieldDef& f = *l.Field(k);
      // Fields count from 1 and the vector from 0, so offsets[k] belongs to field k + 1. In the
      // inventory file field 1 gets 18 - 0 = 18 bytes, and field 86, the last, 365 - 344 = 21.
      const int next = k < l.field_count() ? file.offsets[k] : file.end;
      // The store table shows why gaps need stated sizes: field 2 starts at 4 and field 3 at 10, a
      // distance of 6, but field 2 has only 3 bytes.
      const int size = file.sizes.empty() ? next - file.offsets[k - 1] : file.sizes[k - 1];
      EXPECT_EQ(f.offset, file.offsets[k - 1]) << "f" << k;
      EXPECT_EQ(f.size, size) << "f" << k;
    }
    EXPECT_EQ(l.FieldsEnd(), file.end);
  }
}

TEST(Layouts, EveryLayoutHasAUniqueNameAndFieldsInsideItsRecord) {
  std::set<std::string> names;
  for (const Layout* l : AllLayouts()) {
    EXPECT_TRUE(names.insert(std::string(l->name())).second) << l->name();
    // The search must return the very object listed in AllLayouts, not an equal copy, as layouts
    // are compared by address here and in the file name test.
    EXPECT_EQ(FindLayout(l->name()), l);
    // The fields may end before the record does, as the inventory file's do at 365 of 380 bytes,
    // but a field past the end would reach into the next record.
    EXPECT_LE(l->FieldsEnd(), l->record_length()) << l->name();
  }
  EXPECT_EQ(FindLayout("no such"), nullptr);
}

TEST(Layouts, FromAFilesName) {
  // The rows fix how a name is read: directory and letter case do not count, an extension of $$$
  // overrides the base name, tmp is enough by itself, and a numbered, empty or missing extension
  // leaves it to the base. QXDFIN and qxdfinv give different layouts, so matching the beginning
  // alone is not enough.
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
  // The menu counts from 0 and sections from 1, so this is the entry of file 6. The words are menu
  // text only: section 6 exists and is checked below with 6 fields.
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
  // A catalogue's file count does not promise a section for each file: this one counts 5 files and
  // has none behind number 2, so callers must be ready for a null pointer.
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
  // The width matches the length of the mask, 5 + 1 + 2 = 8 characters, and not the stored size:
  // in the record this field takes 324 - 320 = 4 bytes.
  EXPECT_EQ(f->width, 8);
  EXPECT_EQ(ed.Lookup(2, 18)->mask, "######");
  EXPECT_EQ(ed.Lookup(1, 1)->mask, "\\                \\");
  EXPECT_EQ(ed.Lookup(4, 3)->type, FieldType::A);
  // texts whose inner blanks and spelling are the catalogue's own
  struct {
    int file, number;
    const char* mask;
    const char* description;
  } texts[] = {
      {1, 18, "\\\\", "Serv  unit (SU) desc."},
      {1, 35, "#####.##", "beg inv     cur day"},
      {1, 79, "###.##", "avg price   prev prd"},
      {1, 81, "#####.##", "trans out post"},
      {1, 82, "#####.##", "trans in post"},
      {1, 86, "\\                   \\", "Telzon scan num"},
      {2, 1, "\\                        \\", "EMPLOYEE NAME"},
      {2, 9, "###.##", "REGULAR   HOURS #1"},
      {2, 6, "######.##", "PAY RATE #1"},
      {3, 33, "####.##", "PrvPrd  cost"},
      {3, 6, "####", "number sold    (CurDay)"},
      {4, 2, "####.##", "TRANSATION COUNT"},
      {4, 6, "###.##", "***RESERVED***"},
      {5, 11, "#####.##", "TOT11"},
      {5, 12, "#####.##", "TOT"},
      {5, 91, "\\      \\", "DATE YYYYMMDD"},
      {6, 2, "!", "+/-"},
      {7, 3, "####.##", "Min Staffing"},
  };
  for (const auto& t : texts) {
    const FieldDef* d = ed.Lookup(t.file, t.number);
    ASSERT_NE(d, nullptr) << t.file << "/" << t.number;
    EXPECT_EQ(d->mask, t.mask) << t.file << "/" << t.number;
    EXPECT_EQ(d->description, t.description) << t.file << "/" << t.number;
  }
  // 87 is the first number past the 86 fields of the inventory section; zero and negative numbers
  // must be turned away too, not used as an index.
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
