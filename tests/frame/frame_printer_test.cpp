/*
 * Checks where printed output goes and what happens when the printer fails. ThePrinter opens the
 * destination on first use, and the print calls go through a retry that holds the report on a
 * screen until Enter, or leaves for QX0000 on the exit key. A recording printer is told in advance
 * how many writes fail and with which error, and a headless console plays the keys, so output,
 * beeps and screen can be compared exactly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frame/frame.h"
#include "support/test_launcher.h"
#include "frame/printing.h"
#include "platform/headless.h"
#include "platform/printer.h"
#include "platform/qxerror.h"
#include "support/in_fresh_dir.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

TEST(ThePrinterOfTheRun, ThePrinterOpensTheContextsDestinationOnFirstUse) {
  testkit::TempDir dir;
  Ctx().PrinterDest = dir / "report.prn";
  InstallPrinter(nullptr);
  ThePrinter().Write("PAGE 1\r\n");
  ClosePrinter();
  EXPECT_EQ(testkit::TempDir::Read(dir / "report.prn"), "PAGE 1\r\n");

  RecordingPrinter& rec = InstallRecordingPrinter();
  rec.FailNext(1, err::DeviceTimeout);
  try {
    ThePrinter().Write("x\n");
    ADD_FAILURE() << "the recorded failure did not come";
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), err::DeviceTimeout);
  }
  ThePrinter().Write("x\n");
  EXPECT_EQ(rec.Output(), "x\n");
  // Printer and context outlive the test, so both are reset; a later test could otherwise print to
  // this recorder or into this directory.
  InstallPrinter(nullptr);
  Ctx().PrinterDest.clear();
}

class PrinterRetry : public testkit::InFreshDir {
 protected:
  void SetUp() override {
    InFreshDir::SetUp();
    con_ = &InstallHeadless();
    printer_ = &InstallRecordingPrinter();
    Ctx().StartedFlag = 2;
    Ctx().ExitKey = KeyText(keys::F1);
    Ctx().HelpKey = KeyText(keys::F2);
  }
  void Report() {
    PrintLine("first");
    PrintLine("second");
    PrintText("\x1B" "E");
    PrintFormFeed();
  }
  TestLauncher launcher_;
  HeadlessConsole* con_ = nullptr;
  RecordingPrinter* printer_ = nullptr;
};

TEST_F(PrinterRetry, EachErrorHoldsTheReportAndTheFailedLineAppearsOnce) {
  for (int error : {err::DeviceTimeout, err::DeviceFault, err::OutOfPaper}) {
    con_ = &InstallHeadless();
    printer_ = &InstallRecordingPrinter();
    PrintLine("first");
    printer_->FailNext(2, error);  // "second" fails, fails again on the first retry
    int screens = 0;
    con_->on_empty = [&](HeadlessConsole& c) {
      EXPECT_EQ(c.Text(1).substr(0, 45), "* * * P R I N T E R   N O T   R E A D Y * * *");
      EXPECT_EQ(c.Text(2).substr(0, 29), "recording printer: not ready ") << "what failed";
      EXPECT_EQ(c.Text(3).substr(0, 56), "PRESS <ENTER> WHEN READY OR [F1] TO EXIT THIS SECTION...");
      // Each screen polls three times: no key and 'x' beep and stay, Enter retries. Two failed
      // attempts give two screens and 2 x 2 = 4 beeps.
      c.PushKeys({keys::None, 'x', keys::Enter});
      if (++screens == 2) c.on_empty = nullptr;
    };
    PrintLine("second");
    PrintLine("third");
    EXPECT_EQ(screens, 2) << error;
    EXPECT_EQ(printer_->Output(), "first\r\nsecond\r\nthird\r\n") << error;
    EXPECT_EQ(con_->beeps(), 4) << "a beep after every poll that stays";
    EXPECT_EQ(con_->Dump(), std::string(25, '\n')) << "cleared on Enter";
    EXPECT_FALSE(fs::exists(dir_ / "QXDELOG"));
    EXPECT_TRUE(launcher_.launches().empty());
  }
}

TEST_F(PrinterRetry, HelpKeyAddsTheHelpTextOnEveryPress) {
  printer_->FailNext(1, err::OutOfPaper);
  con_->PushKeys({keys::F2, keys::F2});
  // Runs once both F2 presses are used up. The first wrote rows 5 and 6, the second rows 8 and 9,
  // so a press adds text below instead of overwriting it.
  con_->on_empty = [](HeadlessConsole& c) {
    EXPECT_EQ(c.Text(5).substr(0, 36), "PLEASE CONSULT YOUR OPERATORS MANUAL");
    EXPECT_EQ(c.Text(6).substr(0, 11), "FOR HELP...");
    EXPECT_EQ(c.Text(8).substr(0, 36), "PLEASE CONSULT YOUR OPERATORS MANUAL");
    EXPECT_EQ(c.Text(9).substr(0, 11), "FOR HELP...");
    c.PushKey(keys::Enter);
  };
  PrintLine("line");
  EXPECT_EQ(printer_->Output(), "line\r\n");
  EXPECT_EQ(con_->beeps(), 2);
}

TEST_F(PrinterRetry, ExitKeyLeavesForTheMenuWithoutPrintingOrLogging) {
  printer_->FailNext(1, err::DeviceFault);
  con_->PushKeys({keys::None, keys::F1});
  // HandOver leaves through the first PrintLine, so the rest of Report is not run and the output
  // stays empty.
  EXPECT_THROW(Report(), HandOver);
  EXPECT_EQ(launcher_.last().program, "QX0000");
  EXPECT_EQ(printer_->Output(), "");
  EXPECT_EQ(con_->Dump(), std::string(25, '\n'));
  EXPECT_FALSE(fs::exists(dir_ / "QXDELOG"));
}

TEST_F(PrinterRetry, OtherErrorsPassThroughUnchanged) {
  int runs = 0;
  try {
    WithPrinterRetry([&] {
      ++runs;
      throw QxError(err::DiskFull, 77);
    });
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), err::DiskFull);
    EXPECT_EQ(e.location(), 77);
  }
  // One run and no beep show that a full disk is neither retried nor put on the printer screen.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(con_->beeps(), 0);
}

}  // namespace
}  // namespace qx
