#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/context.h"
#include "frame/frame.h"
#include "frame/printing.h"
#include "platform/headless.h"
#include "report/report.h"
#include "report/sink.h"
#include "support/in_fresh_dir.h"
#include "support/test_launcher.h"
#include "support/temp_dir.h"

namespace qx::report {
namespace {

namespace fs = std::filesystem;
using testkit::TempDir;

// The printer of the run on two spool files, the second in a directory not
// made yet: the printer-not-ready screen names it; made, Enter prints the
// line again where it did not go, and each file has every line once.
class RunPrinterOnTwoFiles : public testkit::InFreshDir {
 protected:
  void SetUp() override {
    InFreshDir::SetUp();
    con_ = &InstallHeadless();
    InstallPrinter(nullptr);
    Ctx() = {};
    Ctx().StartedFlag = 2;
    Ctx().ExitKey = KeyText(keys::F1);
    Ctx().StoreNumber = "001";
    Ctx().PrinterDest = "first.txt ; later/second.txt";
  }
  void TearDown() override {
    InstallPrinter(nullptr);
    Ctx() = {};
    InFreshDir::TearDown();
  }
  TestLauncher launcher_;
  HeadlessConsole* con_ = nullptr;
};

TEST_F(RunPrinterOnTwoFiles, TheRetryPrintsTheFailedLineOnceWhereItDidNotGo) {
  int screens = 0;
  con_->on_empty = [&](HeadlessConsole& c) {
    EXPECT_EQ(c.Text(1).substr(0, 45), "* * * P R I N T E R   N O T   R E A D Y * * *");
    EXPECT_EQ(c.Text(2).substr(0, 48), "file later/second.txt: No such file or directory");
    ++screens;
    fs::create_directory("later");
    c.PushKey(keys::Enter);
  };
  Report r(RunPrinter(), {"QXTEST", "two", "001"});
  r.Plain("one");
  r.Plain("two");
  r.FormFeed();
  r.End();
  ClosePrinter();
  EXPECT_EQ(screens, 1);
  EXPECT_EQ(TempDir::Read("first.txt"), "one\r\ntwo\r\n\f");
  EXPECT_EQ(TempDir::Read("later/second.txt"), "one\r\ntwo\r\n\f");
  EXPECT_TRUE(launcher_.launches().empty());
}

TEST_F(RunPrinterOnTwoFiles, F1LeavesForTheMenuWithWhatWasPrinted) {
  con_->on_empty = [](HeadlessConsole& c) { c.PushKey(keys::F1); };
  Report r(RunPrinter(), {"QXTEST", "two", "001"});
  EXPECT_THROW(r.Plain("one"), HandOver);
  EXPECT_EQ(launcher_.last().program, "QX0000");
  ClosePrinter();
  EXPECT_EQ(TempDir::Read("first.txt"), "one\r\n");
  EXPECT_FALSE(fs::exists("later"));
}

}  // namespace
}  // namespace qx::report
