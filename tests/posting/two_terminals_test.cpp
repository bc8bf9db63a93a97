// Two terminals on one store, in one process: each terminal its own context
// and chain lock, switched in and out around the programs it runs. A posting
// session belongs to the store: a second terminal cannot set up, type into,
// run, close or relocate over it, and once the first terminal is gone the
// next one is offered to go on with it or to abort it, its figures intact.
#include <filesystem>

#include "browse/template_file.h"
#include "calendar/calendar.h"
#include "calendar/financial_year.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "frame/chain_lock.h"
#include "frame/printing.h"
#include "outside/qx0close/closing.h"
#include "posting/posting_session.h"
#include "posting/prepost_save.h"
#include "programs/qx0404/qx0404.h"
#include "programs/qx0405/qx0405.h"
#include "programs/qx0406/qx0406.h"
#include "programs/qx0502/qx0502.h"
#include "site/help_text.h"
#include "support/program_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
namespace f = inventory_f;
using keys::Down;
using keys::Enter;

constexpr CivilDate kFirstDay{2026, 1, 2};
constexpr int kToday = 40;       // Tuesday 10 February 2026
constexpr int kCurrentDay = 39;  // the current financial day, posted in every test

// A terminal: the context its next program starts with and its chain lock.
struct Terminal {
  ProgramContext ctx;
  ParkedChainLock lock;
};

class TwoTerminalsTest : public testkit::ProgramSite {
 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    printer_ = &InstallRecordingPrinter();
    Calendar() = {};
    WriteCalendar(Path("QXDFIN.001"), CalendarPlan{Day(1), Day(kCurrentDay), 'D'});
    PinSystemDate(DateOfDay(Day(kToday)));
    MakeInventory(3, [](Record& r, int i) {
      r.SetText(f::kCountUnit, "EA");
      r.SetSingle(f::kServingToCount, 1);
      r.SetText(f::kInterval, "D");
      if (i == 2) r.SetSingle(f::kTransInPost, 5);  // a same-day posting held in the records
    });
    {
      RecordFile misc = RecordFile::Open(Path("QXDMISC.001"), MiscLayout());
      Record r(MiscLayout());
      r.SetText(misc_f::kPostedFlag, "P");
      misc.Write(1, r);
    }
    for (const char* name : {"INVPST1", "INVPST2"}) {
      Template t;
      t.file_number = 1;
      const std::pair<const char*, int> cols[] = {{"*DESCRIPT.", 1}, {"END COUNT", 80}, {"TRANS IN", 81}};
      int c = 1, position = 6;
      for (const auto& [label, field] : cols) {
        BrowserColumn& b = t.columns[static_cast<std::size_t>(c++)];
        b.label = label;
        b.position = position;
        position += 12;
        SetColumnField(b, *InventoryLayout().Field(field));
      }
      RecordFile file = OpenTemplate(Path(std::string(name) + ".QXS"));
      WriteTemplate(file, t);
    }
    a_.ctx = b_.ctx = Ctx();
  }
  void TearDown() override {
    InstallPrinter(nullptr);
    PinSystemDate(std::nullopt);
    ProgramSite::TearDown();
  }

  static double Day(int n) { return DayOf(kFirstDay) + n - 1; }
  Record Item(int n) const { return RecordFile::OpenExistingReadOnly(Path("QXDINVT.001"), InventoryLayout()).Read(n); }
  // What a posting screen writes when a figure is typed.
  void TypeInto(int item, int field, float value) {
    RecordFile inv = RecordFile::Open(Path("QXDINVT.001"), InventoryLayout());
    Record r = inv.Read(item);
    r.SetSingle(field, value);
    inv.Write(item, r);
  }
  std::string Files() const {
    std::string all;
    for (const char* name : {"QXDINVT.001", "QXDINVT.$$$", "QXDINVT.$$S", "QXDFIN.001", "QXDPSES.001"})
      all += std::string(name) + "=" + testkit::TempDir::Read(Path(name)) + "\n";
    return all;
  }

  // Runs `program` at terminal t; the program it hands over to ("" when the
  // keys ran out). Keys pushed before go first; then each time the program
  // waits, the screen is kept in seen_ and the next of `ks` is given. The
  // terminal keeps the context handed on and its chain lock.
  std::string RunAt(Terminal& t, std::string_view program, const std::function<void()>& body,
                    std::vector<Key> ks) {
    ResumeChainLock(std::move(t.lock));
    Ctx() = t.ctx;
    ResetWindows();
    const std::size_t before = launcher_->launches().size();
    seen_.clear();
    con_->on_empty = [this, ks, next = std::size_t{0}](HeadlessConsole& con) mutable {
      seen_ += con.Dump() + "\n";
      if (next < ks.size()) con.PushKey(ks[next++]);
    };
    const std::string handed_to = testkit::RunUntilHandOver(program, body);
    con_->on_empty = nullptr;
    t.ctx = launcher_->launches().size() > before ? launcher_->last().context : Ctx();
    t.lock = ParkChainLock();
    return handed_to;
  }
  // The set-up for the current financial day, confirmed: the session is open.
  void SetUpYesterdayAt(Terminal& t) {
    con_->PushKey(Enter);
    con_->Type("0926");
    ASSERT_EQ(RunAt(t, "QX0404", qx0404::Main, {Enter}), "QX0502");
  }
  // A terminal killed: its chain ends, its context with it.
  static void Kill(Terminal& t) {
    t.lock = ParkedChainLock();
    t.ctx = {};
  }

  Terminal a_, b_;
  std::string seen_;  // the screen where the program first waited
  RecordingPrinter* printer_ = nullptr;
};

