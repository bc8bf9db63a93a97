// Randomized update units against a plain model of the files: record
// writes here and there (again, past the end, over a partial last record),
// runs of records lent to the unit instead of copied, appends, replacements and removals, held to the commit or written in
// rounds of a few records. During the unit every record file of the unit's
// files reads what the model holds; a crash at a random operation (a kill,
// a power cut, a power cut with a torn journal tail, a power cut after which
// some of the unflushed writes are on the disk) recovers to exactly the
// files before the unit or exactly the files after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <list>
#include <random>

#include "datafiles/update_journal.h"
#include "datafiles/update_unit.h"
#include "fault_disk.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testkit::Crash;
using testkit::FaultDisk;
using testkit::TempDir;
using Image = FaultDisk::Image;

constexpr int kLen = 6;
const char* const kRecordFiles[] = {"QXDA", "QXDB"};

struct Plan {
  Image before;
  Image after;
  long long hold = 0;
  // Each step: 'w' record write (file, n, bytes), 'b' records lent from n
  // on (WriteBorrowed), 'a' append, 'r' replace, 'd' remove.
  struct Step {
    char kind;
    std::string file;
    int n = 0;
    std::string bytes;
  };
  std::vector<Step> steps;
};

// A unit over the files `from` (or over files made up here).
Plan MakePlan(std::mt19937& random, const Image* from = nullptr) {
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Plan p;
  for (const char* name : kRecordFiles) {
    if (from) break;
    std::string data;
    const int records = pick(12);
    for (int i = 0; i < records; ++i) data += std::string(kLen, static_cast<char>('a' + pick(4)));
    if (pick(3) == 0) data += std::string(static_cast<std::size_t>(1 + pick(kLen - 1)), 'z');  // a partial record
    p.before[name] = data;
  }
  if (from) {
    p.before = *from;
  } else {
    p.before["LOG"] = "log\r\n";
    p.before["SAVE"] = "saved";
    p.before["ORDER"] = "order";
  }
  p.hold = std::vector<long long>{kLen, 2 * kLen, 5 * kLen, 1 << 20}[static_cast<std::size_t>(pick(4))];
  p.after = p.before;
  bool replaced = false;
  const int steps = 1 + pick(14);
  for (int s = 0; s < steps; ++s) {
    const int what = pick(10);
    if (what == 6) {
      const std::string file = kRecordFiles[pick(2)];
      std::string& data = p.after[file];
      const int count = static_cast<int>(data.size()) / kLen;
      const int first = 1 + pick(count + 1), records = 1 + pick(4);
      std::string bytes;
      for (int i = 0; i < records; ++i) {
        const auto at = static_cast<std::size_t>(first - 1 + i) * kLen;
        // Now and then a record with the bytes it has.
        bytes += pick(3) == 0 && at + kLen <= data.size() ? data.substr(at, kLen)
                                                          : std::string(kLen, static_cast<char>('A' + pick(26)));
      }
      data.resize(std::max(data.size(), static_cast<std::size_t>(first - 1) * kLen + bytes.size()));
      data.replace(static_cast<std::size_t>(first - 1) * kLen, bytes.size(), bytes);
      p.steps.push_back({'b', file, first, bytes});
    } else if (what < 7) {
      const std::string file = kRecordFiles[pick(2)];
      std::string& data = p.after[file];
      const int count = static_cast<int>(data.size()) / kLen;
      const int n = 1 + pick(count + 3);
      std::string bytes(kLen, static_cast<char>('A' + pick(26)));
      if (pick(4) == 0) bytes[static_cast<std::size_t>(pick(kLen))] = data.empty() ? 'Q' : data[0];
      if (n > count + 1) {
        data.resize(static_cast<std::size_t>(count) * kLen);
        data.resize(static_cast<std::size_t>(n - 1) * kLen, ' ');
      }
      if (data.size() < static_cast<std::size_t>(n) * kLen) data.resize(static_cast<std::size_t>(n) * kLen);
      data.replace(static_cast<std::size_t>(n - 1) * kLen, kLen, bytes);
      p.steps.push_back({'w', file, n, bytes});
    } else if (what == 7) {
      const std::string file = pick(2) ? "LOG" : "NEWLOG";
      std::string line = pick(4) == 0 ? "" : "line " + std::to_string(s) + "\r\n";
      p.after[file] += line;
      p.steps.push_back({'a', file, 0, line});
    } else if (what == 8 && !replaced) {
      replaced = true;
      const std::string file = pick(2) ? "SAVE" : "NEWSAVE";
      p.after[file] = "new " + std::to_string(s);
      p.steps.push_back({'r', file, 0, p.after[file]});
    } else if (what == 9 && p.after.count("ORDER")) {
      p.after.erase("ORDER");
      p.steps.push_back({'d', "ORDER", 0, ""});
    }
  }
  return p;
}

