// The keyed record store: ordered walks, the get family, errors, create,
// transactions, and a file whose writer was killed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "recman/keyed_file.h"
#include "recman/record_manager.h"
#include "support/temp_dir.h"

namespace qx::recman {
namespace {

// A 12-byte record: code (1-4, text, unique), group (5-6, text,
// duplicates), a 2-byte little-endian number (7-8, binary, duplicates),
// then 4 bytes of payload.
std::string Rec(const std::string& code, const std::string& group, int number, const std::string& rest = "....") {
  std::string r = code;
  r.resize(4, ' ');
  r += group;
  r.resize(6, ' ');
  r += static_cast<char>(number & 0xFF);
  r += static_cast<char>((number >> 8) & 0xFF);
  r += rest;
  r.resize(12, ' ');
  return r;
}

std::string Definition() {
  std::string s(16 + 3 * 16, '\0');
  auto put = [&](std::size_t at, int v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
  };
  put(0, 12);
  put(2, 1024);
  put(4, 3);
  put(16, 1), put(18, 4), put(20, kKeyModifiable);
  put(32, 5), put(34, 2), put(36, kKeyModifiable | kKeyDuplicates);
  put(48, 7), put(50, 2), put(52, kKeyModifiable | kKeyDuplicates | kKeyBinary);
  return s;
}

class RecordManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = dir_ / "test.btr"; }
  void TearDown() override { Call(op::kReset, 0); }

  int Call(int operation, int key_number, std::string key = {}) {
    int length = static_cast<int>(data_.size());
    key_ = key;
    return RecordManagerCall(operation, block_, data_, length, key_, key_number);
  }
  int Create() {
    data_ = Definition();
    return Call(op::kCreate, 0, path_);
  }
  int Open(int mode = 0) { return Call(op::kOpen, mode, path_); }
  int Insert(const std::string& r) {
    data_ = r;
    return Call(op::kInsert, 0);
  }
  void Fill() {
    ASSERT_EQ(Create(), 0);
    ASSERT_EQ(Open(), 0);
    // Inserted out of order; groups and numbers repeat.
    for (const auto& r : {Rec("D", "B", 300), Rec("A", "B", 2), Rec("C", "A", 300), Rec("B", "B", 256),
                          Rec("E", "A", 1)})
      ASSERT_EQ(Insert(r), 0);
  }
  // The codes of a walk by key k from lowest (or highest) to the end.
  std::string Walk(int k, bool up = true) {
    std::string codes;
    int s = Call(up ? op::kGetLowest : op::kGetHighest, k);
    while (s == 0) {
      codes += data_[0];
      s = Call(up ? op::kGetNext : op::kGetPrevious, k);
    }
    EXPECT_EQ(s, status::kEndOfFile);
    return codes;
  }

  testkit::TempDir dir_;
  std::string path_;
  PositionBlock block_{};
  std::string data_, key_;
};

TEST_F(RecordManagerTest, WalksEveryKeyInOrderWithDuplicatesInInsertionOrder) {
  Fill();
  EXPECT_EQ(Walk(0), "ABCDE");
  EXPECT_EQ(Walk(0, false), "EDCBA");
  EXPECT_EQ(Walk(1), "CEDAB");        // group A: C, E; group B: D, A, B
  EXPECT_EQ(Walk(1, false), "BADEC");
  EXPECT_EQ(Walk(2), "EABDC");        // 1, 2, 256, 300 (D before C) as numbers, not bytes
  EXPECT_EQ(Walk(2, false), "CDBAE");
}

