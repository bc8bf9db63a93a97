// The store's posting session: its file, what a terminal finds (none, its
// own, another terminal's, one left open), and the chain's part in it.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "datafiles/update_unit.h"

#include "frame/chain_lock.h"
#include "posting/posting_session.h"
#include "support/program_site.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

class PostingSessionTest : public testkit::ProgramSite {
 protected:
  // A session of store 001 for posting date `date` (0: not chosen yet).
  static StoreSession Session(long date, std::string via = "VIA02QX0405") {
    StoreSession s;
    s.store = "001";
    s.fields.PostingStore = "001";
    s.fields.PostingArgs[0] = std::string(1, CHECK_MARK) + " \\\n";
    if (date) s.fields.PostingArgs[posting_arg::kPostingDate] = " " + std::to_string(date);
    s.fields.PostingArgs[posting_arg::kToday] = " 740002";
    s.fields.ViaRoute = via;
    s.fields.TemplateName = "INVPST2";
    s.since = 1766400000;
    s.terminal = "/dev/pts/3";
    return s;
  }
  void WriteSession(const StoreSession& s) { testkit::TempDir::Write(Path("QXDPSES.001"), StoreSessionText(s)); }
  bool FreeForOthers() const { return FileLock::TryTake(Path("QXDPLCK.001")).has_value(); }
};

TEST_F(PostingSessionTest, TheFileReadsBackWholeAndAnythingElseIsNoSession) {
  const StoreSession s = Session(740000);
  const std::string text = StoreSessionText(s);
  const auto back = ParseStoreSession(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(StoreSessionText(*back), text);
  EXPECT_EQ(back->fields.PostingArgs[0], s.fields.PostingArgs[0]);
  EXPECT_EQ(back->terminal, "/dev/pts/3");
  EXPECT_EQ(back->since, s.since);
  EXPECT_DOUBLE_EQ(back->PostingDate(), 740000);

  const auto without = [&](const std::string& line) {
    std::string t = text;
    t.erase(t.find(line), line.size());
    return t;
  };
  // A moment no clock gives is no moment of a set-up.
  const auto since = [&](const std::string& value) {
    std::string t = text;
    t.replace(t.find("Since=1766400000"), 16, "Since=" + value);
    return t;
  };
  for (const std::string& bad : std::vector<std::string>{std::string(), text.substr(0, text.size() - 4), without("QXPOSTING 1\n"),
                                 without("PostingStore=001\n"), text + "x", std::string("QXPOSTING 1\nColour=1\nEnd\n"),
                                 without("End\n") + "Since=soon\nEnd\n",
                                 since("99999999999999999999"), since("-5"), since("1.5")}) {
    EXPECT_FALSE(ParseStoreSession(bad)) << bad;
  }
}

TEST_F(PostingSessionTest, ASessionIsOpenOnceItsDateIsChosenAndItsSetUpIsOnDisk) {
  EXPECT_TRUE(Session(740000).IsOpen());
  EXPECT_FALSE(Session(0).IsOpen()) << "a set-up still choosing its date";
  EXPECT_FALSE(Session(740000, "VIA02QX0404").IsOpen()) << "a relocation that never reached the disk";
}

TEST_F(PostingSessionTest, WhatATerminalFinds) {
  // Nothing: the lock is this chain's now, the next check finds it here.
  SessionCheck c = CheckStoreSession("001");
  EXPECT_EQ(c.state, SessionState::kNone);
  EXPECT_FALSE(FreeForOthers());
  EXPECT_EQ(CheckStoreSession("001").state, SessionState::kHere);
  DropChainLock();

  // A set-up that ended before its date was chosen is no session.
  WriteSession(Session(0));
  EXPECT_EQ(CheckStoreSession("001").state, SessionState::kNone);
  DropChainLock();

  // An open session nobody runs: left; held by another terminal: elsewhere,
  // at once and with what its file says.
  WriteSession(Session(740000));
  c = CheckStoreSession("001");
  EXPECT_EQ(c.state, SessionState::kLeft);
  ASSERT_TRUE(c.session);
  EXPECT_EQ(c.session->terminal, "/dev/pts/3");
  ParkedChainLock other = ParkChainLock();
  const auto start = std::chrono::steady_clock::now();
  c = CheckStoreSession("001");
  EXPECT_EQ(c.state, SessionState::kElsewhere);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(ChainLockPath(), "");

  // A holder without a session (a close-out for a moment) is waited for.
  fs::remove(Path("QXDPSES.001"));
  std::thread ends([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ParkedChainLock gone = std::move(other);
  });
  EXPECT_EQ(CheckStoreSession("001").state, SessionState::kNone);
  ends.join();
}

TEST_F(PostingSessionTest, OnlyTheChainHoldingTheStoreWritesItsSession) {
  ProgramContext& ctx = Ctx();
  ctx.PostingArgs[posting_arg::kPostingDate] = " 740000";
  ctx.ViaRoute = "VIA02QX0405";
  SavePostingSession();
  EXPECT_FALSE(fs::exists(Path("QXDPSES.001"))) << "no lock, no file";

  ASSERT_EQ(CheckStoreSession("001").state, SessionState::kNone);
  BeginPostingSession("001");
  const auto begun = ReadStoreSession("001");
  ASSERT_TRUE(begun);
  EXPECT_FALSE(begun->IsOpen());
  SavePostingSession();
  const auto saved = ReadStoreSession("001");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->IsOpen());
  EXPECT_EQ(saved->since, begun->since) << "opened when its set-up began";
  EXPECT_TRUE(SameSession(ctx, *saved));

  // Left by this terminal: the open session stays for the next one.
  LeavePostingSession();
  EXPECT_TRUE(FreeForOthers());
  EXPECT_TRUE(fs::exists(Path("QXDPSES.001")));
  // One not yet open is removed when left; one ended is removed.
  ASSERT_EQ(CheckStoreSession("001").state, SessionState::kLeft);
  BeginPostingSession("001");
  LeavePostingSession();
  EXPECT_FALSE(fs::exists(Path("QXDPSES.001")));
  ASSERT_EQ(CheckStoreSession("001").state, SessionState::kNone);
  SavePostingSession();
  EndPostingSession();
  EXPECT_FALSE(fs::exists(Path("QXDPSES.001")));
  EXPECT_TRUE(FreeForOthers());
}

