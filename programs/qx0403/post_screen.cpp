// F4 and F5 of the line screen: the balance check and confirmation, the
// posting, its printout and the restart for the next invoice; the review.
//
// The posting is made durable first and printed after: a printout cannot be
// taken back, so a printer left with F1 halfway leaves an invoice posted and
// logged whose report is incomplete, and the screen says so.
#include "frame/colours.h"
#include "frame/context.h"
#include "screen/data_files_busy.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "frame/printing.h"
#include "platform/console.h"
#include "programs/qx0403/posting.h"
#include "programs/qx0403/purchase_log.h"
#include "screen/help.h"
#include "datafiles/masks.h"
#include "platform/text.h"
#include "report/destination.h"
#include "datafiles/number_text.h"

namespace qx::qx0403 {
namespace {

constexpr int kConfirmPos = 1600;

// Y: true; N or F1: false. Row 20 is blanked either way.
bool Confirmed() {
  for (;;) {
    InkeyResult r = INKEY("Are you sure you want to post at this time ? ", kConfirmPos, 1);
    const bool yes = r.text == "Y";
    if (yes || r.text == "N" || IsExitKey(r.exit_key)) {
      BlankRows(20, 20);
      return yes;
    }
    ERRBEEP(r.text, "Please enter Y for YES or N for NO...");
  }
}

// "posted and logged", or only "posted" for an amount of 0 (no log record).
std::string PostedText(const Invoice& inv) {
  return "Invoice " + InvoiceSummary(inv) +
         (Val(inv.amount) != 0 ? ": posted and logged" : ": posted, not logged (amount 0)");
}

void PrintAfterPosting(const Invoice& inv) {
  try {
    PrintPurchaseLog(inv, *TheSession().inventory, false);
  } catch (const HandOver&) {
    TellWhatHappened(PostedText(inv) + "\nThe purchase log was not printed whole");
    // The printer was left with F1: the menu starts next.
    Screen& s = TheScreen();
    UseNormalColours();
    s.Cls();
    s.PrintAt(5, 1, "The invoice has been posted and logged.");
    s.PrintAt(6, 1, "The purchase log was not printed completely.");
    s.PrintAt(8, 1, "Press any key to continue...");
    NextKey();
    throw;
  }
}

}  // namespace

void PostFromScreen(Invoice& inv, int& line) {
  Session& ses = TheSession();
  if (inv.posted) return;
  // Extensions and totals as the lines stand now, whatever changed since F3.
  for (InvoiceLine& l : inv.lines) RecomputeExtension(l);
  RecomputeTotals(inv);
  ShowTotals(inv);
  if (inv.difference != 0) {
    ERRBEEP(AmountText(inv.difference), "I N V O I C E   O U T   O F   B A L A N C E");
    return;
  }
  std::string message;
  if (const int n = FirstUnpostableLine(inv, *ses.inventory, message)) {
    line = n;
    ERRBEEP(inv.lines[static_cast<std::size_t>(n - 1)].stock, message);
    return;
  }
  if (!Confirmed()) return;

  // Another terminal's update may keep the data files past the wait: the
  // invoice stays on the screen, to be posted with F4 once it is over.
  int unfit = 0;
  const bool done = UpdateUnlessBusy(
      [&] {
        UpdateUnit unit(Ctx().DataPath);
        // The files as they are now: a posting run at another terminal may
        // have replaced the inventory since this invoice was begun, another
        // terminal changed an item's vendors since the lines were checked.
        ses.inventory->Refresh();
        ses.log->Refresh();
        unfit = FirstUnpostableLine(inv, *ses.inventory, message);
        if (unfit) return;  // nothing written: the unit ends unused
        const PostingPlan plan = PlanPosting(inv, *ses.inventory, inv.date_status, Calendar().ORIENTATION);
        CommitPosting(unit, inv, plan, *ses.inventory, *ses.log);
      },
      {"The invoice is kept: press F4 to post it when", "the other program has finished."});
  if (!done) return;
  if (unfit) {
    line = unfit;
    ERRBEEP(inv.lines[static_cast<std::size_t>(unfit - 1)].stock, message);
    return;
  }
  inv.posted = true;
  ses.items.clear();
  PrintAfterPosting(inv);
  ClosePrinter();
  TellWhatHappened(PostedText(inv) + "\nThe purchase log was printed to " + PrinterText());
  CloseFiles();
  Ctx().ReEntryFlag = 1;
  StartProgram("QX0403");
}

void ReviewInvoice(const Invoice& inv) {
  PrintPurchaseLog(inv, *TheSession().inventory, true);
  ClosePrinter();
  TellWhatHappened("Invoice " + InvoiceSummary(inv) + ": printed for review, not posted\nThe review was printed to " +
                   PrinterText());
  ShowWhatHappened(kStatusRow);
}

std::string InvoiceNumberShown(const std::string& stored) {
  const auto from = stored.find_first_not_of('0');
  return from == std::string::npos ? "0" : std::string(TrimRight(stored.substr(from)));
}

std::string InvoiceSummary(const Invoice& inv) {
  const std::string number = InvoiceNumberShown(inv.number);
  int lines = 0;
  for (const InvoiceLine& l : inv.lines) lines += l.Reference() != 0 ? 1 : 0;
  return number + " of " + std::string(TrimRight(inv.vendor_code)) + " (" + std::to_string(lines) +
         (lines == 1 ? " line, " : " lines, ") + std::string(Trim(FormatUsing("#########.##", {inv.total}))) + ")";
}

std::string PrinterText() { return report::DestinationText(Ctx().PrinterDest); }

}  // namespace qx::qx0403
