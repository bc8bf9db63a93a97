// The real QX0405 killed at random moments while it posts 5 000 items: once
// the unfinished update is rolled back (as the next program start does),
// either every record is posted and its reports are kept for printing, or
// none is and the session can post again.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "frame/context.h"
#include "frame/context_file.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "platform/key.h"
#include "support/terminal_site.h"
#include "support/pty_session.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using namespace inventory_f;
constexpr int kItems = 5000;

// A site of the real QX0405 and QX0int with the probe as the menu.
void MakeSite(const fs::path& data, const fs::path& prog) {
  const fs::path bin(QX_BIN_DIR);
  fs::create_directories(data);
  fs::create_directories(prog);
  for (const char* p : {"QX0405", "QX0int"}) fs::create_symlink(bin / p, prog / p);
  fs::create_symlink(QX_PROBE, prog / "QX0000");
}

// A session in the middle of the week, on its way to the posting run.
ProgramContext SessionContext(const fs::path& data, const fs::path& prog) {
  ProgramContext ctx = testkit::MenuHandOver(data, prog);
  ctx.ReturnProgram = "QX0000";
  ctx.ViaRoute = "VIA02QX0405";
  ctx.Operation = "SHOW";  // what the probe standing in for the menu does, if it is reached
  const std::string mark(1, CHECK_MARK), row = " " + mark + mark + " " + mark + " ";
  ctx.PostingArgs = {row, "      ", " " + mark + "    ", row, row, row, " 740002", " 740000", "N", "D"};
  return ctx;
}

TEST(Qx0405Killed, APostingIsWholeOrNotThereAfterEveryKill) {
  const fs::path bin(QX_BIN_DIR);
  for (const char* p : {"QX0405", "QX0int"})
    if (!fs::exists(bin / p)) GTEST_SKIP() << p << " not built";
  const testkit::TempDir tmp;
  // The rollbacks are noted in QXDELOG of the working directory: the site's.
  struct InDir {
    fs::path old = fs::current_path();
    explicit InDir(const fs::path& d) { fs::current_path(d); }
    ~InDir() { fs::current_path(old); }
  } in_site(tmp.path());
  const fs::path data = tmp.path() / "data", prog = tmp.path() / "prog";
  MakeSite(data, prog);

  // Two files: every item counted (the posting replaces the file whole), and
  // one item in ten (the posting writes those records one by one).
  const std::string inv_path = (data / "QXDINVT.001").string();
  const auto counted = [](int variant, int i) { return variant == 0 || i % 10 == 0; };
  for (int variant : {0, 1}) {
    RecordFile inv = RecordFile::Open(inv_path + ".orig" + std::to_string(variant), InventoryLayout());
    for (int i = 1; i <= kItems; ++i) {
      Record r(InventoryLayout());
      r.SetText(kDescription, "ITEM " + std::to_string(i));
      r.SetSingle(kEndingPost, counted(variant, i) ? static_cast<float>(1 + i % 37) : NOT_ENTERED);
      r.SetSingle(kTransInPost, counted(variant, i) ? 2 : 0);
      inv.Write(i, r);
    }
  }
  const ProgramContext ctx = SessionContext(data, prog);
  const std::string context = (tmp.path() / "context").string();

  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> delay_ms(0, 120);
  int posted = 0, untouched = 0;
  for (int round = 0; round < 12; ++round) {
    const int variant = round % 2;
    fs::copy_file(inv_path + ".orig" + std::to_string(variant), inv_path, fs::copy_options::overwrite_existing);
    fs::remove(data / "QXDPOSTR.001");
    WriteContextFile(context, ctx, nullptr);
    {
      testkit::PtySession run((prog / "QX0405").string(), tmp.path().string(), {"QX_CONTEXT=" + context});
      ASSERT_TRUE(run.WaitFor("Post to Inventory", 30)) << run.output();
      run.Send("\x1b[B\r");  // Down, Enter: "Post to Inventory"
      run.Pump(delay_ms(random));
      run.Kill();
    }
    RecoverUpdates(ctx.DataPath);
    RecordFile inv = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout());
    ASSERT_EQ(inv.FileSize(), static_cast<long long>(kItems) * 380);
    int entered = 0, applied = 0;
    for (int i = 1; i <= kItems; ++i) {
      if (!counted(variant, i)) continue;
      const Record r = inv.Read(i);
      const bool done = r.Single(kEndingPost) == NOT_ENTERED;
      ++entered;
      applied += done;
      EXPECT_EQ(r.Single(kCurDay + kEnding), done ? static_cast<float>(1 + i % 37) : 0.0f) << i;
    }
    ASSERT_TRUE(applied == 0 || applied == entered) << applied << " of " << entered << " posted";
    if (applied > 0) {
      ++posted;
      // The reports are kept until printed.
      EXPECT_TRUE(fs::exists(data / "QXDPOSTR.001") ||
                  testkit::TempDir::Read((tmp.path() / "QXPRINT.TXT").string()).find("***End of Report***") !=
                      std::string::npos);
    } else {
      ++untouched;
    }
  }
  EXPECT_EQ(posted + untouched, 12);
}

