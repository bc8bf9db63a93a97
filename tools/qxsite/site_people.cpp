// The people of the demo site: the vendors the stores buy from and the staff
// of each store.
#include <algorithm>
#include <iterator>
#include <string>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "tools/qxsite/site_data.h"

namespace qx {

namespace {

// Row order sets the record numbers, because WriteVendorFile counts from 1: code SYS becomes
// record 1 and ECO record 8. The invoice log refers to vendors by these three-letter codes, so a
// code changed here has to change in its rows too.
const VendorRow kVendors[] = {
    {"SYSCO FOOD SERVICES", "SYS", "1390 ENCLAVE PARKWAY", "HOUSTON TX 77077", "(713)584-1390", "DALE MORGAN", "SYS0001"},
    {"US FOODSERVICE", "USF", "9399 W HIGGINS RD", "ROSEMONT IL 60018", "(847)720-8000", "RITA KOWALSKI", "USF0002"},
    {"PRIME MEATS INC", "MEA", "410 STOCKYARD RD", "OMAHA NE 68107", "(402)731-2200", "BUD HARLAN", "PRM0003"},
    {"FRESH POINT PRODUCE", "PRO", "77 MARKET ST", "SALINAS CA 93901", "(831)424-7700", "ANA REYES", "FPP0004"},
    {"MEADOW GOLD DAIRY", "DAI", "1500 DAIRY LANE", "LINCOLN NE 68521", "(402)475-6700", "TOM BERG", "MGD0005"},
    {"SUNRISE BAKERY", "BAK", "22 OVEN COURT", "DES MOINES IA 50309", "(515)282-4100", "LINDA PRICE", "SUN0006"},
    {"PEPSI BOTTLING", "PEP", "1 PEPSI WAY", "SOMERS NY 10589", "(914)767-6000", "GARY WELLS", "PEP0007"},
    {"ECOLAB", "ECO", "370 N WABASHA ST", "ST PAUL MN 55102", "(651)293-2233", "JOAN KRAMER", "ECO0008"},
};

// The three arrays run in parallel: index k is the same pay slot in rates, regular and overtime,
// and an unused slot is 0 in all of them. The second row has 32 regular at 12.50 and 6 at 14.00,
// with 2.5 of overtime in the first slot.
struct Employee {
  const char* name;
  const char* clock;
  const char* payroll;
  const char* ssn;
  char pay_type;     // H hourly, S salaried
  double rates[3];
  double regular[3];
  double overtime[3];
  double tips;
  int meals;         // meal allowance, kept as a 2-byte integer
};

// The clock values have three digits here; WriteEmployees adds a fourth taken from the store
// number. Payroll numbers are written as they stand and so repeat from store to store.
const Employee kEmployees[] = {
    {"HARRIS, MARGARET", "101", "000101", "900-00-0101", 'S', {650.00, 0, 0}, {40, 0, 0}, {0, 0, 0}, 0, 0},
    {"OKAFOR, DANIEL", "102", "000102", "900-00-0102", 'H', {12.50, 14.00, 0}, {32, 6, 0}, {2.5, 0, 0}, 0, 4},
    {"LINDQVIST, ERIK", "103", "000103", "900-00-0103", 'H', {11.25, 0, 0}, {38, 0, 0}, {0, 0, 0}, 0, 5},
    {"PATEL, PRIYA", "104", "000104", "900-00-0104", 'H', {9.75, 0, 0}, {24, 0, 0}, {0, 0, 0}, 86.40, 3},
    {"GARCIA, LUIS", "105", "000105", "900-00-0105", 'H', {10.50, 12.00, 0}, {30, 8, 0}, {0, 1.5, 0}, 0, 5},
    {"NGUYEN, THANH", "106", "000106", "900-00-0106", 'H', {9.75, 0, 0}, {20, 0, 0}, {0, 0, 0}, 64.25, 2},
    {"BROWN, JESSICA", "107", "000107", "900-00-0107", 'H', {13.00, 0, 0}, {40, 0, 0}, {4, 0, 0}, 0, 5},
    {"KOWALCZYK, ADAM", "108", "000108", "900-00-0108", 'H', {9.25, 0, 0}, {16, 0, 0}, {0, 0, 0}, 42.10, 2},
};

// Payroll fields used here.
constexpr int kName = 1, kClock = 2, kPayrollNo = 3, kSsn = 4, kPayType = 5, kRate1 = 6,
              kRegular1 = 9, kOvertime1 = 12, kTips = 22, kMeals = 24;

}  // namespace

// The vendor file has no store extension, so the stores share one. The path is joined as it is and
// must end with its separator.
void WriteVendors(const std::string& data_path) {
  WriteVendorFile(data_path + "QXDVEND", {std::begin(kVendors), std::end(kVendors)});
}

// Records are numbered from 1 in the order of the vector; an empty vector adds none.
void WriteVendorFile(const std::string& path, const std::vector<VendorRow>& vendors) {
  RecordFile file = FreshRecordFile(path, VendorLayout());
  int n = 0;
  for (const VendorRow& v : vendors) {
    Record r(VendorLayout());
    r.SetText(vendor_f::kName, v.name);
    r.SetText(vendor_f::kCode, v.code);
    r.SetText(vendor_f::kStreet, v.street);
    r.SetText(vendor_f::kCityStateZip, v.city);
    r.SetText(vendor_f::kPhone, v.phone);
    r.SetText(vendor_f::kContact, v.contact);
    r.SetText(vendor_f::kApCode, v.ap_code);
    file.Write(++n, r);
  }
  file.Close();
}

// The file is named through EmployeeLayout but created and filled through PayrollLayout, which the
// field constants above belong to. store.number must not be empty, since substr would then throw
// std::out_of_range.
void WriteEmployees(const std::string& data_path, const SiteStore& store) {
  const std::string path = StoreFileName(data_path, EmployeeLayout(), store.number);
  RecordFile file = FreshRecordFile(path, PayrollLayout());
  int n = 0;
  for (const Employee& e : kEmployees) {
    Record r(PayrollLayout());
    r.SetText(kName, e.name);
    // Right-aligned in its ten characters, as the employee screen stores it.
    const std::string clock = std::string(e.clock) + store.number.substr(store.number.size() - 1);
    // Clock "101" in store "001" becomes "1011" with six blanks before it. The min keeps the
    // unsigned subtraction from wrapping when the text has more than ten characters.
    r.SetText(kClock, std::string(10 - std::min<std::size_t>(clock.size(), 10), ' ') + clock);
    r.SetText(kPayrollNo, e.payroll);
    r.SetText(kSsn, e.ssn);
    r.SetText(kPayType, std::string(1, e.pay_type));
    // Slot k goes to fields 6 + k, 9 + k and 12 + k, so the second slot fills fields 7, 10 and 13.
    for (int k = 0; k < 3; ++k) {
      r.SetSingle(kRate1 + k, e.rates[k]);
      r.SetSingle(kRegular1 + k, e.regular[k]);
      r.SetSingle(kOvertime1 + k, e.overtime[k]);
    }
    r.SetSingle(kTips, e.tips);
    // The payroll program keeps the meal allowance as a 2-byte integer in the
    // first two bytes of its slice, followed by two blanks.
    const FieldDef& meals = r.Def(kMeals);
    const auto v = static_cast<std::uint16_t>(e.meals);
    // The low byte goes first: 5 is stored as 05 00, then the blanks. These lines write straight
    // into the record's bytes, so the field must be at least four bytes wide.
    r.bytes()[static_cast<std::size_t>(meals.offset)] = static_cast<char>(v & 0xFF);
    r.bytes()[static_cast<std::size_t>(meals.offset) + 1] = static_cast<char>(v >> 8);
    r.bytes()[static_cast<std::size_t>(meals.offset) + 2] = ' ';
    r.bytes()[static_cast<std::size_t>(meals.offset) + 3] = ' ';
    file.Write(++n, r);
  }
  file.Close();
}

}  // namespace qx
