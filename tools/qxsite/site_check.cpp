/*
 * Goes through a site's files and gathers the inconsistencies as lines of text in one SiteFaults,
 * whose list CheckSite returns. The settings come first, since they give the paths and the store
 * numbers; unusable settings end the check at once. System-wide files follow, then the files of
 * each store in turn. What is gathered early serves later tests: the vendor codes check inventory
 * records and order names, and a store's inventory count bounds the record numbers in its recipes
 * and orders.
 */
#include "tools/qxsite/site_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "calendar/calendar.h"
#include "calendar/date_text.h"
#include "calendar/financial_year.h"
#include "browse/template_file.h"
#include "datafiles/dictionary.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/program_start.h"
#include "platform/text.h"
#include "site/calendar_check.h"
#include "site/settings.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> TextLines(const std::string& path) {
  // When ReadTextLines returns nothing the list is empty: the account table then fails its line
  // count, while a projected order has no line to test.
  return ReadTextLines(path).value_or(std::vector<std::string>{});
}

// A saved template: its file is one of the dictionary (`required_file` when
// given), and its columns name fields that file has, placed on the screen
// with the dictionary's mask, width and type; `must_have` fields among them.
void CheckTemplate(SiteFaults& f, const std::string& path, int required_file, const std::set<int>& must_have) {
  // The exact count is settled before ReadTemplate, as the loop below visits every column. The
  // message added here is for a file that exists with another count.
  if (f.Records(path, TemplateLayout(), kTemplateColumns) != kTemplateColumns) {
    if (fs::exists(path))
      f.Add(path + ": a saved template has exactly " + std::to_string(kTemplateColumns) + " records");
    return;
  }
  const Template t = ReadTemplate(RecordFile::OpenExistingReadOnly(path, TemplateLayout()));
  // A required_file of 0 accepts whatever dictionary file the template names. A wrong number does
  // not end the check: the columns are still compared with the file named.
  if (required_file && t.file_number != required_file) f.Add(path + ": not a template of the inventory file");
  const Catalogue& catalogue = EditorCatalogue();
  if (!catalogue.Section(t.file_number)) {
    f.Add(path + ": file number " + std::to_string(t.file_number) + " is no file of the dictionary");
    return;
  }
  const std::string file(catalogue.menu()[static_cast<std::size_t>(t.file_number - 1)]);
  std::set<int> fields;
  bool ended = false;
  for (int n = 1; n <= kTemplateColumns; ++n) {
    const BrowserColumn& c = t.columns[static_cast<std::size_t>(n)];
    const int data = c.data_number;
    // A data number below 1 is an empty column, and filled ones must come first. With 1 and 2
    // filled, 3 empty and 4 filled, column 4 is reported and then still checked like the others.
    if (data < 1) {
      ended = true;
      continue;
    }
    if (ended) f.Add(path + ": column " + std::to_string(n) + " follows an empty column");
    const FieldDef* def = catalogue.Lookup(t.file_number, data);
    if (!def) {
      f.Add(path + ": column " + std::to_string(n) + " names field " + std::to_string(data) + ", which the " +
            file + " file does not have");
      continue;
    }
    // The field's last screen column is position + width - 1 and may be at most 80. By the width
    // test, a field of width 10 fits at 71 (sum 81) and is reported at 72 (sum 82).
    if (c.position < kFirstLabelPosition || c.position > kLastLabelPosition ||
        c.position + def->width > 81)
      f.Add(path + ": column " + std::to_string(n) + " placed outside the screen");
    if (TrimRight(c.mask) != def->mask || c.width != def->width ||
        c.type != def->type)
      f.Add(path + ": column " + std::to_string(n) + " differs from the dictionary");
    // A known field counts as present even when its place or look was reported above, so the
    // must_have test reports just fields that are absent.
    fields.insert(data);
  }
  for (int m : must_have)
    if (!fields.count(m)) f.Add(path + ": no column for field " + std::to_string(m));
}