// Killed at the printer-not-ready screen, after the posting became durable:
// the context it left makes the next visit print the reports and finish,
// without its menu and without posting again.
TEST(Qx0405Killed, AfterItsPostingTheNextVisitPrintsAndFinishes) {
  const fs::path bin(QX_BIN_DIR);
  for (const char* p : {"QX0405", "QX0int"})
    if (!fs::exists(bin / p)) GTEST_SKIP() << p << " not built";
  const testkit::TempDir tmp;
  const fs::path data = tmp.path() / "data", prog = tmp.path() / "prog";
  MakeSite(data, prog);
  const std::string inv_path = (data / "QXDINVT.001").string();
  {
    RecordFile inv = RecordFile::Open(inv_path, InventoryLayout());
    Record r(InventoryLayout());
    r.SetText(kDescription, "MILK");
    r.SetSingle(kEndingPost, 4);
    r.SetSingle(kTransInPost, 2);
    inv.Write(1, r);
  }
  ProgramContext ctx = SessionContext(data, prog);
  ctx.PrinterDest = (tmp.path() / "spool" / "QXPRINT.TXT").string();  // no such directory yet
  const std::string context = (tmp.path() / "context").string();
  WriteContextFile(context, ctx, nullptr);
  {
    testkit::PtySession run((prog / "QX0405").string(), tmp.path().string(), {"QX_CONTEXT=" + context});
    ASSERT_TRUE(run.WaitFor("Post to Inventory", 30)) << run.output();
    run.Send("\x1b[B\r");  // Down, Enter: "Post to Inventory"
    ASSERT_TRUE(run.WaitFor("N O T   R E A D Y", 30)) << run.output();
    run.Kill();
  }
  ASSERT_TRUE(fs::exists(data / "QXDPOSTR.001"));
  fs::create_directories(tmp.path() / "spool");
  {
    testkit::PtySession again((prog / "QX0405").string(), tmp.path().string(), {"QX_CONTEXT=" + context});
    EXPECT_EQ(again.Wait(30), 0) << again.output();
    EXPECT_EQ(again.output().find("Post to Inventory"), std::string::npos) << again.output();
  }
  EXPECT_FALSE(fs::exists(data / "QXDPOSTR.001"));
  EXPECT_NE(testkit::TempDir::Read(ctx.PrinterDest).find("   1     MILK                      4.00       2.00"),
            std::string::npos);
  const Record milk = RecordFile::OpenExistingReadOnly(inv_path, InventoryLayout()).Read(1);
  EXPECT_EQ(milk.Single(kCurDay + kTransIn), 2.0f) << "posted once";
  EXPECT_EQ(milk.Single(kEndingPost), NOT_ENTERED);
}

}  // namespace
}  // namespace qx
