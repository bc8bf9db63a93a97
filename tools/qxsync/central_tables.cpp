/*
 * Builds the office database's table definitions in code and hands them out by reference. Record
 * files are mirrored from their layouts, so a field added to a layout becomes a column here, while
 * the calendar, account and payroll tables are spelled out by hand. The list is made on the first
 * call of CentralTables and then shared. TableNamed searches that same list, so both give
 * references into one object.
 */
#include "tools/qxsync/central_tables.h"

#include <stdexcept>

#include "datafiles/layouts.h"
#include "platform/text.h"

namespace qx::qxsync {

// Singles and doubles share numeric; a field type without a case of its own falls to text.
std::string SqlTypeOf(const FieldDef& f) {
  switch (f.type) {
    case FieldType::I: return "smallint";
    case FieldType::S:
    case FieldType::D: return "numeric";
    default: return "text";
  }
}

namespace {

CentralTable Mirror(std::string name, std::string title, const Layout& layout, std::string comment) {
  CentralTable t;
  t.name = std::move(name);
  t.title = std::move(title);
  // Only the address is kept, so the layout has to outlive the table. The tables live in a static,
  // which means as long as the program runs.
  t.layout = &layout;
  t.comment = std::move(comment);
  // The store is not listed: it comes before these columns in the key of every table.
  t.key = {{"record", "integer", "record number in the store's file"}};
  for (const FieldDef& f : layout.fields())
    t.columns.push_back({"f" + std::to_string(f.number), SqlTypeOf(f), std::string(TrimRight(f.description))});
  return t;
}

std::vector<CentralTable> Make() {
  std::vector<CentralTable> out;
  out.push_back(Mirror("inventory_item", "inventory items", InventoryLayout(),
                       "the store's inventory file QXDINVT, record for record"));
  CentralTable invoices = Mirror("invoice", "invoice log", InvoiceLogLayout(),
                                 "the store's invoice log QXDINVO, record for record");
  invoices.columns.push_back({"invoice_date", "date", "f2 as a date (two-digit years 1986-2085)"});
  invoices.columns.push_back({"due_date", "date", "f39 as a date (two-digit years 1986-2085)"});
  // Has to equal the number of columns pushed after Mirror returns. They must stay last, since the
  // layout's own columns come first, in field order.
  invoices.derived_columns = 2;
  out.push_back(std::move(invoices));
  out.push_back(Mirror("vendor", "vendors", VendorLayout(), "the site's vendor file QXDVEND, as the store has it"));

  CentralTable days;
  days.name = "calendar_day";
  days.title = "financial calendar";
  days.comment = "the store's financial calendar QXDFIN, one row a day";
  days.key = {{"record", "integer", "record number in the calendar file"}};
  days.columns = {{"day", "date", "the day (field 91)"},
                  {"period", "smallint", "financial period (field 92)"},
                  {"week", "smallint", "week of the period (field 93)"},
                  {"day_name", "text", "field 94"},
                  {"status", "text", "day-status code (field 96): * closed, A current, F to come, M year end, Z after"}};
  out.push_back(std::move(days));

  CentralTable state;
  state.name = "store_calendar";
  state.title = "calendar state";
  state.comment = "where the store stands in its financial year";
  // The key stays empty, so the store alone identifies the row and each store has one.
  state.columns = {{"current_day", "date", "the current financial day"},
                   {"period", "smallint", "its period"},
                   {"week", "smallint", "its week of the period"},
                   {"week_start", "date", ""},
                   {"week_end", "date", ""},
                   {"period_start", "date", ""},
                   {"period_end", "date", ""},
                   {"year_start", "date", "first day of the financial year"},
                   {"year_end", "date", "last day of the financial year"}};
  out.push_back(std::move(state));

  CentralTable accounts;
  accounts.name = "transfer_account";
  accounts.title = "transfer accounts";
  accounts.comment = "the store's account table QXDAPACC: categories A-Z, sales tax, miscellaneous 1-5";
  // 32 lines are the 26 letters, one for sales tax and five miscellaneous.
  accounts.key = {{"line", "smallint", "line of the table, 1-32"}};
  accounts.columns = {{"bucket", "text", "A-Z, TAX, MISC1-MISC5"}, {"account", "text", "six digits"}};
  out.push_back(std::move(accounts));

  CentralTable hours;
  hours.name = "payroll_hours";
  hours.title = "payroll hours";
  hours.comment = "hours totals per employee number, sent only when the site's settings ask";
  hours.key = {{"employee", "text", "payroll system employee number"}};
  hours.columns = {{"regular_hours", "numeric", "regular hours of the three rates"},
                   {"overtime_hours", "numeric", "overtime hours of the three rates"}};
  out.push_back(std::move(hours));
  return out;
}

}  // namespace

const std::vector<CentralTable>& CentralTables() {
  // Initialised once, even with several threads calling, and not changed afterwards; pointers and
  // references to its elements stay valid.
  static const std::vector<CentralTable> tables = Make();
  return tables;
}

const CentralTable& TableNamed(std::string_view name) {
  for (const CentralTable& t : CentralTables())
    if (t.name == name) return t;
  // An unknown name is a programming mistake rather than bad input, hence logic_error.
  throw std::logic_error("no central table " + std::string(name));
}

}  // namespace qx::qxsync
