#include "datafiles/update_unit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "datafiles/update_journal.h"
#include "platform/qxerror.h"
#include "support/eager_disk.h"
#include "support/error_of.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::EagerDisk;
using testkit::ErrorOf;
using testkit::TempDir;

constexpr int kLen = 8;

// A data directory with a record file of three records and a text log.
class UpdateUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TempDir::Write(Data(), "AAAAAAAABBBBBBBBCCCCCCCC");
    TempDir::Write(Log(), "line 1\r\n");
  }
  std::string Data() const { return dir_ / "QXDTEST.001"; }
  std::string Log() const { return dir_ / "QXDLOG.001"; }
  std::string Dir() const { return dir_.path().string(); }
  bool JournalLeft() const { return fs::exists(dir_.path() / kJournalName); }

  TempDir dir_;
};

TEST_F(UpdateUnitTest, CommitKeepsEveryChangeAndReadsSeeThemBefore) {
  TempDir::Write(dir_ / "SAVE", "old save");
  TempDir::Write(dir_ / "P0011224.p01", "order");
  {
    RecordFile f = RecordFile::Open(Data(), kLen);
    UpdateUnit unit(Dir());
    unit.Write(f, 2, "bbbbbbbb");
    unit.Write(f, 4, "dddddddd");  // appends
    EXPECT_EQ(f.ReadBytes(2), "bbbbbbbb");
    EXPECT_EQ(f.RecordCount(), 4);
    unit.Append(Log(), "line 2\r\n");
    unit.Append(dir_ / "NEWLOG", "first\r\n");  // made by the unit
    unit.Replace(dir_ / "SAVE", "new save");
    unit.Remove(dir_ / "P0011224.p01");
    // Everything happens at the commit; until then the files are as they were.
    EXPECT_EQ(TempDir::Read(Data()), "AAAAAAAABBBBBBBBCCCCCCCC");
    EXPECT_EQ(TempDir::Read(Log()), "line 1\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "NEWLOG"));
    EXPECT_EQ(TempDir::Read(dir_ / "SAVE"), "old save");
    EXPECT_TRUE(fs::exists(dir_ / "P0011224.p01"));
    EXPECT_FALSE(JournalLeft());
    unit.Commit();
    EXPECT_EQ(ErrorOf([&] { unit.Write(f, 1, "x"); }), err::IllegalFunctionCall);
  }
  EXPECT_EQ(TempDir::Read(Data()), "AAAAAAAAbbbbbbbbCCCCCCCCdddddddd");
  EXPECT_EQ(TempDir::Read(Log()), "line 1\r\nline 2\r\n");
  EXPECT_EQ(TempDir::Read(dir_ / "NEWLOG"), "first\r\n");
  EXPECT_EQ(TempDir::Read(dir_ / "SAVE"), "new save");
  EXPECT_FALSE(fs::exists(dir_ / "P0011224.p01"));
  EXPECT_FALSE(fs::exists(dir_ / "SAVE.qxnew"));
  EXPECT_FALSE(JournalLeft());
}

TEST_F(UpdateUnitTest, AUnitLeftWithoutCommitIsRolledBack) {
  TempDir::Write(dir_ / "SAVE", "old save");
  try {
    RecordFile f = RecordFile::Open(Data(), kLen);
    UpdateUnit unit(Dir() + "/");
    unit.Write(f, 1, "aaaaaaaa");
    unit.Write(f, 6, "ffffffff");  // past the end: blank records between
    unit.Append(Log(), "line 2\r\n");
    unit.Append(dir_ / "NEWLOG", "first\r\n");
    unit.Replace(dir_ / "SAVE", "new save");
    throw QxError(err::DiskFull, 1);
  } catch (const QxError&) {
  }
  EXPECT_EQ(TempDir::Read(Data()), "AAAAAAAABBBBBBBBCCCCCCCC");
  EXPECT_EQ(TempDir::Read(Log()), "line 1\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "NEWLOG"));
  EXPECT_EQ(TempDir::Read(dir_ / "SAVE"), "old save");
  EXPECT_FALSE(JournalLeft());
}

// The data files are shared by the users of a site: a file replaced at the
// commit keeps the permissions it had.
TEST_F(UpdateUnitTest, AReplacedFileKeepsItsPermissions) {
  TempDir::Write(dir_ / "QXDINVT.001", "old inventory");
  fs::permissions(dir_ / "QXDINVT.001", fs::perms(0660));
  {
    UpdateUnit unit(Dir());
    unit.Replace(dir_ / "QXDINVT.001", "new inventory");
    unit.Commit();
  }
  EXPECT_EQ(TempDir::Read(dir_ / "QXDINVT.001"), "new inventory");
  EXPECT_EQ(fs::status(dir_ / "QXDINVT.001").permissions() & fs::perms::all, fs::perms(0660));
}

TEST_F(UpdateUnitTest, APartialLastRecordComesBackWhenTheGapFillOverwroteIt) {
  TempDir::Write(Data(), "AAAAAAAABBB");
  {
    RecordFile f = RecordFile::Open(Data(), kLen);
    UpdateUnit unit(Dir());
    unit.Write(f, 3, "cccccccc");
  }
  EXPECT_EQ(TempDir::Read(Data()), "AAAAAAAABBB");
}

// The real disk, noting the data writes and the journal as it is flushed
// (before its header is cleared at the end).
class WatchedDisk : public PosixDisk {
 public:
  void Write(const std::string& path, long long at, std::string_view bytes) override {
    const fs::path name = fs::path(path).filename();
    if (name != kJournalName && name != kSpentJournalName) writes.emplace_back(at, std::string(bytes));
    PosixDisk::Write(path, at, bytes);
  }
  void Sync(const std::string& path) override {
    if (fs::path(path).filename() == kJournalName) {
      std::string now = TempDir::Read(path);
      if (IsJournalHeader(now)) journal = std::move(now);
    }
    PosixDisk::Sync(path);
  }
  std::vector<std::pair<long long, std::string>> writes;
  std::string journal;
};

// Every record of a file written again, two of them changed: the journal
// keeps the old bytes of what changed and nothing else, and only that is
// written; a unit that changes nothing writes nothing.
TEST_F(UpdateUnitTest, OnlyTheBytesThatChangeAreJournaledAndWritten) {
  std::string old;
  for (int n = 1; n <= 100; ++n) old += std::string(99, static_cast<char>('0' + n % 10)) + "\n";
  TempDir::Write(Data(), old);
  std::string now = old;
  now.replace(400, 100, std::string(100, 'x'));  // record 5 whole
  now[8998] = 'y';                                // one byte of record 90
  using Writes = std::vector<std::pair<long long, std::string>>;
  {
    RecordFile f = RecordFile::Open(Data(), 100);
    WatchedDisk disk;
    UpdateUnit unit(Dir(), disk);
    for (int n = 1; n <= 100; ++n) unit.Write(f, n, now.substr(static_cast<std::size_t>(n - 1) * 100, 100));
    unit.Commit();
    EXPECT_EQ(disk.writes, (Writes{{400, std::string(100, 'x')}, {8998, "y"}}));
    const std::vector<JournalFile> journal = ParseJournal(disk.journal);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].old_length, 10000);
    EXPECT_EQ(journal[0].blocks, (Writes{{400, old.substr(400, 100)}, {8998, old.substr(8998, 1)}}));
  }
  EXPECT_EQ(TempDir::Read(Data()), now);
  {
    RecordFile f = RecordFile::Open(Data(), 100);
    WatchedDisk disk;
    UpdateUnit unit(Dir(), disk);
    for (int n = 1; n <= 100; ++n) unit.Write(f, n, f.ReadBytes(n));
    unit.Commit();
    EXPECT_TRUE(disk.writes.empty());
  }
  EXPECT_EQ(TempDir::Read(Data()), now);
  EXPECT_FALSE(JournalLeft());
}