// The programs refuse a calendar whose current day (under orientation "W"
// the first day of its week) lies after the system date.
void CheckCurrentDay(SiteFaults& f, const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return;  // reported as missing
  RecordFile file = RecordFile::OpenExistingReadOnly(path, CalendarLayout());
  const CalendarPlan plan = ReadCalendarPlan(file);
  if (plan.first_day == 0) return;
  double reference = plan.current_day;
  // Record 1 is first_day, so the day's record number is the difference plus 1: first day 1000 and
  // current day 1009 give record 10. The loop steps back while the record before has the same week
  // code. If records 8 to 10 share it and 7 does not, reference drops by 2 to 1007, the day of
  // record 8.
  if (plan.orientation == 'W') {
    const int current = static_cast<int>(plan.current_day - plan.first_day) + 1;
    const int week = current <= file.RecordCount() ? file.Read(current).Int(calendar_f::kWeek) : 0;
    for (int n = current; n > 1 && file.Read(n - 1).Int(calendar_f::kWeek) == week; --n) reference -= 1;
  }
  const double today = DayOf(SystemDate());
  // Under "W" a current day later than today still passes when its week began today or earlier.
  // The message names the current day, not the week's start.
  if (reference > today)
    f.Add(path + ": the current financial day " + MonthDayYearText(plan.current_day) + " is after today, " +
          MonthDayYearText(today));
}

// The templates of the data directory other than the system ones named.
std::vector<std::string> OtherTemplates(const std::string& data, const std::set<std::string>& named) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(data, ec)) {
    const std::string name = e.path().filename().string();
    const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
    if ((SameIgnoringCase(ext, ".TMP") || SameIgnoringCase(ext, ".QXS")) && !named.count(name))
      paths.push_back(e.path().string());
  }
  // Directory order is unspecified; sorting keeps the order of the faults the same from run to
  // run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

}  // namespace