TEST_F(TwoTerminalsTest, ASecondTerminalCannotTouchAnOpenSessionOfTheStore) {
  SetUpYesterdayAt(a_);
  EXPECT_EQ(a_.ctx.PostingArgs[posting_arg::kRestore], "restore") << "the held figures went aside";
  EXPECT_EQ(Item(2).Single(f::kTransInPost), 0.0f);
  TypeInto(1, f::kEndingPost, 7);  // A's count
  const std::string files = Files();

  // B's set-up: told, and nothing of A's session changes (before, its
  // relocation put the held figures back over A's and moved them aside again).
  EXPECT_EQ(RunAt(b_, "QX0404", qx0404::Main, {Enter}), "QX0000");
  EXPECT_NE(seen_.find("A posting session for store 001 is open at another"), std::string::npos) << seen_;
  EXPECT_NE(seen_.find("posting date 02-09-26"), std::string::npos) << seen_;
  EXPECT_NE(seen_.find("Nothing has been changed here."), std::string::npos) << seen_;
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(b_.ctx.PostingArgs[posting_arg::kPostingDate], "");

  // B's posting screen, posting run (a session of its own for today), close-out
  // and closing: each told, nothing changed, nothing printed.
  ProgramContext own = b_.ctx;
  own.PostingArgs = a_.ctx.PostingArgs;
  own.PostingArgs[posting_arg::kPostingDate] = own.PostingArgs[posting_arg::kToday];
  own.PostingArgs[posting_arg::kRestore] = "N";
  own.ViaRoute = "VIA02QX0405";
  own.TemplateName = "INVPST2";
  own.CallerMode = 1;
  for (auto [program, body] : std::vector<std::pair<std::string, void (*)()>>{
           {"QX0502", qx0502::Main}, {"QX0405", qx0405::Main}, {"QX0406", qx0406::Main}, {"QX0close", qx0close::Main}}) {
    SCOPED_TRACE(program);
    b_.ctx = own;
    EXPECT_EQ(RunAt(b_, program, body, {Enter}), "QX0000");
    EXPECT_TRUE(seen_.find("is open at another") != std::string::npos) << seen_;
    EXPECT_EQ(Files(), files);
    // The session programs leave the menu nothing to go on with.
    EXPECT_EQ(b_.ctx.ViaRoute, program == "QX0406" || program == "QX0close" ? own.ViaRoute : "");
  }
  EXPECT_EQ(printer_->Output(), "");

  // A posts its own figures only; the held ones come back untouched.
  EXPECT_EQ(RunAt(a_, "QX0405", qx0405::Main, {Down, Enter}), "QX0int");
  EXPECT_EQ(Item(1).Single(f::kCurDay + f::kEnding), 7.0f);
  EXPECT_EQ(Item(2).Single(f::kCurDay + f::kTransIn), 0.0f) << "held figures are no transfers of the 9th";
  EXPECT_EQ(Item(2).Single(f::kTransInPost), 5.0f);
  EXPECT_EQ(PrePostSaveCount(), 0);
  EXPECT_FALSE(fs::exists(Path("QXDPSES.001")));

  // The session over, B sets up.
  b_.ctx.ViaRoute.clear();
  con_->PushKey(Enter);
  con_->Type("0926");
  EXPECT_EQ(RunAt(b_, "QX0404", qx0404::Main, {Enter}), "QX0502");
}

TEST_F(TwoTerminalsTest, ALeftSessionIsOfferedAndGoesOnWithItsFigures) {
  SetUpYesterdayAt(a_);
  TypeInto(1, f::kEndingPost, 7);
  const ProgramContext session = a_.ctx;
  Kill(a_);

  // B's set-up offers it: store and date shown; Continue starts the run on it.
  EXPECT_EQ(RunAt(b_, "QX0404", qx0404::Main, {Enter}), "QX0405");
  EXPECT_NE(seen_.find("A posting session for store 001 was left unfinished:"), std::string::npos) << seen_;
  EXPECT_NE(seen_.find("posting date 02-09-26, opened at"), std::string::npos) << seen_;
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(b_.ctx.PostingArgs[i], session.PostingArgs[i]) << i;
  EXPECT_EQ(b_.ctx.PostingStore, "001");
  EXPECT_EQ(Item(1).Single(f::kEndingPost), 7.0f) << "figures intact";

  // The run is B's now; a third terminal is told.
  Terminal c;
  c.ctx = b_.ctx;
  c.ctx.PostingArgs = {};
  EXPECT_EQ(RunAt(c, "QX0404", qx0404::Main, {Enter}), "QX0000");
  EXPECT_NE(seen_.find("is open at another"), std::string::npos) << seen_;
  EXPECT_EQ(RunAt(b_, "QX0405", qx0405::Main, {Down, Enter}), "QX0int");
  EXPECT_EQ(Item(1).Single(f::kCurDay + f::kEnding), 7.0f);
  EXPECT_EQ(Item(2).Single(f::kTransInPost), 5.0f) << "the held figures back";
  EXPECT_FALSE(fs::exists(Path("QXDPSES.001")));
}

