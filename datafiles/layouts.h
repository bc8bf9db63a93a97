// Every record layout of the suite, each declared once (layouts_*.cpp), with
// field-number names for the files that have no dictionary entry. Programs
// address fields only through these numbers; nobody repeats an offset.
#pragma once
#include <span>
#include <string_view>

#include "datafiles/layout.h"

namespace qx {

// Field 80 of an inventory record while no ending count has been entered.
constexpr float NOT_ENTERED = -0.0001f;

// Field numbers of the inventory record (QXDINVT).
namespace inventory_f {
constexpr int kDescription = 1;  // "(BAT)" in it makes a batch item
// Vendor source k (0-2): code, stock number, price, purchase unit and count
// units per purchase unit in kVendorCode1 + k, kVendorStock1 + k ...
constexpr int kVendorCode1 = 2, kVendorStock1 = 5, kVendorPrice1 = 8, kPurchaseUnit1 = 11,
              kCountPerPurchase1 = 14;
constexpr int kVendorSources = 3;
constexpr int kCountUnit = 17, kServingUnit = 18, kServingToCount = 19, kOnOrder = 20,
              kOrderAdjust = 21, kMinimum = 22, kTempPurchaseUnit = 23;
constexpr int kInterval = 24;  // the posting interval letters "D", "W", "P"
constexpr int kCategory = 25;  // one letter
constexpr int kLastPostDate = 26;
constexpr int kFlags = 27;     // five user flags; the first three order the posting list
constexpr int kPostBatchesMade = 28, kPostBatchYield = 29;
constexpr int kBatchesMade = 30, kBatchYield = 31;  // batch production being posted
constexpr int kTempOnHand = 32, kTempProjectedUsage = 33;

// The five segments of accumulators, nine fields each, by their first field.
constexpr int kCurDay = 35, kCurWeek = 44, kCurPeriod = 53, kPrevWeek = 62, kPrevPeriod = 71;
constexpr int kSegmentFields = 9;
// A figure of a segment is the segment's first field + one of these.
constexpr int kBeginning = 0, kEnding = 1, kUsage = 2, kTransIn = 3, kTransOut = 4,
              kRawWaste = 5, kFinishedWaste = 6, kReceived = 7, kAveragePrice = 8;

// The values being posted. Field 81 carries transfers in and 82 transfers
// out, whatever the dictionary's descriptions of the two say.
constexpr int kEndingPost = 80;  // NOT_ENTERED while no count is entered
constexpr int kTransInPost = 81, kTransOutPost = 82, kRawWastePost = 83, kReceivedPost = 84,
              kAveragePricePost = 85;
constexpr int kPostingFields = 6;  // 80-85
constexpr int kScanNumber = 86;
}  // namespace inventory_f

// Master files of the dictionary (field numbers are the dictionary's).
const Layout& InventoryLayout();         // QXDINVT, 380 bytes, 86 fields
const Layout& PostingInventoryLayout();  // QX0502's copy: fields 1-85
const Layout& PayrollLayout();           // QXDPAY, 256 bytes
// The payroll file as the payroll maintenance program reads it: field 24
// (meal allowance) is a 2-byte integer in the first two bytes of its slice;
// the two bytes after it (offsets 132-133) are left to the program.
const Layout& EmployeeLayout();
const Layout& SalesItemLayout();         // QXDITEM, 200 bytes
const Layout& HourlyLayout();            // QXDHOUR, 24 bytes
const Layout& FinancialLayout();         // QXDFIN, 430 bytes
const Layout& CrossRefLayout();          // QXDXPOS, 40 bytes
const Layout& LabourStandardsLayout();   // LABSTD, 12 bytes

// The calendar's view of QXDFIN: the dictionary's 98 fields and the one
// character at offset 422 that follows field 98 (field 99 here).
const Layout& CalendarLayout();

// Other files.
const Layout& VendorLayout();            // QXDVEND, 160 bytes
const Layout& InvoiceLogLayout();        // QXDINVO, 200 bytes
const Layout& TemplateLayout();          // *.TMP / *.QXS, 52 bytes
const Layout& RecipeLayout();            // QXDBRECP, 120 bytes
const Layout& PrePostSaveLayout();       // QXDINVT.$$$, 26 bytes
const Layout& PrePostBatchLayout();      // QXDINVT.$$B, 10 bytes
const Layout& StoreTableLayout();        // QXD050, 256 bytes
const Layout& StoreCalendarLayout();     // QXDPCT, 128 bytes
const Layout& MiscLayout();              // QXDMISC, 256 bytes
const Layout& TermsLayout();             // QXDTerm, 40 bytes
const Layout& CategoryLayout();          // QXD410, 30 bytes: code, description
const Layout& PackageSwitchLayout();     // QXD010, 256 bytes
const Layout& GpPathLayout();            // gpdpath, 128 bytes
const Layout& FieldDescLayout();         // qxdfinv. qxdfpay. qxdfsls. qxdfhr., 50 bytes
const Layout& FinancialDescLayout();     // QXDDFINA, 42 bytes
const Layout& PayTransferLayout();       // PADQXS, fixed 256-byte transfer records

// All layouts, in the order above.
std::span<const Layout* const> AllLayouts();
// The layout of that name ("inventory", "vendor" ...), or nullptr.
const Layout* FindLayout(std::string_view name);
// The layout a file's name implies, from its base name and extension, letter
// case ignored: QXDINVT.001 inventory, QXDINVT.$$$ the pre-post save file,
// INVPST1.QXS and *.TMP templates, qxdfinv. field descriptions ...; nullptr
// when the name says nothing. Directories in `path` are ignored.
const Layout* LayoutForFile(std::string_view path);
// What a text file of a site is, by its name ("the account table" for
// QXDAPACC.001; PAYTRANS, storenum.NNN, projected orders P<vendor><MMDD>.pNN,
// QXDINVT.$$S), or "" for any other name.
std::string_view TextFileKind(std::string_view path);

// Field numbers of the files without a dictionary entry.
namespace vendor_f {
constexpr int kName = 1, kCode = 2, kStreet = 3, kCityStateZip = 4, kPhone = 5, kContact = 6,
              kApCode = 7, kUnused = 8;
}
namespace invoice_f {
constexpr int kStatus = 1, kDate = 2, kNumber = 3, kVendorCode = 4, kAmount = 5;
constexpr int kCategoryA = 6;  // category c ('A'..'Z') is kCategoryA + (c - 'A')
constexpr int kSalesTax = 32;
constexpr int kMisc1 = 33;     // miscellaneous entry k (1-5) is kMisc1 + k - 1
constexpr int kTerms = 38, kDueDate = 39, kSpare = 40;
}
namespace template_f {
constexpr int kFileNumber = 1, kKeyColumn = 2, kDefaultMode = 3, kLabel = 4, kPosition = 5,
              kMask = 6, kWidth = 7, kDataNumber = 8, kType = 9;
}
namespace recipe_f {
constexpr int kIngredient1 = 1;  // ingredient j (1-20): record number in field j
constexpr int kQuantity1 = 21;   // quantity of ingredient j in field 20 + j
constexpr int kItem = 41, kYield = 42, kUnused1 = 43, kUnused2 = 44, kUnused3 = 45;
}
namespace prepost_f {
constexpr int kRecordNumber = 1;
constexpr int kField80 = 2;  // inventory field 80 + k is in field 2 + k (k = 0..5)
}
// The held batch figures moved aside beside the save file: the inventory
// record number, then its fields 30 and 31.
namespace prepost_batch_f {
constexpr int kRecordNumber = 1, kBatchesMade = 2, kBatchYield = 3;
}
namespace store_f {
constexpr int kStoreNumber = 1, kPayrollUser = 2, kApUser = 3;
}
namespace storecal_f {
constexpr int kStoreNumber = 1, kLastWeekday = 2;
}
namespace misc_f {
constexpr int kDouble1 = 1, kDouble2 = 2, kPostedFlag = 3;
}
namespace terms_f {
constexpr int kCode = 1, kDescription = 2;  // fields 3-8 are not used by the suite
}
namespace package_f {
constexpr int kPackage = 1;  // "1" DASI, anything else GP
}
namespace gppath_f {
constexpr int kDir1 = 1, kDataDir = 2, kDir3 = 3, kFlag = 4;
}
namespace fielddesc_f {
constexpr int kDescription = 1, kOther = 2, kValue = 3;
}
namespace findesc_f {
constexpr int kDescription = 1, kRest = 2;
}
namespace paytransfer_f {
constexpr int kPayrollNumber = 1, kName = 2, kPayType = 3, kMiscDesc = 4, kDeduction = 5,
              kAccount = 6, kRate1 = 7, kRate2 = 8, kRate3 = 9, kRegular1 = 10, kRegular2 = 11,
              kRegular3 = 12, kOvertime1 = 13, kOvertime2 = 14, kOvertime3 = 15, kBonus = 16,
              kMeals = 17, kFixed1 = 18, kFixed2 = 19, kTips = 20, kGrossSales = 21,
              kFedAmount = 22, kFedCode = 23, kNotSet = 24;
}
// The calendar's use of the financial fields (see CalendarLayout).
namespace calendar_f {
constexpr int kMisc5 = 90;        // character 2 of record 1: the posting orientation
constexpr int kDate = 91;         // YYYYMMDD
constexpr int kPeriod = 92, kWeek = 93;
constexpr int kDayName = 94;      // "FRI"
constexpr int kCurrentMark = 95;  // "C" on the current financial day
constexpr int kStatus = 96;       // the day-status code
constexpr int kPeriodFlag = 98;   // "C" current period, "P" the previous one
constexpr int kAfterPeriodFlag = 99;  // the byte at offset 422
}

}  // namespace qx
