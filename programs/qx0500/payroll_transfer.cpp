// The payroll transfer: the choice of stores, the control file that selects
// the format, and the transfer files written in one update unit with the
// deductions folded into the employee files, so that a transfer that fails
// half-way changes nothing. The printer lines are printed after the commit.
#include <fstream>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "frame/printing.h"
#include "screen/data_files_busy.h"
#include "screen/select.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "datafiles/number_text.h"
#include "datafiles/update_unit.h"
#include "platform/console.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/employee_file.h"
#include "programs/qx0500/employee_screen.h"
#include "programs/qx0500/qx0500.h"
#include "programs/qx0500/screen_lines.h"
#include "programs/qx0500/store_table.h"
#include "programs/qx0500/transfer_csv.h"
#include "programs/qx0500/transfer_fixed.h"
#include "platform/text.h"
#include "report/printer_codes.h"
#include "report/report.h"
#include "report/sink.h"
#include "frame/help_topics.h"
#include "screen/help.h"
#include "report/destination.h"

namespace qx::qx0500 {
namespace {

// The first line of a text file, "" when it is missing or empty.
std::string FirstLine(const std::string& path) {
  const auto lines = ReadTextLines(path);
  return lines && !lines->empty() ? lines->front() : std::string();
}

std::string TransferFileName(const std::string& user) { return Ctx().PayrollPath + "PADQXS." + user; }

// The store list on the screen, one "store user" line each.
void ShowStores(const std::vector<StoreEntry>& stores, ScreenLines& screen) {
  for (const StoreEntry& e : stores) screen.Line(e.store + " " + e.user);
}

// What a transfer wrote, for the line that says so: the employees sent in
// each user's file, those left out with a printer line, those with nothing
// to pay.
struct Tally {
  std::map<std::string, int> sent;  // user -> employees in PADQXS.<user>
  std::size_t left_out = 0;         // employees, named on the printer
  int stores_without_user = 0;      // named on the printer too
  int nothing_to_pay = 0;

