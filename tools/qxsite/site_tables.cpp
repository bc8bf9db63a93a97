// The small files of the demo site: store tables, switches, account table,
// descriptions, templates and the sales, hourly and labour figures.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "browse/template_file.h"
#include "datafiles/dictionary.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "tools/qxsite/site_data.h"

namespace qx {

namespace {

// Binary mode keeps the CR LF pairs in the callers' strings as they are on every platform, and
// trunc replaces whatever an earlier run left.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The remainder keeps a number from growing past three digits: 7 gives "007" and 1234 gives "234".
std::string ThreeDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03d", n % 1000);
  return buf;
}

// The names must fit the 28 characters that WriteSystemFiles gives them; the longest here has 16.
const char* const kCategories[][2] = {
    {"B", "BAKERY"},   {"C", "CLEANING"}, {"D", "DAIRY"},     {"F", "FROZEN"},
    {"G", "GROCERY"},  {"K", "KITCHEN PREPARED"}, {"M", "MEAT"}, {"P", "PRODUCE"},
    {"S", "SUPPLIES"}, {"V", "BEVERAGE"},
};

// These name the first twenty financial records in order, so inserting one shifts the record
// number of those after it. WriteStoreTables makes up names for the rest.
const char* const kFinancialDescriptions[] = {
    "NET SALES",     "GUEST COUNT",   "GROSS SALES",   "SALES TAX",     "DISCOUNTS",
    "LABOR DOLLARS", "LABOR HOURS",   "FOOD COST",     "PAPER COST",    "CASH OVER/SHORT",
    "COUPONS",       "PROMOTIONS",    "EMPLOYEE MEALS", "VOIDS",        "REFUNDS",
    "CHARGE SALES",  "CASH DEPOSIT",  "PAID OUTS",     "GIFT CERTS",    "DRIVE THRU SALES",
};

struct Column {
  const char* label;
  int field;     // inventory data number
  int position;  // screen column
};

// A template with fewer columns than the array leaves the remaining entries zeroed, and the null
// label of the first of them ends the list for WriteTemplates.
struct DemoTemplate {
  const char* name;  // with its extension
  Column columns[kTemplateColumns];
};

// The posting programs rely on the ending count, transfers in and out, raw
// waste and the batch fields; the templates with ending counts are INVPST2
// and BATCHADJ. The item's own columns (description, unit, vendor) are
// protected (a label starting with "*"), so that a count typed on arrival at
// a row never lands in the item's name; the blank shown for the "*" puts the
// label over its value.
using namespace inventory_f;
// PRICES.TMP has no starred labels, so there the item's own description, vendor and price are open
// to typing. It is also the widest with eight columns, which kTemplateColumns must allow.
const DemoTemplate kTemplates[] = {
    {"INVPST1.QXS", {{"*DESCRIPT.", kDescription, 6}, {"*UNIT", kCountUnit, 25}, {"TRANS IN", kTransInPost, 32}, {"TRANS OUT", kTransOutPost, 44}, {"RAW WASTE", kRawWastePost, 56}}},
    {"INVPST2.QXS", {{"*DESCRIPT.", kDescription, 6}, {"*UNIT", kCountUnit, 25}, {"END COUNT", kEndingPost, 31}, {"TRANS IN", kTransInPost, 42}, {"TRANS OUT", kTransOutPost, 53}, {"RAW WASTE", kRawWastePost, 64}}},
    {"BATCHPST.QXS", {{"*DESCRIPT.", kDescription, 6}, {"*UNIT", kCountUnit, 25}, {"BATCHES", kBatchesMade, 32}, {"YIELD", kBatchYield, 44}}},
    {"BATCHADJ.QXS", {{"*DESCRIPT.", kDescription, 6}, {"*UNIT", kCountUnit, 25}, {"BATCHES", kBatchesMade, 32}, {"YIELD", kBatchYield, 44}, {"END COUNT", kEndingPost, 56}}},
    {"ORDER.QXS", {{"*DESCRIPT.", kDescription, 6}, {"*VEND", kVendorCode1, 26}, {"*STOCK", kVendorStock1, 31}, {"*PU", kPurchaseUnit1, 39}, {"ON ORDER", kOnOrder, 43}, {"ORDER ADJ", kOrderAdjust, 53}, {"MINIMUM", kMinimum, 63}}},
    {"PRICES.TMP", {{"DESCRIPT.", kDescription, 6}, {"VEND", kVendorCode1, 26}, {"STOCK", kVendorStock1, 31}, {"PRICE", kVendorPrice1, 39}, {"PU", kPurchaseUnit1, 47}, {"CU/PU", kCountPerPurchase1, 51}, {"CAT", kCategory, 61}, {"INTERVAL", kInterval, 65}}},
};

}  // namespace

