// The demo site's data: a believable restaurant with its stock items,
// vendors, staff, templates and store tables, each file written through its
// record layout.
#pragma once
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "datafiles/record_file.h"

namespace qx {

// One store of the site.
struct SiteStore {
  std::string number;    // "001"
  int last_weekday = 7;  // 1 Friday ... 7 Thursday (store calendar digit)
  int payroll_user = 17; // DASI payroll and A/P user number
  double stock_scale = 1.0;  // on-hand figures differ a little between stores
};

// Stock items (QXDINVT), batch recipes (QXDBRECP) and projected orders made
// in the days before `today`, with the ordered quantities on order in the items.
void WriteInventory(const std::string& data_path, const SiteStore& store, const CivilDate& today);
// The invoice log (QXDINVO): a few invoices of the days before `today`, one
// of them deleted.
void WriteInvoiceLog(const std::string& data_path, const SiteStore& store, const CivilDate& today);
// Employees (QXDPAY).
void WriteEmployees(const std::string& data_path, const SiteStore& store);
// Sales items, hourly figures and labour standards.
void WriteSalesFiles(const std::string& data_path, const SiteStore& store);
// Terms, the miscellaneous record, the account table, the financial field
// descriptions, the GP path file and the payroll store number.
void WriteStoreTables(const std::string& data_path, const SiteStore& store);

// The vendor file QXDVEND.
void WriteVendors(const std::string& data_path);

// A vendor of QXDVEND; the file written afresh from a list of them (the demo
// site's vendors, and any test's).
struct VendorRow {
  std::string name, code, street, city, phone, contact, ap_code;
};
void WriteVendorFile(const std::string& path, const std::vector<VendorRow>& vendors);
// System-wide files: vendors, categories, the store table and calendar, the
// package switch and the payroll transfer switch.
void WriteSystemFiles(const std::string& data_path, const std::vector<SiteStore>& stores);
// The fixed templates INVPST1, INVPST2, BATCHPST, BATCHADJ, ORDER (.QXS) and
// the custom template PRICES.TMP.
void WriteTemplates(const std::string& data_path);
// The editor's field description files qxdfinv. qxdfpay. qxdfsls. qxdfhr.
void WriteFieldDescriptions(const std::string& program_path);
// The record manager's error texts "bterrors.dat" (read from the current
// directory, which is the site directory).
void WriteBtrieveErrors(const std::string& site_dir);

// The vendor masters of the accounts-payable packages: GP for every store,
// DASI for the second store. Returns what went wrong, or "".
std::string WriteVendorMasters(const std::string& site_dir, const std::vector<SiteStore>& stores);

}  // namespace qx