TEST_F(RecordManagerTest, GetEqualAndItsNeighbours) {
  Fill();
  struct Case {
    int operation;
    std::string key;
    int status;
    char found;
  } cases[] = {
      {op::kGetEqual, "C", 0, 'C'},          {op::kGetEqual, "CC", status::kKeyNotFound, 0},
      {op::kGetGreater, "C", 0, 'D'},        {op::kGetGreaterOrEqual, "C", 0, 'C'},
      {op::kGetGreaterOrEqual, "CC", 0, 'D'}, {op::kGetLess, "C", 0, 'B'},
      {op::kGetLessOrEqual, "C", 0, 'C'},    {op::kGetLessOrEqual, "BB", 0, 'B'},
      {op::kGetGreater, "E", status::kEndOfFile, 0}, {op::kGetLess, "A", status::kEndOfFile, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.operation) + " " + c.key);
    EXPECT_EQ(Call(c.operation, 0, c.key), c.status);
    if (c.status == 0) {
      EXPECT_EQ(data_[0], c.found);
      EXPECT_EQ(key_, std::string(1, c.found) + "   ");  // the found record's key value
    }
  }
  // A walk goes on by another key from where the last get left it.
  ASSERT_EQ(Call(op::kGetEqual, 1, "B"), 0);
  EXPECT_EQ(data_[0], 'D');
  ASSERT_EQ(Call(op::kGetNext, 0), 0);
  EXPECT_EQ(data_[0], 'E');
}

// A walk steps along the key's order; the program's own writes in the
// middle of it are seen by the next step, which goes on from the record
// current then.
TEST_F(RecordManagerTest, AWalkGoesOnOverItsOwnWrites) {
  Fill();
  std::string seen;
  auto step = [&](int operation, int key = 0) {
    ASSERT_EQ(Call(operation, key), 0);
    seen += data_[0];
  };
  step(op::kGetLowest);
  step(op::kGetNext);                  // B
  ASSERT_EQ(Insert(Rec("BB", "C", 5)), 0);  // current now: BB, just after B
  step(op::kGetNext);                  // C
  step(op::kGetNext);                  // D
  ASSERT_EQ(Call(op::kDelete, 0), 0);
  step(op::kGetNext);                  // E, from where D stood
  step(op::kGetPrevious);              // C: D is gone
  data_ = Rec("C", "A", 300, "chg!");
  ASSERT_EQ(Call(op::kUpdate, 0), 0);
  step(op::kGetPrevious);              // BB
  step(op::kGetNext, 2);               // by number now: after BB's 5, B's 256
  step(op::kGetNext, 2);               // and C's 300
  EXPECT_EQ(seen, "ABCDECBBC");
  EXPECT_EQ(data_.substr(8), "chg!");
  EXPECT_EQ(Call(op::kGetNext, 2), status::kEndOfFile);
  EXPECT_EQ(Walk(0), "ABBCE");
}

TEST_F(RecordManagerTest, UpdateDeleteAndTheErrorsOfEach) {
  Fill();
  EXPECT_EQ(Insert(Rec("A", "Z", 9)), status::kDuplicateKey);
  EXPECT_EQ(Call(op::kGetLowest, 7), status::kInvalidKeyNumber);
  data_ = Rec("Z", "Z", 9);
  ASSERT_EQ(Call(op::kGetEqual, 0, "B"), 0);
  data_ = Rec("A", "B", 256);
  EXPECT_EQ(Call(op::kUpdate, 0), status::kDuplicateKey);  // onto another record's code
  data_ = Rec("F", "B", 256, "new!");
  ASSERT_EQ(Call(op::kUpdate, 0), 0);
  EXPECT_EQ(Walk(0), "ACDEF");
  ASSERT_EQ(Call(op::kGetEqual, 0, "C"), 0);
  ASSERT_EQ(Call(op::kDelete, 0), 0);
  EXPECT_EQ(Call(op::kDelete, 0), status::kInvalidPositioning);
  ASSERT_EQ(Call(op::kGetNext, 0), 0);  // goes on from where C stood
  EXPECT_EQ(data_[0], 'D');
  EXPECT_EQ(Walk(0), "ADEF");
  EXPECT_EQ(Call(op::kGetEqual, 0, "F"), 0);
  EXPECT_EQ(data_.substr(8), "new!");

  ASSERT_EQ(Call(op::kClose, 0), 0);
  EXPECT_EQ(Call(op::kGetLowest, 0), status::kFileNotOpen);
  EXPECT_EQ(Call(op::kInsert, 0), status::kFileNotOpen);
}