// Writes the files that belong to the whole site and so carry no store extension. The order of the
// stores vector decides their record numbers.
void WriteSystemFiles(const std::string& data_path, const std::vector<SiteStore>& stores) {
  WriteVendors(data_path);

  RecordFile cat = FreshRecordFile(data_path + "QXD410", CategoryLayout());
  int n = 0;
  for (const auto& c : kCategories) {
    char buf[40];
    // One character, a blank and a padded name of 28 make exactly 30 characters, the length handed
    // to Write. The padding matters, because the string constructor copies 30 characters whatever
    // the text's own length.
    std::snprintf(buf, sizeof buf, "%-1s %-28s", c[0], c[1]);
    cat.Write(++n, std::string(buf, 30));
  }
  cat.Close();

  RecordFile table = FreshRecordFile(data_path + "QXD050", StoreTableLayout());
  RecordFile pct = FreshRecordFile(data_path + "QXDPCT", StoreCalendarLayout());
  n = 0;
  for (const SiteStore& s : stores) {
    Record t(StoreTableLayout());
    t.SetText(store_f::kStoreNumber, s.number);
    t.SetText(store_f::kPayrollUser, ThreeDigits(s.payroll_user));
    t.SetText(store_f::kApUser, ThreeDigits(s.payroll_user));
    Record c(StoreCalendarLayout());
    c.SetText(storecal_f::kStoreNumber, s.number);
    c.SetText(storecal_f::kLastWeekday, std::to_string(s.last_weekday));
    // One counter serves both files, so record n of QXD050 and record n of QXDPCT describe the
    // same store.
    ++n;
    table.Write(n, t);
    pct.Write(n, c);
  }
  table.Close();
  pct.Close();

  // "1" would select the DASI package; the site uses GP.
  RecordFile package = FreshRecordFile(data_path + "QXD010", PackageSwitchLayout());
  Record p(PackageSwitchLayout());
  p.SetText(package_f::kPackage, "0");
  package.Write(1, p);
  package.Close();

  // Fixed-record transfers (a first line holding "CSV" selects the other format).
  WriteText(data_path + "PAYTRANS", "FIXED\r\n");
}