std::vector<std::string> CheckSite(const std::string& dir) {
  SiteFaults f;
  std::string error;
  const auto settings = LoadSiteSettings(dir, &error);
  if (!settings) return {error};
  ProgramContext ctx;
  if (!FillContext(*settings, ctx, &error)) return {error};
  const std::string& data = ctx.DataPath;

  const int vendors = f.Records(data + "QXDVEND", VendorLayout());
  std::set<std::string> codes;
  if (vendors > 0) {
    RecordFile v = RecordFile::OpenExistingReadOnly(data + "QXDVEND", VendorLayout());
    for (int n = 1; n <= vendors; ++n) {
      const std::string code = v.Read(n).Trimmed(vendor_f::kCode);
      if (!codes.insert(code).second) f.Add("QXDVEND: vendor code " + code + " twice");
    }
  }
  f.Records(data + "QXD410", CategoryLayout());
  f.Records(data + "QXD010", PackageSwitchLayout());
  const int table = f.Records(data + "QXD050", StoreTableLayout());
  const int pct = f.Records(data + "QXDPCT", StoreCalendarLayout());
  if (!fs::exists(data + "PAYTRANS")) f.Add("PAYTRANS: missing");

  using namespace inventory_f;
  const int inv = file_no::kInventory;
  CheckTemplate(f, data + "INVPST1.QXS", inv, {kTransInPost, kTransOutPost, kRawWastePost});
  CheckTemplate(f, data + "INVPST2.QXS", inv, {kEndingPost, kTransInPost, kTransOutPost, kRawWastePost});
  CheckTemplate(f, data + "BATCHPST.QXS", inv, {kBatchesMade, kBatchYield});
  CheckTemplate(f, data + "BATCHADJ.QXS", inv, {kBatchesMade, kBatchYield, kEndingPost});
  CheckTemplate(f, data + "ORDER.QXS", inv, {kOnOrder});
  CheckTemplate(f, data + "PRICES.TMP", 0, {});
  const std::set<std::string> named = {"INVPST1.QXS", "INVPST2.QXS", "BATCHPST.QXS", "BATCHADJ.QXS",
                                       "ORDER.QXS",   "PRICES.TMP"};
  for (const std::string& other : OtherTemplates(data, named)) CheckTemplate(f, other, 0, {});
  for (const char* name : {"qxdfinv.", "qxdfpay.", "qxdfsls.", "qxdfhr."})
    f.Records(ctx.ProgramPath + name, FieldDescLayout());

  for (const std::string& store : settings->stores) {
    const std::string ext = "." + store;
    bool in_table = false, in_pct = false;
    // A table without records leaves its flag false, so each store is then reported as not in it.
    if (table > 0) {
      RecordFile t = RecordFile::OpenExistingReadOnly(data + "QXD050", StoreTableLayout());
      for (int n = 1; n <= table; ++n) in_table |= t.Read(n).Text(store_f::kStoreNumber) == store;
    }
    if (pct > 0) {
      RecordFile t = RecordFile::OpenExistingReadOnly(data + "QXDPCT", StoreCalendarLayout());
      for (int n = 1; n <= pct; ++n) in_pct |= t.Read(n).Text(storecal_f::kStoreNumber) == store;
    }
    if (!in_table) f.Add("QXD050: no store " + store);
    if (!in_pct) f.Add("QXDPCT: no store " + store);

    // This count is the upper limit for item numbers in the store's recipes and orders. If it is
    // 0, every recipe and every order line below is reported.
    const int items = f.Records(data + "QXDINVT" + ext, InventoryLayout());
    std::vector<std::string> descriptions;
    if (items > 0) {
      RecordFile inv = RecordFile::OpenExistingReadOnly(data + "QXDINVT" + ext, InventoryLayout());
      for (int n = 1; n <= items; ++n) {
        const Record r = inv.Read(n);
        descriptions.push_back(r.Trimmed(kDescription));
        for (int k = 0; k < kVendorSources; ++k) {
          const std::string code = r.Trimmed(kVendorCode1 + k);
          // A blank source is an unused slot and no fault.
          if (!code.empty() && !codes.count(code))
            f.Add("QXDINVT" + ext + ": record " + std::to_string(n) + " names vendor " + code);
        }
      }
    }
    const int recipes = f.Records(data + "QXDBRECP" + ext, RecipeLayout());
    if (recipes > 0) {
      RecordFile rf = RecordFile::OpenExistingReadOnly(data + "QXDBRECP" + ext, RecipeLayout());
      for (int n = 1; n <= recipes; ++n) {
        const Record r = rf.Read(n);
        const int item = r.Int(recipe_f::kItem);
        // The range test must come first: it keeps item - 1 inside descriptions, which has one
        // entry for each inventory record. Item 5 looks at descriptions[4], which must contain
        // "(BAT)".
        if (item < 1 || item > items ||
            descriptions[static_cast<std::size_t>(item - 1)].find("(BAT)") == std::string::npos)
          f.Add("QXDBRECP" + ext + ": recipe " + std::to_string(n) + " makes no batch item");
        for (int j = 0; j < 20; ++j) {
          const int ing = r.Int(recipe_f::kIngredient1 + j);
          // An ingredient slot with a quantity below 1 is unused, so its item number is not
          // judged.
          if (r.Int(recipe_f::kQuantity1 + j) >= 1 && (ing < 1 || ing > items))
            f.Add("QXDBRECP" + ext + ": recipe " + std::to_string(n) + " uses no item");
        }
      }
    }
    f.Records(data + "QXDPAY" + ext, PayrollLayout());
    f.Records(data + "QXDTerm" + ext, TermsLayout());
    f.Records(data + "QXDMISC" + ext, MiscLayout());
    f.Records(data + "QXDDFINA" + ext, FinancialDescLayout(), 85);
    f.Records(data + "gpdpath" + ext, GpPathLayout());
    f.Records(data + "QXDINVO" + ext, InvoiceLogLayout(), 0);
    f.Records(data + "QXDITEM" + ext, SalesItemLayout());
    f.Records(data + "QXDHOUR" + ext, HourlyLayout());
    f.Records(data + "LABSTD" + ext, LabourStandardsLayout(), 7);

    const auto accounts = TextLines(data + "QXDAPACC" + ext);
    bool accounts_ok = accounts.size() == 32;
    for (const std::string& a : accounts)
      accounts_ok &= a.size() == 6 && IsDigits(a);
    // One fault stands for the whole file, however many lines are wrong.
    if (!accounts_ok) f.Add("QXDAPACC" + ext + ": not 32 lines of six digits");

    // Projected orders of the store.
    const std::string suffix = ".p" + store.substr(store.size() - 2);
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data, ec)) {
      const std::string name = e.path().filename().string();
      // For store "001" the suffix is ".p01", so a matching name has 12 characters. In
      // "1ABC0001.p01" the second to fourth characters, ABC, are the vendor code.
      if (name.size() != 8 + suffix.size() || name.substr(8) != suffix) continue;
      if (!codes.count(name.substr(1, 3))) f.Add(name + ": no vendor " + name.substr(1, 3));
      for (const std::string& line : TextLines(e.path().string())) {
        // The last three characters of a line are the record number: "012" is record 12. A line
        // shorter than 41 characters gives 0 and is reported.
        const int rec = line.size() >= 41 ? std::atoi(line.substr(line.size() - 3).c_str()) : 0;
        if (rec < 1 || rec > items) f.Add(name + ": a line names no inventory record");
      }
    }

    for (const std::string& c : CheckCalendar(data + "QXDFIN" + ext, LastWeekdayOf(data, store)))
      f.Add(c);
    CheckCurrentDay(f, data + "QXDFIN" + ext);
  }
  return f.list();
}

}  // namespace qx
