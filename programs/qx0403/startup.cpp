// Start-up of the purchase log: the calendar, the date order, the master file
// checks, the menus by CallerMode, and the restart after an invoice.
#include <filesystem>
#include <string>
#include <vector>

#include "frame/colours.h"
#include "frame/context.h"
#include "calendar/date_text.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "screen/select.h"
#include "datafiles/layouts.h"
#include "platform/console.h"
#include "programs/qx0403/qx0403.h"
#include "frame/help_topics.h"

namespace qx::qx0403 {
namespace {

constexpr std::string_view kMenuTitle = "Inventory purchase log 6.1 for store #";

// A master file without records: its message, a key, the main menu.
[[noreturn]] void NotSetUp(const std::string& message) {
  Screen& s = TheScreen();
  UseNormalColours();
  s.Cls();
  s.PrintAt(1, 1, message);
  Ctx().HelpTopic = help_topic::kPurchaseMenu;
  INKEY("Press [ENTER] to continue...", PositionCode(5, 1), 1);
  Ctx().ReEntryFlag = 0;
  ExitToMenu();
}

// A master file the purchase log reads: one that is missing or has no
// record ends the program with its message, and a missing one is not made.
RecordFile MasterFile(const std::string& path, const Layout& layout, const std::string& message) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) NotSetUp(message);
  RecordFile file = RecordFile::Open(path, layout);
  if (file.RecordCount() < 1) NotSetUp(message);
  return file;
}

void OpenFiles() {
  Session& ses = TheSession();
  ses.inventory.emplace(MasterFile(DataFileName(InventoryLayout()), InventoryLayout(),
                                   "The inventory file has not been initialized..."));
  ses.vendors.emplace(MasterFile(SystemFileName("QXDVEND"), VendorLayout(), "The vendor file has not been set up..."));
  MasterFile(SystemFileName("QXD410"), CategoryLayout(), "The categorey file has not been set up...");
  // The invoice log begins with the first invoice.
  ses.log.emplace(RecordFile::Open(DataFileName(InvoiceLogLayout()), InvoiceLogLayout()));
}

enum class Choice { kEnter, kDelete, kReceive, kBackOut, kCancelAll, kExit };

// Each label carries its action, so the same position can mean different things in different
// modes: the second entry receives an order in mode 1 and backs one out in mode 2. Any other mode
// offers all six.
std::vector<std::pair<std::string, Choice>> MenuChoices() {
  const int mode = static_cast<int>(Ctx().CallerMode);
  if (mode == 1)
    return {{"         Enter invoice", Choice::kEnter},
            {"     Receive projected order", Choice::kReceive},
            {"        Exit to Main Menu", Choice::kExit}};
  if (mode == 2)
    return {{"        Delete an invoice", Choice::kDelete},
            {"  Backout a single projected order", Choice::kBackOut},
            {"   Backout ALL projected orders", Choice::kCancelAll},
            {"        Exit to Main Menu", Choice::kExit}};
  return {{"         Enter invoice", Choice::kEnter},
          {"        Delete an invoice", Choice::kDelete},
          {"     Receive projected order", Choice::kReceive},
          {"  Backout a single projected order", Choice::kBackOut},
          {"   Backout ALL projected orders", Choice::kCancelAll},
          {"        Exit to Main Menu", Choice::kExit}};
}

[[noreturn]] void LeaveForMenu() {
  CloseFiles();
  Ctx().ReEntryFlag = 0;
  ExitToMenu();
}

}  // namespace

// Created on the first call and shared by the whole program; Main resets it at the start of a run.
Session& TheSession() {
  static Session session;
  return session;
}

// Resetting an empty optional does nothing, so a second call does no harm. Afterwards the
// session's files must not be used until OpenFiles has run again.
void CloseFiles() {
  Session& ses = TheSession();
  ses.inventory.reset();
  ses.vendors.reset();
  ses.log.reset();
}

std::string StoreTitle(const std::string& text) { return text + Ctx().StoreNumber; }

void CancelMenu() {
  // SELECT counts from 1; any answer but the first drops the invoice and restarts.
  if (SELECT({"   Continue data entry", "         Exit"}, 5) == 1) return;
  RestartAtMenu();
}

// Clearing the flag brings the next start to the menu, whereas PostFromScreen sets it to 1 to go
// on with another invoice.
void RestartAtMenu() {
  CloseFiles();
  UseNormalColours();
  TheScreen().Cls();
  Ctx().ReEntryFlag = 0;
  StartProgram("QX0403");
}

void Main() {
  Session& ses = TheSession();
  ses = Session{};
  // The flag is read once: whatever ends this run (an error, the printer's
  // F1, the menu) must not send the next start straight into an invoice.
  const bool reentry = Ctx().ReEntryFlag == 1;
  Ctx().ReEntryFlag = 0;

  CalendarContext& cal = Calendar();
  cal.DATE_STATUS.clear();
  POSTDATE(Ctx().StoreNumber);
  ses.day_first = SiteDayFirst();
  ses.orders = OrderFiles();
  OpenFiles();

  if (reentry) RunInvoice(Invoice{}, false);
  for (;;) {
    ShowTitleScreen(StoreTitle(std::string(kMenuTitle)));
    ShowWhatHappened(kStatusRow);
    Ctx().HelpTopic = help_topic::kPurchaseMenu;
    const auto choices = MenuChoices();
    std::vector<std::string> items;
    for (const auto& c : choices) items.push_back(c.first);
    switch (choices[static_cast<std::size_t>(SELECT(items, 5) - 1)].second) {
      case Choice::kEnter: RunInvoice(Invoice{}, false);
      case Choice::kReceive: ReceiveOrder(); break;
      case Choice::kDelete: DeleteInvoices(); break;
      case Choice::kBackOut: BackOutOrder(); break;
      case Choice::kCancelAll: CancelAllOrders(); break;
      case Choice::kExit: LeaveForMenu();
    }
  }
}

}  // namespace qx::qx0403