// Writes the tables each store has for itself, told apart by an extension made of the store
// number, such as ".001". The number must also read as an integer, since std::stoi below throws
// otherwise.
void WriteStoreTables(const std::string& data_path, const SiteStore& store) {
  const std::string ext = "." + store.number;

  RecordFile terms = FreshRecordFile(data_path + "QXDTerm" + ext, TermsLayout());
  const char* const kTerms[][2] = {
      {"1", "NET 30 DAYS"}, {"2", "NET 15 DAYS"}, {"3", "2% 10 NET 30"}, {"4", "C.O.D."}, {"5", "DUE ON RECEIPT"}};
  int n = 0;
  for (const auto& t : kTerms) {
    Record r(TermsLayout());
    r.SetText(terms_f::kCode, t[0]);
    r.SetText(terms_f::kDescription, t[1]);
    terms.Write(++n, r);
  }
  terms.Close();

  RecordFile misc = FreshRecordFile(data_path + "QXDMISC" + ext, MiscLayout());
  // Record 1 is written with no field set, so the file holds one record rather than none.
  misc.Write(1, Record(MiscLayout()));
  misc.Close();

  // Accounts: categories A-Z, sales tax, miscellaneous 1-5; CR LF lines.
  std::string accounts;
  for (int i = 0; i < 26; ++i) accounts += std::to_string(510000 + 100 * i) + "\r\n";
  accounts += "220500\r\n";
  for (int i = 1; i <= 5; ++i) accounts += std::to_string(590000 + 100 * i) + "\r\n";
  WriteText(data_path + "QXDAPACC" + ext, accounts);

  RecordFile fin_desc = FreshRecordFile(data_path + "QXDDFINA" + ext, FinancialDescLayout());
  // Record numbers start at 1 but the name table at 0, hence k. Record 20 gets the last name in
  // the table, record 21 becomes "USER TOTAL 21", and so on up to 85.
  for (int i = 1; i <= 85; ++i) {
    Record r(FinancialDescLayout());
    const std::size_t k = static_cast<std::size_t>(i - 1);
    r.SetText(findesc_f::kDescription, k < std::size(kFinancialDescriptions)
                                           ? std::string(kFinancialDescriptions[k])
                                           : "USER TOTAL " + std::to_string(i));
    fin_desc.Write(i, r);
  }
  fin_desc.Close();

  // GP directories, relative to the site directory where the programs run.
  RecordFile gp = FreshRecordFile(data_path + "gpdpath" + ext, GpPathLayout());
  Record g(GpPathLayout());
  g.SetText(gppath_f::kDir1, "gp/");
  g.SetText(gppath_f::kDataDir, "gp/data/");
  g.SetText(gppath_f::kDir3, "gp/");
  gp.Write(1, g);
  gp.Close();

  // Store "001" gives 101: the text is turned into a number first, so its leading zeros are
  // dropped before 100 is added.
  WriteText(data_path + "storenum" + ext, std::to_string(std::stoi(store.number) + 100) + "\r\n");
  // The invoice log starts empty.
  FreshRecordFile(data_path + "QXDINVO" + ext, InvoiceLogLayout()).Close();
}

// Turns each row of kTemplates into a browse template over the inventory file and saves it under
// the row's own file name.
void WriteTemplates(const std::string& data_path) {
  for (const DemoTemplate& demo : kTemplates) {
    Template t;
    t.file_number = file_no::kInventory;
    t.key_column = 1;
    t.mode = 'C';
    // Both tests are needed: a short row ends at its first null label, while a full row has no
    // such entry and ends at the array's bound.
    for (int c = 0; c < kTemplateColumns && demo.columns[c].label; ++c) {
      // Template columns are filled from index 1, so the first demo column lands in columns[1].
      BrowserColumn& col = t.columns[static_cast<std::size_t>(c + 1)];
      // The field number must exist in the inventory layout, since the result of Field is
      // dereferenced at once. Label and position are assigned after this call, so the demo's
      // values stand whatever the call puts there.
      SetColumnField(col, *InventoryLayout().Field(demo.columns[c].field));
      col.label = demo.columns[c].label;
      col.position = demo.columns[c].position;
    }
    RecordFile file = FreshRecordFile(data_path + demo.name, TemplateLayout());
    WriteTemplate(file, t);
    file.Close();
  }
}

// Writes one description file per layout, with one record for each field in the order of fields().
// The names end in a dot with no extension, and they go to the program directory rather than the
// data directory.
void WriteFieldDescriptions(const std::string& program_path) {
  const std::pair<const char*, const Layout*> files[] = {
      {"qxdfinv.", &InventoryLayout()},
      {"qxdfpay.", &PayrollLayout()},
      {"qxdfsls.", &SalesItemLayout()},
      {"qxdfhr.", &HourlyLayout()},
  };
  for (const auto& [name, layout] : files) {
    RecordFile file = FreshRecordFile(program_path + name, FieldDescLayout());
    int n = 0;
    for (const FieldDef& f : layout->fields()) {
      Record r(FieldDescLayout());
      r.SetText(fielddesc_f::kDescription, f.description);
      file.Write(++n, r);
    }
    file.Close();
  }
}

