// The help topics of the suite's screens: the number a screen puts into
// HelpTopic before it waits for keys, which names the section of the site's
// help file (screen/help_file.h) that the help key shows there. The record
// browser, the template editor, the vendor and employee screens and hours
// adjust keep the numbers they have always had; the others are numbered
// after their program (4031: QX0403, screen 1).
#pragma once
#include <array>
#include <string_view>

namespace qx::help_topic {

constexpr int kMainMenu = 1;             // QX0000
constexpr int kCalendarFailure = 2;      // any program: the calendar cannot be used
constexpr int kEmployees = 8;            // QX0500 employee screen, its commands
constexpr int kHoursAdjust = 9;          // QX0500
constexpr int kTemplateSelection = 11;   // QX0501 (QX0502: the template name)
constexpr int kTemplateEditor = 21;      // QX0501
constexpr int kRecordBrowser = 23;       // QX0501 (QX0502: the posting entry)
constexpr int kVendors = 29;             // QX0402 maintenance screen, its commands
constexpr int kOrderProgram = 2040;      // QX0204
constexpr int kVendorFields = 4021;      // QX0402 while a vendor is entered
constexpr int kVendorListing = 4022;     // QX0402
constexpr int kPurchaseMenu = 4030;      // QX0403
constexpr int kInvoiceHeader = 4031;     // QX0403
constexpr int kInvoiceLines = 4032;      // QX0403
constexpr int kProjectedOrders = 4033;   // QX0403 receive or back out an order
constexpr int kCancelOrders = 4034;      // QX0403
constexpr int kInvoiceDeletion = 4035;   // QX0403
constexpr int kPostingDate = 4040;       // QX0404
constexpr int kPostingMarks = 4041;      // QX0404
constexpr int kPostingSession = 4042;    // a store's posting session open elsewhere or left open
constexpr int kPostingRun = 4050;        // QX0405
constexpr int kCloseOut = 4060;          // QX0406
constexpr int kPayrollMenu = 5000;       // QX0500
constexpr int kEmployeeFields = 5001;    // QX0500 while an employee is entered
constexpr int kZeroHours = 5002;         // QX0500
constexpr int kScheduleForm = 5003;      // QX0500
constexpr int kPayrollTransfer = 5004;   // QX0500
constexpr int kTemplateDeletion = 5011;  // QX0501
constexpr int kAccounts = 9000;          // ACCTS
constexpr int kClosing = 9010;           // QX0close

// Every topic a screen sets, with the program whose own section it takes
// ("" when every program shares the section): what the suite's help file
// must hold.
struct Use {
  int topic;
  std::string_view program;
};
inline constexpr std::array kAllUses = {
    Use{kMainMenu, ""},           Use{kCalendarFailure, ""},   Use{kEmployees, ""},
    Use{kHoursAdjust, ""},        Use{kTemplateSelection, ""}, Use{kTemplateSelection, "QX0502"},
    Use{kTemplateEditor, ""},     Use{kRecordBrowser, ""},     Use{kRecordBrowser, "QX0502"},
    Use{kVendors, ""},            Use{kOrderProgram, ""},      Use{kVendorFields, ""},
    Use{kVendorListing, ""},      Use{kPurchaseMenu, ""},      Use{kInvoiceHeader, ""},
    Use{kInvoiceLines, ""},       Use{kProjectedOrders, ""},   Use{kCancelOrders, ""},
    Use{kInvoiceDeletion, ""},    Use{kPostingDate, ""},       Use{kPostingMarks, ""},
    Use{kPostingSession, ""},
    Use{kPostingRun, ""},         Use{kCloseOut, ""},          Use{kPayrollMenu, ""},
    Use{kEmployeeFields, ""},     Use{kZeroHours, ""},         Use{kScheduleForm, ""},
    Use{kPayrollTransfer, ""},    Use{kTemplateDeletion, ""},  Use{kAccounts, ""},
    Use{kClosing, ""},
};

}  // namespace qx::help_topic
