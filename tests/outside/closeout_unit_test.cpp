// The close-out stand-in: a calendar it cannot trust is refused before
// anything moves, and a closing is one update unit, so a failure or a kill
// in the middle leaves every file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include "calendar/calendar.h"
#include "calendar/closings.h"
#include "calendar/financial_year.h"
#include "frame/frame.h"
#include "frame/run_program.h"
#include "support/test_launcher.h"
#include "datafiles/layouts.h"
#include "datafiles/update_disk.h"
#include "datafiles/update_unit.h"
#include "demo_site.h"
#include "outside/qx0close/closing.h"
#include "platform/headless.h"
#include "platform/qxerror.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using testkit::TempDir;

class CloseOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(site_.error(), "");
    calendar_ = site_.data() + "QXDFIN.001";
    inventory_ = site_.data() + "QXDINVT.001";
    // The demo site's current day is 10 June 2026; two days later the day is due.
    PinSystemDate(CivilDate{2026, 6, 12});
    // Recovery notes itself in the error log of the current directory.
    std::filesystem::current_path(site_.settings().dir);
  }
  void TearDown() override {
    PinSystemDate(std::nullopt);
    std::filesystem::current_path(old_cwd_);
  }

  struct Files {
    std::string calendar, inventory;
    bool operator==(const Files&) const = default;
  };
  Files Now() const { return {TempDir::Read(calendar_), TempDir::Read(inventory_)}; }

  const std::filesystem::path old_cwd_ = std::filesystem::current_path();
  DemoSite site_;
  std::string calendar_, inventory_;
};

TEST_F(CloseOutTest, ACalendarItCannotTrustIsRefusedAndNothingMoves) {
  const std::string sound = TempDir::Read(calendar_);
  const int rec = CalendarLayout().record_length();
  std::string random(static_cast<std::size_t>(450 * rec), ' ');
  std::mt19937 gen(7);
  for (char& c : random) c = static_cast<char>(gen());
  // The same calendar with record n's day-status code set to `code`.
  const auto with_code = [&](int n, char code) {
    std::string s = sound;
    const auto at = static_cast<std::size_t>((n - 1) * rec);
    Record r(CalendarLayout(), s.substr(at, static_cast<std::size_t>(rec)));
    r.SetText(calendar_f::kStatus, std::string(1, code));
    s.replace(at, static_cast<std::size_t>(rec), r.bytes());
    return s;
  };
  struct Case {
    const char* name;
    std::optional<std::string> calendar;  // nullopt: no file
    const char* fault;                    // shown under the failure box
  };
  const Case cases[] = {
      {"missing", std::nullopt, "QXDFIN.001: missing"},
      {"empty", "", "QXDFIN.001: 0 records"},
      {"random", random, "QXDFIN.001"},
      // Cut before the current day (record 160): no day coded A.
      {"truncated", sound.substr(0, static_cast<std::size_t>(100 * rec)), "QXDFIN.001"},
      {"two current days", with_code(170, 'A'), "QXDFIN.001"},
      {"no year end", with_code(364, 'F'), "no record coded M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(calendar_);
    if (c.calendar) TempDir::Write(calendar_, *c.calendar);
    const Files before = Now();
    HeadlessConsole& con = InstallHeadless();
    con.PushKey('x');
    TestLauncher launcher;
    Ctx() = site_.Context();
    EXPECT_THROW(qx0close::Main(), HandOver);
    EXPECT_EQ(launcher.last().program, "QX0000");
    const std::string screen = con.Dump();
    EXPECT_NE(screen.find("Financial Periods Table not correct for store 001."), std::string::npos) << screen;
    EXPECT_NE(con.Text(17).find(c.fault), std::string::npos) << screen;
    EXPECT_EQ(screen.find("No close-out needs to occur"), std::string::npos);
    EXPECT_EQ(con.tones().size(), 3u);
    EXPECT_TRUE(Now() == before);
    EXPECT_FALSE(std::filesystem::exists(site_.data() + kJournalName));
  }
}

// An inventory that cannot be rolled whole is refused like a damaged file
// anywhere: the error screen with the reason, a line in the error log, the
// menu; the calendar stays where it was and no inventory file is made.
TEST_F(CloseOutTest, AnInventoryItCannotRollIsRefusedAndTheCalendarStays) {
  const std::string sound = TempDir::Read(inventory_);
  const auto rec = static_cast<std::size_t>(InventoryLayout().record_length());
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", [] {}, "The inventory file QXDINVT.001 is missing: the day is not closed."},
      {"a directory", [&] { std::filesystem::create_directories(inventory_); },
       "The inventory file QXDINVT.001 is not a data file: the day is not closed."},
      {"cut in its last record", [&] { TempDir::Write(inventory_, sound.substr(0, sound.size() - rec / 2)); },
       "The inventory file QXDINVT.001 is cut short: the day is not closed."},
      {"cut before its first record", [&] { TempDir::Write(inventory_, sound.substr(0, rec - 1)); },
       "The inventory file QXDINVT.001 holds no item: the day is not closed."},
      {"empty", [&] { TempDir::Write(inventory_, ""); },
       "The inventory file QXDINVT.001 holds no item: the day is not closed."},
  };
  const std::string log = site_.settings().dir + "QXDELOG";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(inventory_);
    std::filesystem::remove(log);
    c.make();
    const std::string calendar = TempDir::Read(calendar_);
    const bool existed = std::filesystem::exists(inventory_);
    const std::string inventory = TempDir::Read(inventory_);
    HeadlessConsole& con = InstallHeadless();
    std::string screen;
    con.on_empty = [&](HeadlessConsole& h) {
      screen = h.Dump();
      h.PushKey(keys::Enter);
      h.on_empty = nullptr;
    };
    TestLauncher launcher;
    Ctx() = site_.Context();
    EXPECT_THROW(RunInFrame("QX0close", qx0close::Main), HandOver);
    EXPECT_EQ(launcher.last().program, "QX0000");
    EXPECT_NE(screen.find("PROG. QX0close ERROR #"), std::string::npos) << screen;
    EXPECT_NE(screen.find(c.reason), std::string::npos) << screen;
    EXPECT_EQ(screen.find("is closed"), std::string::npos) << screen;
    EXPECT_NE(TempDir::Read(log).find("PROG QX0close  ERROR"), std::string::npos) << TempDir::Read(log);
    EXPECT_EQ(TempDir::Read(calendar_), calendar);
    EXPECT_EQ(std::filesystem::exists(inventory_), existed);
    EXPECT_EQ(TempDir::Read(inventory_), inventory);
    EXPECT_FALSE(std::filesystem::exists(site_.data() + kJournalName));
  }
}