// Each line is a status number, a comma and its text, ended by CR LF.
void WriteBtrieveErrors(const std::string& site_dir) {
  WriteText(site_dir + "bterrors.dat",
            "2,I/O error\r\n3,File not open\r\n4,Key value not found\r\n"
            "9,End of file\r\n12,File not found\r\n20,Record manager inactive\r\n"
            "99,Status not listed\r\n");
}

// Writes three files for one store: items sold, figures by hour and labour standards. Fields are
// addressed by bare number here, so a renumbered layout has to be followed by hand.
void WriteSalesFiles(const std::string& data_path, const SiteStore& store) {
  const std::string ext = "." + store.number;
  struct Sale {
    const char* name;
    int plu, department;
    double price;
  };
  const Sale kSales[] = {
      {"CHEESEBURGER", 101, 1, 4.49},   {"BACON CHEESEBURGER", 102, 1, 5.29},
      {"CHICKEN SANDWICH", 103, 1, 4.99}, {"FISH SANDWICH", 104, 1, 4.79},
      {"RIBEYE DINNER", 110, 2, 14.95},  {"RIB PLATTER", 111, 2, 12.95},
      {"CHILI BOWL", 120, 3, 3.25},      {"SOUP OF THE DAY", 121, 3, 2.95},
      {"FRENCH FRIES", 130, 4, 1.79},    {"ONION RINGS", 131, 4, 2.29},
      {"SOFT DRINK", 140, 5, 1.49},      {"COFFEE", 141, 5, 0.99},
  };
  RecordFile items = FreshRecordFile(data_path + "QXDITEM" + ext, SalesItemLayout());
  int n = 0;
  for (const Sale& s : kSales) {
    Record r(SalesItemLayout());
    r.SetText(1, s.name);
    r.SetSingle(2, s.plu);
    r.SetInt(3, s.department);
    r.SetSingle(4, s.price);
    r.SetText(46, "A");
    items.Write(++n, r);
  }
  items.Close();

  // One record per hour of the day.
  RecordFile hours = FreshRecordFile(data_path + "QXDHOUR" + ext, HourlyLayout());
  // Hour h is record h + 1, so noon is record 13. Closed hours are written too, with zeros, so
  // that the record number keeps giving the hour.
  for (int h = 0; h < 24; ++h) {
    Record r(HourlyLayout());
    // Both ends count, which makes thirteen open hours. The four rush hours all fall among them; a
    // rush hour outside would still get zeros, because open is tested first.
    const bool open = h >= 10 && h <= 22;
    const bool rush = h == 12 || h == 13 || h == 18 || h == 19;
    r.SetSingle(1, open ? (rush ? 620.0 : 240.0) : 0.0);
    r.SetSingle(2, open ? (rush ? 88 : 35) : 0);
    r.SetSingle(4, open ? (rush ? 96.0 : 54.0) : 0.0);
    r.SetSingle(5, open ? (rush ? 8 : 4.5) : 0);
    hours.Write(h + 1, r);
  }
  hours.Close();

  // Labour standards: seven records, as the editor always offers them.
  RecordFile labour = FreshRecordFile(data_path + "LABSTD" + ext, LabourStandardsLayout());
  // The second field grows by 30 a record, from 30 to 210; the third is 2 for the first two
  // records and 3 for the other five.
  for (int i = 1; i <= 7; ++i) {
    Record r(LabourStandardsLayout());
    r.SetSingle(1, i);
    r.SetSingle(2, 30.0 * i);
    r.SetSingle(3, i <= 2 ? 2 : 3);
    labour.Write(i, r);
  }
  labour.Close();
}

}  // namespace qx