// Runs the plan's unit; every record file of the unit's files (the one
// written through and one opened beside it) reads the model's records.
void RunUnit(const Plan& p, UpdateDisk& disk, const std::string& dir, bool* commit_started) {
  std::map<std::string, RecordFile> files;
  for (const char* name : kRecordFiles) files.emplace(name, RecordFile::Open(dir + "/" + name, kLen));
  UpdateUnit unit(dir, disk);
  Image model = p.before;
  for (const Plan::Step& s : p.steps) {
    const std::string path = dir + "/" + s.file;
    if (s.kind == 'w' || s.kind == 'b') {
      RecordFile& f = files.at(s.file);
      std::string& data = model[s.file];
      const int count = static_cast<int>(data.size()) / kLen;
      if (s.kind == 'b') {
        unit.WriteBorrowed(f, s.n, s.bytes);  // the plan's bytes outlive the unit
        data.resize(std::max(data.size(), static_cast<std::size_t>(s.n - 1) * kLen + s.bytes.size()));
        data.replace(static_cast<std::size_t>(s.n - 1) * kLen, s.bytes.size(), s.bytes);
      } else {
        unit.Write(f, s.n, s.bytes);
        if (s.n > count + 1) {
          data.resize(static_cast<std::size_t>(count) * kLen);
          data.resize(static_cast<std::size_t>(s.n - 1) * kLen, ' ');
        }
        if (data.size() < static_cast<std::size_t>(s.n) * kLen) data.resize(static_cast<std::size_t>(s.n) * kLen);
        data.replace(static_cast<std::size_t>(s.n - 1) * kLen, kLen, s.bytes);
      }
      const RecordFile beside = RecordFile::Open(path, kLen);
      for (const RecordFile* seen : {static_cast<const RecordFile*>(&f), &beside}) {
        const int count_now = static_cast<int>(data.size()) / kLen;
        ASSERT_EQ(seen->RecordCount(), count_now) << s.file;
        ASSERT_EQ(seen->ReadRecords(1, count_now + 2), data.substr(0, static_cast<std::size_t>(count_now) * kLen))
            << s.file;
        for (int n = 1; n <= count_now; ++n)
          ASSERT_EQ(seen->ReadBytes(n), data.substr(static_cast<std::size_t>(n - 1) * kLen, kLen)) << s.file;
      }
    } else if (s.kind == 'a') {
      unit.Append(path, s.bytes);
    } else if (s.kind == 'r') {
      unit.Replace(path, s.bytes);
    } else {
      unit.Remove(path);
    }
  }
  *commit_started = true;
  unit.Commit();
}

// The journal an earlier unit left spent (its header cleared), longer than
// a unit here writes: its entries name the record files with bytes that no
// state of them holds, so a unit written over it and read back must never
// take them for its own.
void PlantSpentJournal(const std::string& dir) {
  constexpr unsigned long long kEarlier = 0x5eed;
  std::string spent(kJournalHeaderSize, '\0');
  for (int id = 1; id <= 2; ++id) {
    spent += FileEntry(kEarlier, id, 4 * kLen, kRecordFiles[id - 1]);
    for (int n = 0; n < 40; ++n) spent += BlockEntry(kEarlier, id, (n % 4) * kLen, std::string(kLen, '#'));
  }
  std::ofstream(dir + "/" + kSpentJournalName, std::ios::binary) << spent;
}

TEST(UpdateUnitRandom, CrashesAtRandomOperationsRecoverToOldOrNew) {
  // The same units every run; --gtest_random_seed=N gives others.
  std::mt19937 random(26u + static_cast<unsigned>(GTEST_FLAG_GET(random_seed)));
  TempDir data, cwd;
  struct Cwd {  // QXDELOG goes into cwd, until the test ends however it ends
    fs::path was = fs::current_path();
    explicit Cwd(const fs::path& to) { fs::current_path(to); }
    ~Cwd() { fs::current_path(was); }
  } in(cwd.path());
  const std::string dir = data.path().string();
  for (int round = 0; round < 300; ++round) {
    const Plan p = MakePlan(random);
    const std::string what = "round " + std::to_string(round);
    const bool spent = round % 2 == 1;  // the unit writes its journal over a spent one
    FaultDisk::Put(dir, p.before);
    if (spent) PlantSpentJournal(dir);
    int total = 0;
    {
      FaultDisk disk(dir);
      disk.SetHoldLimit(p.hold);
      bool started = false;
      RunUnit(p, disk, dir, &started);
      ASSERT_FALSE(HasFatalFailure()) << what;
      ASSERT_EQ(FaultDisk::Take(dir), p.after) << what;
      total = disk.ops();
    }
    for (int tries = 0; tries < 4; ++tries) {
      const int k = 1 + static_cast<int>(random() % static_cast<unsigned>(total));
      const int view = static_cast<int>(random() % 4);
      const char* const views[] = {", kill", ", power cut", ", torn journal", ", power cut keeping some writes"};
      const std::string crash =
          what + ", crash at " + std::to_string(k) + " of " + std::to_string(total) + views[view];
      FaultDisk::Put(dir, p.before);
      if (spent) PlantSpentJournal(dir);
      FaultDisk disk(dir);
      disk.SetHoldLimit(p.hold);
      disk.FailAt(k, true);
      bool started = false;
      try {
        RunUnit(p, disk, dir, &started);
      } catch (const Crash&) {
      }
      ASSERT_TRUE(disk.failed()) << crash;
      if (view == 1 || view == 2) disk.PowerCut(view == 2);
      if (view == 3) disk.PowerCutKeeping(random);
      {
        FaultDisk again(dir);
        RecoverUpdates(dir, "TEST", again);
      }
      const Image now = FaultDisk::Take(dir);
      if (!started) {
        ASSERT_EQ(now, p.before) << crash;
      } else {
        ASSERT_TRUE(now == p.before || now == p.after) << crash;
      }
    }
  }
}

