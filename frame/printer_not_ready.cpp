#include "frame/printing.h"

#include <string>

#include "frame/frame.h"
#include "platform/console.h"
#include "platform/qxerror.h"

namespace qx {

namespace {

constexpr double kBeepTicks = 4.55;  // 1/4 second of 18.2 ticks

// PRINT of one line at the cursor row; below row 24 the rows scroll up.
void PrintRow(int& row, std::string_view text) {
  Screen& s = TheScreen();
  if (row > 24) {
    s.ScrollUp(1, 24);
    row = 24;
  }
  s.PrintAt(row, 1, text);
  ++row;
}

}  // namespace

void PrinterNotReady(std::string_view failed) {
  Screen& s = TheScreen();
  Console& con = TheConsole();
  s.Cls();
  s.PrintAt(1, 1, "* * * P R I N T E R   N O T   R E A D Y * * *");
  s.PrintAt(2, 1, failed.substr(0, Screen::kCols));
  s.PrintAt(3, 1, "PRESS <ENTER> WHEN READY OR [F1] TO EXIT THIS SECTION...");
  int row = 4;
  for (;;) {
    Key k = con.ReadKey(false);
    if (k != keys::None) {
      if (IsExitKey(k)) {
        s.Cls();
        StartProgram("QX0000");
      }
      if (IsHelpKey(k)) {
        PrintRow(row, "");
        PrintRow(row, "PLEASE CONSULT YOUR OPERATORS MANUAL");
        PrintRow(row, "FOR HELP...");
      } else if (k == keys::Enter) {
        s.Cls();
        return;
      }
    }
    con.Beep();
    // The PC's beep lasted a quarter second and so paced this poll; the
    // terminal bell is instant, so a silent quarter second follows it.
    con.Tone(0, kBeepTicks);
  }
}

void WithPrinterRetry(const std::function<void()>& statement) {
  for (;;) {
    std::string failed;
    try {
      statement();
      return;
    } catch (const QxError& e) {
      if (!e.IsPrinterError()) throw;
      failed = e.what();
    }
    PrinterNotReady(failed);
  }
}

}  // namespace qx