TEST_F(RecordManagerTest, OpenAndCreateAnswerWithStatuses) {
  EXPECT_EQ(Open(), status::kFileNotFound);
  testkit::TempDir::Write(path_, "plain text, not a record manager file");
  EXPECT_EQ(Open(), status::kNotARecordFile);
  data_ = Definition();
  EXPECT_EQ(Call(op::kCreate, -1, path_), status::kFileExists);
  ASSERT_EQ(Create(), 0);  // any other key number replaces the file
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(Call(op::kGetLowest, 0), status::kEndOfFile);
  EXPECT_EQ(Call(op::kGetNext, 0), status::kInvalidPositioning);

  // File definitions that cannot make a file.
  std::string bad = Definition();
  bad[0] = bad[1] = 0;
  data_ = bad;
  EXPECT_EQ(Call(op::kCreate, 0, dir_ / "x.btr"), status::kBadRecordLength);
  bad = Definition();
  bad[16] = 11;  // key 1 at position 11, length 4: past the record
  data_ = bad;
  EXPECT_EQ(Call(op::kCreate, 0, dir_ / "x.btr"), status::kBadKeyPosition);
  data_ = Definition().substr(0, 40);
  EXPECT_EQ(Call(op::kCreate, 0, dir_ / "x.btr"), status::kDataBufferTooShort);
  data_ = Definition();
  EXPECT_EQ(Call(op::kCreate, 0, dir_ / "no-such-dir/x.btr"), status::kCreateIoError);

  data_ = std::string();
  ASSERT_EQ(Open(kOpenReadOnly), 0);
  EXPECT_EQ(Insert(Rec("A", "A", 1)), status::kAccessDenied);
}

TEST_F(RecordManagerTest, StatCountsRecordsAndKeyValues) {
  Fill();
  ASSERT_EQ(Call(op::kStat, 0), 0);
  ASSERT_EQ(data_.size(), 16u + 3 * 16);
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(data_[i]) | static_cast<unsigned char>(data_[i + 1]) << 8; };
  EXPECT_EQ(at(0), 12);
  EXPECT_EQ(at(4), 3);
  EXPECT_EQ(at(6), 5);            // records
  EXPECT_EQ(at(16 + 6), 5);       // unique codes
  EXPECT_EQ(at(32 + 6), 2);       // groups A and B
  EXPECT_EQ(at(48 + 6), 4);       // numbers 1, 2, 256, 300
  EXPECT_EQ(at(48 + 4), kKeyModifiable | kKeyDuplicates | kKeyBinary);
}

TEST_F(RecordManagerTest, TransactionsCommitOrLeaveNoTrace) {
  Fill();
  EXPECT_EQ(Call(op::kEndTransaction, 0), status::kNoTransaction);
  ASSERT_EQ(Call(op::kBeginTransaction, 0), 0);
  EXPECT_EQ(Call(op::kBeginTransaction, 0), status::kTransactionActive);
  ASSERT_EQ(Insert(Rec("X", "X", 5)), 0);
  ASSERT_EQ(Call(op::kGetEqual, 0, "A"), 0);
  ASSERT_EQ(Call(op::kDelete, 0), 0);
  ASSERT_EQ(Call(op::kAbortTransaction, 0), 0);
  EXPECT_EQ(Walk(0), "ABCDE");

  ASSERT_EQ(Call(op::kBeginTransaction, 0), 0);
  ASSERT_EQ(Insert(Rec("X", "X", 5)), 0);
  ASSERT_EQ(Call(op::kEndTransaction, 0), 0);
  ASSERT_EQ(Call(op::kClose, 0), 0);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(Walk(0), "ABCDEX");

  // Reset gives up an unfinished transaction and closes the file.
  ASSERT_EQ(Call(op::kBeginTransaction, 0), 0);
  ASSERT_EQ(Insert(Rec("Y", "Y", 5)), 0);
  ASSERT_EQ(Call(op::kReset, 0), 0);
  EXPECT_EQ(Call(op::kGetLowest, 0), status::kFileNotOpen);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(Walk(0), "ABCDEX");
}