// Units one after another on one machine, each over what the one before
// left (its spent journal too), most of them crashed at a random
// operation: killed, the next program recovering on the same files and
// cache (and now and then a power cut after that recovery too), or stopped
// by a power cut, the machine started again. Every unit ends as the files
// before it or after it, and what a recovery found stays.
TEST(UpdateUnitRandom, UnitsOneAfterAnotherCrashedAndRecoveredOnOneMachine) {
  std::mt19937 random(2600u + static_cast<unsigned>(GTEST_FLAG_GET(random_seed)));
  TempDir data, cwd;
  struct Cwd {
    fs::path was = fs::current_path();
    explicit Cwd(const fs::path& to) { fs::current_path(to); }
    ~Cwd() { fs::current_path(was); }
  } in(cwd.path());
  const std::string dir = data.path().string();
  Image now = MakePlan(random).before;
  FaultDisk::Put(dir, now);
  auto disk = std::make_unique<FaultDisk>(dir);
  for (int unit = 0; unit < 150; ++unit) {
    Plan p = MakePlan(random, &now);
    if (p.steps.empty()) continue;
    disk->SetHoldLimit(p.hold);
    int total = 0;
    {
      // The unit's operations, counted on a copy of the directory.
      TempDir copy;
      FaultDisk::Put(copy.path().string(), p.before);
      FaultDisk counting(copy.path().string());
      counting.SetHoldLimit(p.hold);
      bool started = false;
      RunUnit(p, counting, copy.path().string(), &started);
      ASSERT_FALSE(HasFatalFailure());
      total = counting.ops();
    }
    const int k = static_cast<int>(random() % static_cast<unsigned>(total + total / 4 + 1));  // past the end: none
    const int how = static_cast<int>(random() % 4);
    const std::string what = "unit " + std::to_string(unit) + ", crash at " + std::to_string(k) + " of " +
                             std::to_string(total) + (how == 0 ? ", kill" : how == 1 ? ", kill, power cut" : ", power cut");
    if (k >= 1 && k <= total) disk->FailAt(disk->ops() + k, true);
    bool started = false;
    try {
      RunUnit(p, *disk, dir, &started);
    } catch (const Crash&) {
    }
    ASSERT_FALSE(HasFatalFailure()) << what;
    if (!disk->failed()) {
      ASSERT_EQ(FaultDisk::Take(dir), p.after) << what;
      now = p.after;
      if (how == 3) {  // a power cut with nothing open
        disk->PowerCut();
        disk = std::make_unique<FaultDisk>(dir);
        RecoverUpdates(dir, "TEST", *disk);
        ASSERT_EQ(FaultDisk::Take(dir), p.after) << what << ", a finished unit lost";
      }
      continue;
    }
    if (how <= 1) {
      disk->Revive();
      RecoverUpdates(dir, "TEST", *disk);
      now = FaultDisk::Take(dir);
      ASSERT_TRUE(now == p.before || (started && now == p.after)) << what;
      if (how == 0) continue;
    }
    if (how == 3)
      disk->PowerCutKeeping(random);
    else
      disk->PowerCut(how == 2);
    disk = std::make_unique<FaultDisk>(dir);
    RecoverUpdates(dir, "TEST", *disk);
    const Image after_cut = FaultDisk::Take(dir);
    if (how == 1)
      ASSERT_EQ(after_cut, now) << what;
    else
      ASSERT_TRUE(after_cut == p.before || (started && after_cut == p.after)) << what;
    now = after_cut;
  }
}

}  // namespace
}  // namespace qx