// A posting's records lent to the unit whole: a run of changes of more
// than a megabyte is journaled from where its old bytes were read, exactly
// what changes and no more; a kill while the records go to the file leaves
// a journal that puts the file back.
TEST_F(UpdateUnitTest, ALongRunOfLentRecordsIsJournaledExactlyAndRollsBack) {
  constexpr int kRecord = 100, kRecords = 30000;
  std::string old;
  for (int n = 1; n <= kRecords; ++n) old += std::string(kRecord - 1, static_cast<char>('0' + n % 10)) + "\n";
  std::string now = old;
  for (std::size_t i = 1000; i < 1500000; ++i) now[i] = static_cast<char>('a' + i % 26);
  now[2500000] = '#';
  const std::size_t changed = 1500000 - 1000 + 1;
  // Dies at its second write to the data file, once the journal is safe.
  struct DyingDisk : PosixDisk {
    std::string data;
    int writes = 0;
    void Write(const std::string& path, long long at, std::string_view bytes) override {
      if (path == data && ++writes == 2) _exit(0);
      PosixDisk::Write(path, at, bytes);
    }
  };
  for (const bool killed : {true, false}) {
    TempDir::Write(Data(), old);
    pid_t pid = fork();
    if (pid == 0) {
      RecordFile f = RecordFile::Open(Data(), kRecord);
      auto* disk = killed ? new DyingDisk : new PosixDisk;
      if (killed) static_cast<DyingDisk*>(disk)->data = fs::absolute(Data()).lexically_normal().string();
      auto* unit = new UpdateUnit(Dir(), *disk);
      unit->WriteBorrowed(f, 1, now);
      unit->Commit();
      _exit(killed ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << killed;
    if (!killed) {
      EXPECT_EQ(TempDir::Read(Data()), now);
      continue;
    }
    ASSERT_TRUE(JournalLeft());
    std::size_t journaled = 0;
    for (const JournalFile& file : ParseJournal(TempDir::Read(dir_ / kJournalName)))
      for (const auto& [at, bytes] : file.blocks) {
        EXPECT_EQ(bytes, old.substr(static_cast<std::size_t>(at), bytes.size())) << at;
        for (std::size_t i = 0; i < bytes.size(); ++i)
          EXPECT_NE(now[static_cast<std::size_t>(at) + i], old[static_cast<std::size_t>(at) + i]) << at + i;
        journaled += bytes.size();
      }
    EXPECT_EQ(journaled, changed);
    TempDir cwd;
    const fs::path was = fs::current_path();
    fs::current_path(cwd.path());
    EXPECT_TRUE(RecoverUpdates(Dir(), "QX0405"));
    fs::current_path(was);
    EXPECT_EQ(TempDir::Read(Data()), old);
  }
}

// A program killed in the middle of a unit: its journal stays, and the next
// start puts every file back and notes it once in the error log.
TEST_F(UpdateUnitTest, RecoveryAfterAKillRestoresTheOldStateAndLogsOneLine) {
  TempDir cwd;
  const fs::path was = fs::current_path();
  fs::current_path(cwd.path());
  pid_t pid = fork();
  if (pid == 0) {
    RecordFile f = RecordFile::Open(Data(), kLen);
    auto* unit = new UpdateUnit(Dir(), *new EagerDisk);
    unit->Write(f, 1, "aaaaaaaa");
    unit->Write(f, 3, "cccccccc");
    unit->Append(Log(), "line 2\r\n");
    _exit(0);  // no destructor: as a kill leaves it
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(TempDir::Read(Data()), "aaaaaaaaBBBBBBBBcccccccc");
  EXPECT_TRUE(JournalLeft());

  EXPECT_TRUE(RecoverUpdates(Dir(), "QX0403"));
  EXPECT_FALSE(RecoverUpdates(Dir(), "QX0403"));  // once
  fs::current_path(was);
  EXPECT_EQ(TempDir::Read(Data()), "AAAAAAAABBBBBBBBCCCCCCCC");
  EXPECT_EQ(TempDir::Read(Log()), "line 1\r\n");
  EXPECT_FALSE(JournalLeft());
  const std::string log = TempDir::Read(cwd / "QXDELOG");
  EXPECT_EQ(log, log.substr(0, 74));
  EXPECT_EQ(log.size(), 74u);
  EXPECT_EQ(log.substr(0, 40), "PROG QX0403    UPDATE UNIT ROLLED BACK  ");
}

// A unit ends by clearing its journal's header and renaming it spent; the
// next unit writes its journal over a spent one whose header is cleared,
// and over no other: one with a header (a unit's that a power cut stopped
// as it started over it) could stand for a unit to roll back, should its
// rename reach the disk and the new header not.
TEST_F(UpdateUnitTest, AJournalIsWrittenOverASpentOneOnlyWhenItsHeaderIsCleared) {
  const fs::path spent = dir_.path() / kSpentJournalName;
  {
    RecordFile f = RecordFile::Open(Data(), kLen);
    UpdateUnit unit(Dir());
    unit.Write(f, 2, "bbbbbbbb");
    unit.Commit();
  }
  EXPECT_FALSE(JournalLeft());
  ASSERT_TRUE(fs::exists(spent));
  EXPECT_FALSE(IsJournalHeader(TempDir::Read(spent)));
  const std::string after_first = "AAAAAAAAbbbbbbbbCCCCCCCC";
  ASSERT_EQ(TempDir::Read(Data()), after_first);

  // A long spent journal, with entries of an earlier unit that would put
  // "########" over record 1.
  constexpr unsigned long long kEarlier = 9;
  std::string entries = FileEntry(kEarlier, 1, 24, "QXDTEST.001");
  while (entries.size() < 65536) entries += BlockEntry(kEarlier, 1, 0, "########");
  struct Case {
    const char* what;
    std::string spent_journal;
    bool written_over;
  };
  const Case cases[] = {
      {"cleared", std::string(kJournalHeaderSize, '\0') + entries, true},
      {"with a header", JournalHeader(kEarlier) + entries, false},
  };
  TempDir cwd;
  const fs::path was = fs::current_path();
  fs::current_path(cwd.path());
  for (const Case& c : cases) {
    TempDir::Write(spent, c.spent_journal);
    pid_t pid = fork();
    if (pid == 0) {
      RecordFile f = RecordFile::Open(Data(), kLen);
      auto* unit = new UpdateUnit(Dir(), *new EagerDisk);
      unit->Write(f, 3, "cccccccc");
      _exit(0);  // no destructor: as a kill leaves it
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << c.what;
    ASSERT_TRUE(JournalLeft()) << c.what;
    EXPECT_FALSE(fs::exists(spent)) << c.what;
    EXPECT_EQ(fs::file_size(dir_.path() / kJournalName) >= c.spent_journal.size(), c.written_over) << c.what;
    EXPECT_TRUE(RecoverUpdates(Dir(), "QX0403")) << c.what;
    EXPECT_EQ(TempDir::Read(Data()), after_first) << c.what;
  }
  fs::current_path(was);
}

// A spent journal is written over only when it is a plain file of its own
// that the program may write: a symbolic link or a second name of another
// file would take the journal's bytes there, and one another user left,
// closed to this one, would stop every unit. Such one is removed and a new
// journal made.
TEST_F(UpdateUnitTest, ASpentJournalThatIsALinkOrClosedIsRemovedNotWrittenThrough) {
  const fs::path spent = dir_.path() / kSpentJournalName, victim = dir_.path() / "victim";
  const std::string precious = std::string(kJournalHeaderSize, '\0') + "precious bytes of another file";
  enum Kind { kSymlink, kHardLink, kClosed };
  for (const Kind kind : {kSymlink, kHardLink, kClosed}) {
    const std::string what = kind == kSymlink ? "symbolic link" : kind == kHardLink ? "hard link" : "closed";
    TempDir::Write(Data(), "AAAAAAAABBBBBBBBCCCCCCCC");
    fs::remove(spent);
    TempDir::Write(victim, precious);
    if (kind == kSymlink) fs::create_symlink(victim, spent);
    if (kind == kHardLink) fs::create_hard_link(victim, spent);
    // Not the program's to write: made by another user (the program runs
    // as one without rights to it), or closed to everyone.
    const bool other_user = kind == kClosed && ::geteuid() == 0;
    if (kind == kClosed) {
      TempDir::Write(spent, precious);
      fs::permissions(spent, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      if (other_user) {
        fs::permissions(dir_.path(), fs::perms::all);
        fs::permissions(Data(), fs::perms::all);
      }
    }
    pid_t pid = fork();
    if (pid == 0) {
      if (other_user && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
      try {
        RecordFile f = RecordFile::Open(Data(), kLen);
        UpdateUnit unit(Dir());
        unit.Write(f, 2, "bbbbbbbb");
        unit.Commit();
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << what;
    EXPECT_EQ(WEXITSTATUS(status), 0) << what;
    EXPECT_EQ(TempDir::Read(Data()), "AAAAAAAAbbbbbbbbCCCCCCCC") << what;
    EXPECT_EQ(TempDir::Read(victim), precious) << what;
    EXPECT_FALSE(JournalLeft()) << what;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(spent))) << what;
    EXPECT_EQ(fs::hard_link_count(spent), 1u) << what;
    EXPECT_FALSE(IsJournalHeader(TempDir::Read(spent))) << what;
  }
}

// The journal names the data directory's files relative to it: a site
// moved (or copied to another machine) after the crash still rolls back.
TEST_F(UpdateUnitTest, ASiteMovedAfterACrashStillRollsBack) {
  const fs::path data = dir_.path() / "data", moved = dir_.path() / "moved";
  fs::create_directories(data);
  TempDir::Write((data / "QXDTEST.001").string(), "AAAAAAAABBBBBBBB");
  pid_t pid = fork();
  if (pid == 0) {
    RecordFile f = RecordFile::Open((data / "QXDTEST.001").string(), kLen);
    auto* unit = new UpdateUnit(data.string(), *new EagerDisk);
    unit->Write(f, 2, "bbbbbbbb");
    unit->Append((data / "QXDINVO").string(), "new log\r\n");
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  fs::rename(data, moved);
  TempDir cwd;
  const fs::path was = fs::current_path();
  fs::current_path(cwd.path());
  EXPECT_TRUE(RecoverUpdates(moved.string(), "QX0403"));
  fs::current_path(was);
  EXPECT_EQ(TempDir::Read((moved / "QXDTEST.001").string()), "AAAAAAAABBBBBBBB");
  EXPECT_FALSE(fs::exists(moved / "QXDINVO"));
  EXPECT_FALSE(fs::exists(data));
}

// A journal planted in the data directory cannot make the next program
// write outside it: the whole journal is refused, nothing is written, and it
// stays for a look by hand.
TEST_F(UpdateUnitTest, APlantedJournalWritesNothingOutsideTheSite) {
  const fs::path data = dir_.path() / "site" / "data", outside = dir_.path() / "victim";
  fs::create_directories(data);
  TempDir::Write(outside.string(), "precious");
  TempDir::Write((data / "QXDTEST.001").string(), "newnewne");
  TempDir::Write((data / kJournalName).string(),
                 JournalHeader(9) + FileEntry(9, 1, 3, outside.string()) + BlockEntry(9, 1, 0, "bad") +
                     FileEntry(9, 2, 3, "../../victim") + BlockEntry(9, 2, 0, "bad") +
                     FileEntry(9, 3, 8, "QXDTEST.001") + BlockEntry(9, 3, 0, "oldoldol"));
  TempDir cwd;
  const fs::path was = fs::current_path();
  fs::current_path(cwd.path());
  EXPECT_EQ(ErrorOf([&] { RecoverUpdates(data.string(), "QX0403"); }), err::BadFileName);
  fs::current_path(was);
  EXPECT_EQ(TempDir::Read(outside.string()), "precious");
  EXPECT_EQ(TempDir::Read((data / "QXDTEST.001").string()), "newnewne");
  EXPECT_TRUE(fs::exists(data / kJournalName));
  EXPECT_FALSE(fs::exists(cwd / "QXDELOG"));

  // A directory the program names (its payroll directory, wherever it is) is
  // restored like the site.
  TempDir payroll;
  TempDir::Write(payroll / "PADQXS.X", "new transfer");
  TempDir::Write((data / kJournalName).string(), JournalHeader(9) + FileEntry(9, 1, 3, payroll / "PADQXS.X") +
                                                     BlockEntry(9, 1, 0, "old"));
  fs::current_path(cwd.path());
  EXPECT_TRUE(RecoverUpdates(data.string(), "QX0500", {payroll.path().string()}));
  fs::current_path(was);
  EXPECT_EQ(TempDir::Read(payroll / "PADQXS.X"), "old");
}

TEST_F(UpdateUnitTest, RecoveryLeavesTheJournalOfAUnitStillOpen) {
  RecordFile f = RecordFile::Open(Data(), kLen);
  EagerDisk disk;
  UpdateUnit unit(Dir(), disk);
  unit.Write(f, 1, "aaaaaaaa");
  ASSERT_TRUE(JournalLeft());
  EXPECT_FALSE(RecoverUpdates(Dir(), "QX0403"));
  EXPECT_EQ(f.ReadBytes(1), "aaaaaaaa");
  unit.Commit();
  EXPECT_EQ(TempDir::Read(Data()).substr(0, 8), "aaaaaaaa");
}

TEST_F(UpdateUnitTest, WriteFileAtomicallyReplacesWholeAndKeepsALink) {
  const std::string target = dir_ / "QXDAPACC";
  TempDir::Write(target, "old table");
  fs::permissions(target, fs::perms(0640));
  fs::create_symlink(target, dir_ / "LINKED");
  WriteFileAtomically(dir_ / "LINKED", "new table");
  EXPECT_TRUE(fs::is_symlink(dir_ / "LINKED"));
  EXPECT_EQ(TempDir::Read(target), "new table");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
  WriteFileAtomically(dir_ / "FRESH", "x");
  EXPECT_EQ(TempDir::Read(dir_ / "FRESH"), "x");
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_EQ(e.path().string().find("qxnew"), std::string::npos) << "left behind: " << e.path();
}

}  // namespace
}  // namespace qx
