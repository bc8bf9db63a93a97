// The accounts-payable packages' vendor masters of the demo site: the GP
// master every store's lookup reads (gp/data/venmas.dat), and a DASI master
// for the second store's A/P user (payroll/APD010.<user>), for a site
// switched to DASI in QXD010.
#include "recman/master_file.h"
#include "tools/qxsite/site_data.h"

namespace qx {

namespace {

// One row type serves both packages; what differs between them is settled in MasterRecord. Every
// member is a const char* filled by position, so swapping two members here would still compile and
// would put values in the wrong fields unless the tables below change with them. Zip and phone are
// text too, and a phone without its area code simply has 7 digits.
struct MasterVendorRow {
  const char* id;
  const char* name;
  const char* contact;
  const char* address;
  const char* city;
  const char* state;
  const char* zip;
  const char* phone;  // digits: 7 or 10
};

// The identifiers of the vendor file's A/P codes are among them; several
// names share a beginning, so the list's search has choices to pass over.
const MasterVendorRow kGpVendors[] = {
    {"SYS0001", "SYSCO FOOD SERVICES", "DALE MORGAN", "1390 ENCLAVE PARKWAY", "HOUSTON", "TX", "77077", "7135841390"},
    {"SYS0010", "SYSCO FOODS OF OMAHA", "KAREN HILL", "4000 S 126TH ST", "OMAHA", "NE", "68137", "4028962000"},
    {"SYS0011", "SYSCO FOODS OF IOWA", "PETE LANG", "1000 SYSCO DR", "ANKENY", "IA", "50021", "5159642200"},
    {"USF0002", "US FOODSERVICE", "RITA KOWALSKI", "9399 W HIGGINS RD", "ROSEMONT", "IL", "60018", "8477208000"},
    {"USF0020", "US FOODSERVICE OMAHA", "ED SIMMS", "11955 E ST", "OMAHA", "NE", "68137", "3304400"},
    {"PRM0003", "PRIME MEATS INC", "BUD HARLAN", "410 STOCKYARD RD", "OMAHA", "NE", "68107", "4027312200"},
    {"PRM0030", "PRIME MEATS WHOLESALE", "CARL OTT", "88 PACKER AVE", "SIOUX CITY", "IA", "51101", "2552100"},
    {"FPP0004", "FRESH POINT PRODUCE", "ANA REYES", "77 MARKET ST", "SALINAS", "CA", "93901", "8314247700"},
    {"FPP0040", "FRESH POINT OF OMAHA", "LUIS VEGA", "2120 N 24TH ST", "OMAHA", "NE", "68110", "3427700"},
    {"FRE0041", "FRESH FARMS CO-OP", "MAE DALTON", "RR 2 BOX 14", "BLAIR", "NE", "68008", "4024261010"},
    {"MGD0005", "MEADOW GOLD DAIRY", "TOM BERG", "1500 DAIRY LANE", "LINCOLN", "NE", "68521", "4024756700"},
    {"MEA0050", "MEADOWBROOK FARMS", "JILL KERN", "60 BROOK RD", "FREMONT", "NE", "68025", "7211212"},
    {"SUN0006", "SUNRISE BAKERY", "LINDA PRICE", "22 OVEN COURT", "DES MOINES", "IA", "50309", "5152824100"},
    {"SUN0060", "SUNRISE BAKERY OUTLET", "ROY ACKER", "1800 GRAND AVE", "DES MOINES", "IA", "50309", "2824111"},
    {"SUN0061", "SUNSHINE PAPER GOODS", "NINA WOLF", "300 CARTON WAY", "COUNCIL BLUFFS", "IA", "51501", "7123281200"},
    {"PEP0007", "PEPSI BOTTLING", "GARY WELLS", "1 PEPSI WAY", "SOMERS", "NY", "10589", "9147676000"},
    {"PEP0070", "PEPSI BOTTLING OF OMAHA", "IVY CHEN", "4000 L ST", "OMAHA", "NE", "68107", "7335800"},
    {"ECO0008", "ECOLAB", "JOAN KRAMER", "370 N WABASHA ST", "ST PAUL", "MN", "55102", "6512932233"},
    {"ECO0080", "ECOLAB PEST ELIMINATION", "RAY DUNN", "26 W 4TH ST", "ST PAUL", "MN", "55102", "8003252600"},
    {"GOR0100", "GORDON FOOD SERVICE", "AMY FOSS", "1300 GEZON PKWY SW", "WYOMING", "MI", "49509", "6165302100"},
    {"REI0110", "REINHART FOODSERVICE", "DAN QUILL", "1500 ST JAMES ST", "LA CROSSE", "WI", "54603", "6087828000"},
    {"COC0120", "COCA-COLA BOTTLING", "SUE MARSH", "1 COKE PLAZA", "OMAHA", "NE", "68117", "4025960500"},
    {"COF0130", "COFFEE MASTERS INC", "BEN SOLER", "7 ROAST ST", "LINCOLN", "NE", "68508", "4765544"},
    {"ICE0140", "ICE HOUSE SUPPLY", "OLGA PRUSS", "19 FROST LN", "OMAHA", "NE", "68127", "5931900"},
    {"KIT0150", "KITCHEN PARTS DIRECT", "HAL BURKE", "500 SPARE PART RD", "KANSAS CITY", "MO", "64120", "8164830500"},
    {"LIN0160", "LINEN KING SERVICES", "PAT RUIZ", "12 TOWEL ST", "OMAHA", "NE", "68144", "3900123"},
    {"OIL0170", "OIL RECYCLERS OF NEBRASKA", "GUS HOLT", "4 FRYER RD", "GRETNA", "NE", "68028", "4023322020"},
    {"PAC0180", "PACKAGING PLUS", "VI TRAN", "88 BOX AVE", "OMAHA", "NE", "68134", "5713300"},
    {"SEA0190", "SEAFOOD SOURCE INC", "ROD NASH", "9 HARBOR WAY", "CHICAGO", "IL", "60607", "3124212200"},
    {"SEA0191", "SEAFOOD SOURCE MIDWEST", "TINA ROSS", "2 LAKE ST", "OMAHA", "NE", "68102", "3451191"},
    {"UNI0200", "UNITED PRODUCE GROWERS", "MEL AUGUST", "700 VALLEY RD", "YUMA", "AZ", "85364", "9287830100"},
};

// The same vendors as in the GP table, under numeric identifiers instead of letter codes: SYSCO
// FOOD SERVICES is SYS0001 there and 100010 here. Names and addresses match, but MEADOW GOLD DAIRY
// and SUNRISE BAKERY carry 7-digit phones here and 10-digit ones there, so a phone alone does not
// pair the two tables.
const MasterVendorRow kDasiVendors[] = {
    {"100010", "SYSCO FOOD SERVICES", "DALE MORGAN", "1390 ENCLAVE PARKWAY", "HOUSTON", "TX", "77077", "7135841390"},
    {"100020", "US FOODSERVICE", "RITA KOWALSKI", "9399 W HIGGINS RD", "ROSEMONT", "IL", "60018", "8477208000"},
    {"100030", "PRIME MEATS INC", "BUD HARLAN", "410 STOCKYARD RD", "OMAHA", "NE", "68107", "4027312200"},
    {"100040", "FRESH POINT PRODUCE", "ANA REYES", "77 MARKET ST", "SALINAS", "CA", "93901", "8314247700"},
    {"100050", "MEADOW GOLD DAIRY", "TOM BERG", "1500 DAIRY LANE", "LINCOLN", "NE", "68521", "4756700"},
    {"100060", "SUNRISE BAKERY", "LINDA PRICE", "22 OVEN COURT", "DES MOINES", "IA", "50309", "2824100"},
    {"100070", "PEPSI BOTTLING", "GARY WELLS", "1 PEPSI WAY", "SOMERS", "NY", "10589", "9147676000"},
    {"100080", "ECOLAB", "JOAN KRAMER", "370 N WABASHA ST", "ST PAUL", "MN", "55102", "6512932233"},
};

// Builds one fixed-length record by laying the row's texts over a blank one at the places the
// package's layout gives.
std::string MasterRecord(recman::Package package, const MasterVendorRow& v) {
  const recman::MasterLayout& l = recman::LayoutOf(package);
  // Starting at full length in spaces means that a field not set below stays blank and the record
  // already has the layout's size.
  std::string r(static_cast<std::size_t>(l.record_length), ' ');
  const bool gp = package == recman::Package::kGp;
  // Pairs a field number with its text. Identifier and name are fields 1 and 2 in both packages;
  // the other numbers depend on the package. The pointers are borrowed from the row, which
  // outlives this array.
  const std::pair<int, const char*> fields[] = {
      {1, v.id},
      {2, v.name},
      {gp ? recman::gp_f::kContact : recman::dasi_f::kContact, v.contact},
      {gp ? recman::gp_f::kAddress : recman::dasi_f::kAddress, v.address},
      {gp ? recman::gp_f::kCity : recman::dasi_f::kCity, v.city},
      {gp ? recman::gp_f::kState : recman::dasi_f::kState, v.state},
      {gp ? recman::gp_f::kZip : recman::dasi_f::kZip, v.zip},
      {gp ? recman::gp_f::kPhone : recman::dasi_f::kPhone, v.phone},
  };
  // The number 5 is meant for the GP layout, hence the test. The row has no member for this field,
  // so it cannot come from the list above.
  if (gp) recman::SetMasterText(r, *l.Field(5), "");  // the second address line, empty
  // The result of Field is dereferenced unchecked, so each number listed must exist in the chosen
  // layout.
  for (const auto& [n, text] : fields) recman::SetMasterText(r, *l.Field(n), text);
  return r;
}

// Turns a whole table into a master file and returns an empty string on success, or a message with
// the path and status. N is deduced from the array, so rows can be added to a table without
// keeping a count.
template <std::size_t N>
std::string WriteMaster(const std::string& path, recman::Package package, const MasterVendorRow (&rows)[N]) {
  std::vector<std::string> records;
  // Records keep the table's order, which for GP is not identifier order: PRM0003 comes before
  // FPP0004.
  for (const MasterVendorRow& v : rows) records.push_back(MasterRecord(package, v));
  if (const int s = recman::StoreMasterRecords(path, recman::LayoutOf(package), records, true); s != 0)
    return "cannot write " + path + ": record manager status " + std::to_string(s);
  return {};
}

}  // namespace

// Returns the first error, or an empty string if all went well. The directory is joined as it
// stands, so it must end in a separator: "demo/" gives demo/gp/data/venmas.dat, while "demo" would
// give demogp/data/venmas.dat.
std::string WriteVendorMasters(const std::string& site_dir, const std::vector<SiteStore>& stores) {
  std::string error = WriteMaster(site_dir + "gp/data/venmas.dat", recman::Package::kGp, kGpVendors);
  // The size test guards stores[1]. With fewer than two stores only the GP master is written, and
  // that counts as success. A GP failure skips the DASI file, whereas a DASI failure leaves the GP
  // file in place.
  if (error.empty() && stores.size() > 1) {
    char user[8];
    // The user number becomes the file's extension, padded with zeros to three digits: 7 gives
    // APD010.007 and 12 gives APD010.012. The buffer holds seven characters and the terminator.
    std::snprintf(user, sizeof user, "%03d", stores[1].payroll_user);
    error = WriteMaster(site_dir + "payroll/APD010." + user, recman::Package::kDasi, kDasiVendors);
  }
  return error;
}

}  // namespace qx