// Another program reads and writes a file this one has open, written to and
// is walking: nothing waits for a lock, and this program's next read after a
// pause sees the other's record.
TEST_F(RecordManagerTest, AFileOpenInOneProgramIsReadAndWrittenByAnother) {
  Fill();
  ASSERT_EQ(Call(op::kGetLowest, 0), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PositionBlock b{};
    std::string data, key = path_;
    int length = 0, failures = 0;
    if (RecordManagerCall(op::kOpen, b, data, length, key, 0) != 0) _exit(1);
    std::string codes;
    for (int s = RecordManagerCall(op::kGetLowest, b, data, length, key, 0); s == 0;
         s = RecordManagerCall(op::kGetNext, b, data, length, key, 0))
      codes += data[0];
    if (codes != "ABCDE") failures |= 2;
    data = Rec("F", "C", 7);
    length = static_cast<int>(data.size());
    if (RecordManagerCall(op::kInsert, b, data, length, key, 0) != 0) failures |= 4;
    _exit(failures);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  ASSERT_TRUE(WIFEXITED(st));
  EXPECT_EQ(WEXITSTATUS(st), 0) << "1 open, 2 walk, 4 insert failed in the other program";
  usleep(static_cast<useconds_t>(2 * std::chrono::microseconds(KeyedFile::kReadRun).count()));
  EXPECT_EQ(Call(op::kGetEqual, 0, "F"), 0);
  EXPECT_EQ(Insert(Rec("G", "C", 8)), 0);
  EXPECT_EQ(Walk(0), "ABCDEFG");
}

// A writer killed at random moments, inside and outside transactions: the
// file always opens, its indexes agree with its records, and every
// transaction is there whole or not at all.
TEST_F(RecordManagerTest, AFileKilledDuringWritesStillOpensWhole) {
  ASSERT_EQ(Create(), 0);
  std::mt19937 rng(1234);
  int total = 0;
  for (int round = 0; round < 6; ++round) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      PositionBlock b{};
      std::string data, key = path_;
      int length = 0;
      if (RecordManagerCall(op::kOpen, b, data, length, key, 0) != 0) _exit(3);
      for (int i = 0;; ++i) {
        // Each transaction adds a pair of records: groups P and Q always match in number.
        RecordManagerCall(op::kBeginTransaction, b, data, length, key, 0);
        for (const char* g : {"P", "Q"}) {
          data = Rec(std::to_string(round) + g + std::to_string(i % 100), g, i, "pair");
          length = static_cast<int>(data.size());
          RecordManagerCall(op::kInsert, b, data, length, key, 0);
        }
        RecordManagerCall(op::kEndTransaction, b, data, length, key, 0);
        if (i % 100 == 99) _exit(0);
      }
    }
    usleep(static_cast<useconds_t>(2000 + rng() % 40000));
    kill(pid, SIGKILL);
    int st = 0;
    waitpid(pid, &st, 0);

    ASSERT_EQ(Open(), 0) << round;
    int p = 0, q = 0;
    int s = Call(op::kGetLowest, 1);
    while (s == 0) {
      (data_[4] == 'P' ? p : q)++;
      s = Call(op::kGetNext, 1);
    }
    EXPECT_EQ(s, status::kEndOfFile);
    EXPECT_EQ(p, q) << round;
    total = p + q;
    EXPECT_EQ(Walk(0).size(), static_cast<std::size_t>(p + q));
    ASSERT_EQ(Call(op::kStat, 0), 0);
    EXPECT_EQ(static_cast<unsigned char>(data_[6]) | static_cast<unsigned char>(data_[7]) << 8, p + q);
    ASSERT_EQ(Call(op::kClose, 0), 0);
  }
  EXPECT_GT(total, 0);  // the writers did get to write
}

}  // namespace
}  // namespace qx::recman