// The real disk, with every change from the n-th record write on failing:
// once (a full disk: the unit rolls itself back) or for good (a kill: the
// process is gone and the next program's recovery rolls back). The unit
// holds nothing back on it: each record goes to its file as it is written.
class BrokenDisk : public PosixDisk {
 public:
  BrokenDisk(int fail_at, bool kill) : fail_at_(fail_at), kill_(kill) {}
  int record_writes() const { return writes_; }

  long long HoldLimit() const override { return 1; }
  void Write(const std::string& p, long long at, std::string_view b) override {
    Alive();
    if (std::filesystem::path(p).filename() != kJournalName && ++writes_ == fail_at_) {
      dead_ = kill_;
      throw QxError(err::DiskFull, __LINE__, "disk full");
    }
    PosixDisk::Write(p, at, b);
  }
  void Truncate(const std::string& p, long long n) override { Alive(), PosixDisk::Truncate(p, n); }
  void Sync(const std::string& p) override { Alive(), PosixDisk::Sync(p); }
  void SyncDir(const std::string& d) override { Alive(), PosixDisk::SyncDir(d); }
  void Rename(const std::string& a, const std::string& b) override { Alive(), PosixDisk::Rename(a, b); }
  void Remove(const std::string& p) override { Alive(), PosixDisk::Remove(p); }

 private:
  void Alive() const {
    if (dead_) throw QxError(err::DeviceIoError, __LINE__, "gone");
  }
  int fail_at_, writes_ = 0;
  bool kill_, dead_ = false;
};

TEST_F(CloseOutTest, AClosingCutShortLeavesEveryFileAsItWas) {
  {
    // Figures of the day on every item, so that each one rolls (a record
    // the unit would write unchanged does not reach the disk).
    RecordFile inv = RecordFile::Open(inventory_, InventoryLayout());
    for (int n = 1; n <= inv.RecordCount(); ++n) {
      Record r = inv.Read(n);
      r.SetSingle(inventory_f::kCurDay + inventory_f::kEnding, 12);
      r.SetSingle(inventory_f::kCurDay + inventory_f::kReceived, 3);
      inv.Write(n, r);
    }
  }
  const Files before = Now();
  const Closings due = DueClosings(calendar_, DayOf(SystemDate()));
  ASSERT_TRUE(due.day);

  // A whole closing, to count its record writes and see what it changes.
  int writes = 0;
  {
    BrokenDisk disk(0, false);
    UpdateUnit unit(site_.data(), disk);
    EXPECT_EQ(CloseDay(unit, calendar_, inventory_, due), DAYNUM(2026, 6, 11));
    unit.Commit();
    writes = disk.record_writes();
  }
  const Files after = Now();
  ASSERT_TRUE(after.calendar != before.calendar);
  ASSERT_TRUE(after.inventory != before.inventory);
  ASSERT_GT(writes, 79);  // every item, then the calendar's codes

  for (bool kill : {false, true}) {
    for (int at : {1, 2, 40, 79, 80, writes}) {
      SCOPED_TRACE((kill ? "killed at write " : "failed at write ") + std::to_string(at));
      TempDir::Write(calendar_, before.calendar);
      TempDir::Write(inventory_, before.inventory);
      {
        BrokenDisk disk(at, kill);
        UpdateUnit unit(site_.data(), disk);
        EXPECT_THROW(CloseDay(unit, calendar_, inventory_, due), QxError);
      }
      // A killed unit is rolled back by the next program that starts.
      EXPECT_EQ(RecoverUpdates(site_.data(), "QX0close"), kill);
      EXPECT_TRUE(Now() == before);
      EXPECT_FALSE(std::filesystem::exists(site_.data() + kJournalName));
    }
  }
}

}  // namespace
}  // namespace qx