TEST_F(TwoTerminalsTest, ALeftSessionIsAbortedOnlyAfterTheQuestionOrLeftForLater) {
  SetUpYesterdayAt(a_);
  TypeInto(1, f::kEndingPost, 7);
  Kill(a_);

  // Return: nothing changes, the offer comes again at the next terminal.
  // The help key there tells of the store's session.
  testkit::TempDir::Write(Path("QXHELP.TXT"), std::string(DefaultHelpText()));
  b_.ctx.HelpKey = KeyText(keys::F2);
  const std::string files = Files();
  EXPECT_EQ(RunAt(b_, "QX0406", qx0406::Main, {keys::F2, keys::Esc, keys::F1}), "QX0000");
  EXPECT_NE(seen_.find("Inventory posting: the store's posting session"), std::string::npos) << seen_;
  EXPECT_EQ(Files(), files);
  EXPECT_TRUE(FileLock::TryTake(PostingLockPath("001")).has_value()) << "left for later, not held";

  // Abort: No to the question (Enter) offers again; Y aborts in the run.
  EXPECT_EQ(RunAt(b_, "QX0406", qx0406::Main, {Down, Enter, Enter, Down, Enter, 'Y'}), "QX0405");
  EXPECT_EQ(Files(), files);
  EXPECT_EQ(b_.ctx.Operation, "ABORT SESSION");
  EXPECT_EQ(RunAt(b_, "QX0405", qx0405::Main, {}), "QX0000");
  EXPECT_EQ(Item(1).Single(f::kEndingPost), NOT_ENTERED);
  EXPECT_EQ(Item(1).Single(f::kCurDay + f::kEnding), 0.0f) << "nothing posted";
  EXPECT_EQ(Item(2).Single(f::kTransInPost), 5.0f) << "the held figures back";
  EXPECT_FALSE(fs::exists(Path("QXDPSES.001")));
  EXPECT_EQ(printer_->Output(), "");
}

TEST_F(TwoTerminalsTest, ASetUpLeftAtItsDateLeavesNoSession) {
  con_->PushKey(keys::F1);
  EXPECT_EQ(RunAt(a_, "QX0404", qx0404::Main, {}), "QX0000");
  EXPECT_FALSE(fs::exists(Path("QXDPSES.001")));
  EXPECT_TRUE(FileLock::TryTake(PostingLockPath("001")).has_value());
  // While it waits at its date, it holds the store: B is told.
  EXPECT_EQ(RunAt(a_, "QX0404", qx0404::Main, {}), "");
  EXPECT_EQ(RunAt(b_, "QX0404", qx0404::Main, {Enter}), "QX0000");
  EXPECT_NE(seen_.find("posting date not chosen yet"), std::string::npos) << seen_;
}

// The save file is the site's one: it may hold another store's figures held
// aside for that store's session, which a relocation here must not put back.
TEST_F(TwoTerminalsTest, ARelocationLeavesAnotherStoresOpenSessionsFiguresAside) {
  fs::copy_file(Path("QXDINVT.001"), Path("QXDINVT.002"));
  b_.ctx.StoreNumber = "002";
  {
    RecordFile misc = RecordFile::Open(Path("QXDMISC.002"), MiscLayout());
    Record r(MiscLayout());
    r.SetText(misc_f::kPostedFlag, "P");
    misc.Write(1, r);
  }
  WriteCalendar(Path("QXDFIN.002"), CalendarPlan{Day(1), Day(kCurrentDay), 'D'});
  con_->PushKey(Enter);
  con_->Type("0926");
  ASSERT_EQ(RunAt(b_, "QX0404", qx0404::Main, {Enter}), "QX0502");
  ASSERT_EQ(PrePostSaveStore(), "002");
  const std::string save = testkit::TempDir::Read(PrePostSavePath());
  Kill(b_);  // left open

  con_->PushKey(Enter);
  con_->Type("0926");
  EXPECT_EQ(RunAt(a_, "QX0404", qx0404::Main, {Enter, Enter}), "QX0000");
  EXPECT_NE(seen_.find("holds the held figures of store 002"), std::string::npos) << seen_;
  EXPECT_EQ(testkit::TempDir::Read(PrePostSavePath()), save);
  EXPECT_EQ(Item(2).Single(f::kTransInPost), 5.0f) << "store 001's held figures where they were";
  EXPECT_FALSE(fs::exists(Path("QXDPSES.001")));
}

}  // namespace
}  // namespace qx