  void Tell(std::string_view format) const {
    std::string files;
    int total = 0;
    for (const auto& [user, n] : sent) {
      files += (files.empty() ? "PADQXS." : ", PADQXS.") + user + " " + std::to_string(n);
      total += n;
    }
    std::string text = "Payroll transfer (" + std::string(format) + ") written: " +
                       (files.empty() ? std::string("no store has a payroll user")
                                      : files + (total == 1 ? " employee" : " employees"));
    std::string out;
    if (left_out > 0) out = std::to_string(left_out) + (left_out == 1 ? " employee" : " employees");
    if (stores_without_user > 0)
      out += (out.empty() ? "" : ", ") + std::to_string(stores_without_user) +
             (stores_without_user == 1 ? " store without user" : " stores without user");
    text += "\n";
    // The printer's name comes last: a long destination may run past the row.
    text += out.empty() ? std::string("Nobody left out") : "Left out: " + out;
    if (nothing_to_pay > 0) text += "; nothing to pay: " + std::to_string(nothing_to_pay);
    if (!out.empty()) text += "; see " + report::DestinationText(Ctx().PrinterDest);
    TellWhatHappened(text);
  }
};

// Prints the lines once the transfer is durable. A printer left with F1
// leaves the transfer as it is and says so before the menu starts.
void PrintNotes(const std::vector<std::string>& notes) {
  if (notes.empty()) return;
  try {
    report::Report r(report::RunPrinter(), report::JobOf("transfer-notes"));
    for (const std::string& n : notes) r.Plain(n);
    r.End();
    ClosePrinter();
  } catch (const HandOver&) {
    Screen& s = TheScreen();
    s.PrintAt(12, 1, "The transfer is complete; its printed list is not.  Press any key...");
    NextKey();
    throw;
  }
}

// Format #1 for the stores chosen: every user's file is made whole in
// memory and replaced at the commit, with the employee records the BAR and
// WAI steps changed.
void FixedFormat(bool all_stores) {
  ShowTitleScreen("QXS PAYROLL TRANSFER");
  ScreenLines screen(4);
  const std::vector<StoreEntry> stores = ReadStoreTable();
  ShowStores(stores, screen);

  std::vector<StoreEntry> chosen;
  if (all_stores) {
    chosen = stores;
  } else {
    StoreEntry current;  // empty numbers when the store is not in the table
    for (const StoreEntry& e : stores)
      if (SameStoreNumber(e.store, Ctx().StoreNumber)) current = e;
    chosen.push_back(current);
  }

  std::vector<std::string> notes;
  std::map<std::string, std::string> files;  // user -> the new transfer file
  Tally tally;
  UpdateUnit unit(Ctx().DataPath);
  std::list<RecordFile> employee_files;  // open until the commit
  for (const StoreEntry& st : chosen) {
    if (st.user.empty() || Val(st.user) < 1) {
      notes.push_back("Store : " + st.store + "  ** Invalid user number **");
      ++tally.stores_without_user;
      continue;
    }
    screen.Line("Store : " + st.store + "  Transferring to user # " + st.user);
    std::string& out = files[st.user];
    const std::string path = EmployeeFileName(st.store);
    if (!FileExists(path)) continue;  // no employees: nothing to send
    RecordFile& file = employee_files.emplace_back(RecordFile::Open(path, EmployeeLayout()));
    for (int j = 1, n = file.RecordCount(); j <= n; ++j) {
      Record e = file.Read(j);
      const std::string before = e.bytes();
      const FixedTransfer t = TransferEmployee(e);
      if (e.bytes() != before) unit.Write(file, j, e);
      if (t.outcome != FixedTransfer::Outcome::kRecord) {
        if (std::string note = FixedTransferNote(t, j); !note.empty()) notes.push_back(note);
        else ++tally.nothing_to_pay;
        continue;
      }
      screen.Line(t.record.substr(0, 6) + "  " + t.record.substr(6, 15));
      out += t.record;
      screen.Line(" " + std::to_string(out.size() / 256));
      TheConsole().Flush();
    }
  }
  for (const auto& [user, contents] : files) {
    unit.Replace(TransferFileName(user), contents);
    tally.sent[user] = static_cast<int>(contents.size() / 256);
  }
  unit.Commit();
  tally.left_out = notes.size() - static_cast<std::size_t>(tally.stores_without_user);
  tally.Tell("fixed");
  PrintNotes(notes);
}

// Format #2 for every store with a payroll user; leaves for the menu.
[[noreturn]] void CsvFormat() {
  ShowTitleScreen("Zaruvid Evivod file Transfer (format #2)");
  ScreenLines screen(4);
  const std::vector<StoreEntry> stores = ReadStoreTable();
  ShowStores(stores, screen);
  Screen& s = TheScreen();

  std::vector<std::string> notes;  // employees left out
  std::map<std::string, std::string> files;
  Tally tally;
  UpdateUnit unit(Ctx().DataPath);
  for (const StoreEntry& st : stores) {
    if (Val(st.user) == 0) continue;
    const std::string storenum = Ctx().DataPath + "storenum." + st.store;
    if (!FileExists(storenum)) unit.Append(storenum, "");
    const double store_value = Val(st.store);
    const double payroll_store = PayrollStoreNumber(FirstLine(storenum), store_value);
    std::string& out = files[st.user];
    int& sent = tally.sent[st.user];
    UseNormalColours();
    TheConsole().Beep();
    TheConsole().Beep();
    const std::string path = EmployeeFileName(st.store);
    if (!FileExists(path)) continue;
    const RecordFile file = RecordFile::OpenExistingReadOnly(path, EmployeeLayout());
    Record e(EmployeeLayout());
    file.ForEachRecord([&](int j, std::string_view bytes) {
      e.bytes().assign(bytes);
      if (e.Text(pay_f::kPayType)[0] == ' ') return;
      s.PrintAt(5, 1, FormatUsing("Store ###  employee ###", {store_value, j}));
      TheConsole().Flush();
      std::string too_wide;
      if (const std::optional<std::string> line = CsvTransferLine(e, j, store_value, payroll_store, too_wide)) {
        out += *line;
        ++sent;
      } else
        notes.push_back(CsvTransferNote(too_wide, j, e));
    });
  }
  for (const auto& [user, contents] : files) unit.Replace(TransferFileName(user), contents);
  unit.Commit();
  tally.left_out = notes.size();
  tally.Tell("comma-separated");
  PrintNotes(notes);
  ExitToMenu();
}

}  // namespace

void PayrollTransfer() {
  for (;;) {
    ShowTitleBarScreen(" Transfer Payroll Data ");
    Ctx().HelpTopic = help_topic::kPayrollTransfer;
    const int choice = SELECT({"    Current Store   ", "      All Stores    ", "   Exit to Main Menu"}, 5);
    if (choice == 3) {
      UseNormalColours();
      return;
    }
    CloseEmployeeFile();
    const std::string control = SystemFileName("PAYTRANS");
    if (!FileExists(control)) WriteFileAtomically(control, "");
    // Another terminal's update may keep the data files past the wait:
    // nothing is transferred and the choice comes back.
    const bool done = UpdateUnlessBusy(
        [&] {
          if (FirstLine(control).find("CSV") != std::string::npos) CsvFormat();
          FixedFormat(choice == 2);
        },
        {"Nothing was transferred: choose the transfer", "again when the other program has finished."});
    OpenEmployeeFile();
    if (done) return;
  }
}

}  // namespace qx::qx0500