// A store's session file belongs to that store: one of another store (copied
// along with its files to set a new store up) is no session of this one, so
// it is neither offered here nor taken up on the other store's figures
// under this store's lock.
TEST_F(PostingSessionTest, ASessionFileOfAnotherStoreIsNoSessionOfThisOne) {
  testkit::TempDir::Write(Path("QXDPSES.002"), StoreSessionText(Session(740000)));
  EXPECT_FALSE(ReadStoreSession("002"));
  const SessionCheck c = CheckStoreSession("002");
  EXPECT_EQ(c.state, SessionState::kNone);
  EXPECT_FALSE(c.session);
  DropChainLock();
  WriteSession(Session(740000));
  EXPECT_TRUE(ReadStoreSession("001"));
}

// The real disk, dying as a kill would right after it has renamed the store's
// session file into place: the unit's journal is left, the files as far as
// the commit got.
class DiesAfterTheSessionFile : public PosixDisk {
 public:
  void Rename(const std::string& from, const std::string& to) override {
    PosixDisk::Rename(from, to);
    if (fs::path(to).filename() == "QXDPSES.001") _exit(0);
  }
};

// A set-up killed in the middle of its relocation's commit, the open session
// already on disk: a terminal that checks the store (a menu job, a program
// started before the kill) reads the session as the rollback leaves it,
// still at its set-up, never as an open session whose held figures would be
// put back into the records by the rollback and posted by "Continue".
TEST_F(PostingSessionTest, ASessionWrittenByAnUpdateCutShortIsReadAsTheRollbackLeavesIt) {
  WriteSession(Session(740000, "VIA02QX0404"));
  testkit::TempDir::Write(Path("QXDINVT.$$$"), "");
  const pid_t pid = fork();
  if (pid == 0) {
    auto* disk = new DiesAfterTheSessionFile;
    auto* unit = new UpdateUnit(Ctx().DataPath, *disk);
    unit->Replace(Path("QXDINVT.$$$"), "the held figures");
    unit->Replace(Path("QXDPSES.001"), StoreSessionText(Session(740000)));
    unit->Commit();
    _exit(1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the commit did not get as far as the session";
  ASSERT_TRUE(ReadStoreSession("001") && ReadStoreSession("001")->IsOpen());

  const SessionCheck c = CheckStoreSession("001");
  EXPECT_EQ(c.state, SessionState::kNone);
  ASSERT_TRUE(c.session);
  EXPECT_FALSE(c.session->IsOpen());
  EXPECT_EQ(testkit::TempDir::Read(Path("QXDINVT.$$$")), "") << "rolled back";
}

}  // namespace
}  // namespace qx
