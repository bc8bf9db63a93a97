// Probing a program as an unlucky user would: thousands of random keys with
// a fixed seed, starts on damaged files, kills while typing. What must hold
// every time: the program never crashes or hangs, and every record file of
// the site keeps whole records.
//
//   FuzzSite site;                                      // a demo site
//   FuzzOutcome o = FuzzHeadless(site, {"QX0403", qx0403::Main});
//   EXPECT_TRUE(o.sound()) << o.report();
//
// A program's tests take the three usual checks at the end of this file:
//   TEST(Qx0403Fuzz, RandomKeys) { ExpectRandomKeysHandled("QX0403", qx0403::Main, {{"enter", ...}}, 403); }
//   TEST(Qx0403Fuzz, DamagedFiles) { ExpectDamagedStartsHandled("QX0403", qx0403::Main, nullptr, 403); }
//   TEST(Qx0403Fuzz, Kills) { ExpectKillsHandled("QX0403", {"CallerMode=0"}, 403); }
//
// FuzzHeadless runs the body in a child process on the headless console
// (a crash or a hang cannot take the test with it), starting the program
// again each time it hands over, until its keys are used up. FuzzInPty runs
// the real program through the main menu's --run in a pseudo-terminal and
// kills it now and then while typing.
#pragma once
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "support/test_launcher.h"
#include "frame/run_program.h"
#include "screen/window.h"
#include "datafiles/layouts.h"
#include "platform/headless.h"
#include "site/settings.h"
#include "support/pty_session.h"
#include "support/site_in_temp_dir.h"
#include "support/temp_dir.h"
#include "tools/qxsite/site_create.h"

namespace qx::testkit {

// Random keys of every kind a keyboard gives, most of them plain characters
// and Enter (so that entries get typed and taken), with the function keys,
// the cursor keys, Esc, Backspace, Ctrl letters and any byte now and then.
inline std::vector<Key> RandomKeys(unsigned seed, int count) {
  static const Key named[] = {keys::F1, keys::F2, keys::F3, keys::F4, keys::F5, keys::F6, keys::F7,
                              keys::F8, keys::F9, keys::F10, keys::Up, keys::Down, keys::Left,
                              keys::Right, keys::PgUp, keys::PgDn, keys::Home, keys::End, keys::Ins,
                              keys::Del, keys::Esc, keys::Backspace, keys::Tab, keys::ShiftTab, 127};
  std::mt19937 random(seed);
  std::vector<Key> out;
  out.reserve(static_cast<std::size_t>(count));
  const std::string common = "0123456789 YNyn.-ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz?*/,";
  for (int i = 0; i < count; ++i) {
    const int roll = static_cast<int>(random() % 100);
    if (roll < 50) out.push_back(static_cast<unsigned char>(common[random() % common.size()]));
    else if (roll < 65) out.push_back(keys::Enter);
    else if (roll < 68) out.push_back(keys::F1);
    else if (roll < 90) out.push_back(named[random() % std::size(named)]);
    else if (roll < 95) out.push_back(keys::Ctrl(static_cast<char>('a' + random() % 26)));
    else out.push_back(static_cast<Key>(random() % 256));
  }
  return out;
}

// What an xterm sends for the key.
inline std::string TerminalBytes(Key k) {
  switch (k) {
    case keys::F1: return "\x1bOP";
    case keys::F2: return "\x1bOQ";
    case keys::F3: return "\x1bOR";
    case keys::F4: return "\x1bOS";
    case keys::F5: return "\x1b[15~";
    case keys::F6: return "\x1b[17~";
    case keys::F7: return "\x1b[18~";
    case keys::F8: return "\x1b[19~";
    case keys::F9: return "\x1b[20~";
    case keys::F10: return "\x1b[21~";
    case keys::Up: return "\x1b[A";
    case keys::Down: return "\x1b[B";
    case keys::Right: return "\x1b[C";
    case keys::Left: return "\x1b[D";
    case keys::Home: return "\x1b[H";
    case keys::End: return "\x1b[F";
    case keys::Ins: return "\x1b[2~";
    case keys::Del: return "\x1b[3~";
    case keys::PgUp: return "\x1b[5~";
    case keys::PgDn: return "\x1b[6~";
    case keys::ShiftTab: return "\x1b[Z";
    case keys::Enter: return "\r";
    case keys::Backspace: return "\x7f";  // the erase byte of a usual terminal
    case 127: return "\x08";
    // Ctrl+C, Ctrl+\ and Ctrl+Z are the terminal's signals, not keys.
    case 3: case 0x1a: case 0x1c: return {};
    default: return IsExtended(k) ? std::string() : std::string(1, static_cast<char>(k));
  }
}

// A demo site (two stores, every data file, the editor's description files,
// links to the built programs) in a fresh directory, removed at the end; its
// current financial day is today unless given, so the programs find no
// close-out due.
class FuzzSite : public SiteInTempDir {
 public:
  // `today`: the current financial day (an earlier one makes closings due).
  explicit FuzzSite(std::optional<CivilDate> today = std::nullopt) : SiteInTempDir("qx-fuzz-", Options(today)) {}

  std::string data() const { return dir_ + "/data/"; }
  // The context the menu gives a program of the default store.
  ProgramContext Context() const {
    ProgramContext ctx = SiteInTempDir::Context();
    ctx.ReturnProgram = "QX0000";
    return ctx;
  }

 private:
  static SiteOptions Options(std::optional<CivilDate> today) {
    SiteOptions o;
    o.today = today;
    o.bin_dir = QX_BIN_DIR;
    return o;
  }
};

// Every record file of the directory (those whose layout the name tells)
// holding a whole number of records; the torn ones, named.
inline std::vector<std::string> TornRecordFiles(const std::string& dir) {
  std::vector<std::string> torn;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    const Layout* layout = LayoutForFile(e.path().filename().string());
    if (!layout) continue;
    const auto size = e.file_size();
    if (size % static_cast<std::uintmax_t>(layout->record_length()) != 0)
      torn.push_back(e.path().filename().string() + " (" + std::to_string(size) + " bytes)");
  }
  return torn;
}

struct FuzzOutcome {
  bool crashed = false;   // ended by a signal we did not send
  bool hung = false;      // still busy when it should have been waiting
  int runs = 0;           // program starts
  int keys_used = 0;      // keys the program read (FuzzHeadless)
  int kills = 0;          // kills while typing (FuzzInPty)
  std::string detail;     // what went wrong
  std::string errors;     // the lines the error trap logged
  std::vector<std::string> torn;

  bool sound() const { return !crashed && !hung && torn.empty(); }
  std::string report() const {
    std::string r = detail + " (" + std::to_string(runs) + " starts, " + std::to_string(keys_used) + " keys read)";
    for (const auto& t : torn) r += "\ntorn record file: " + t;
    if (!errors.empty()) r += "\nerror log:\n" + errors;
    return r;
  }
};

struct FuzzPlan {
  std::string program;                          // e.g. "QX0403"
  std::function<void()> body;                   // its body (headless runs)
  std::function<void(ProgramContext&)> adjust;  // context fields of this run
  unsigned seed = 1;
  int keys = 3000;
  double seconds = 60;  // a hang: the child is still running after this
};

// The keys of `plan` into the program's body, run in a child process with
// the site as its current directory; each hand-over starts the program again
// with a fresh context, until the keys are used up.
inline FuzzOutcome FuzzHeadless(const FuzzSite& site, const FuzzPlan& plan) {
  FuzzOutcome o;
  int pipe_fd[2];
  if (pipe(pipe_fd) != 0) return o;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fd[0]);
    int runs = 0, left = plan.keys;
    if (chdir(site.dir().c_str()) == 0) {
      HeadlessConsole& con = InstallHeadless();
      TestLauncher launcher;
      for (Key k : RandomKeys(plan.seed, plan.keys)) con.PushKey(k);
      for (int idle = 0; con.PendingKeys() > 0 && idle < 50;) {
        const std::size_t before = con.PendingKeys();
        ResetWindows();
        Ctx() = site.Context();
        if (plan.adjust) plan.adjust(Ctx());
        ++runs;
        try {
          RunInFrame(plan.program, plan.body);
        } catch (const HandOver&) {
        } catch (const KeysExhausted&) {
          break;
        }
        idle = con.PendingKeys() == before ? idle + 1 : 0;  // a program that takes no key
      }
      left = static_cast<int>(con.PendingKeys());
    }
    std::string line = std::to_string(runs) + " " + std::to_string(plan.keys - left) + "\n";
    ssize_t w = write(pipe_fd[1], line.data(), line.size());
    (void)w;
    _exit(0);
  }
  close(pipe_fd[1]);
  int status = 0;
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long long>(plan.seconds * 1000));
  pid_t done = 0;
  while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until) usleep(5000);
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    o.hung = true;
    o.detail = plan.program + ": still running after " + std::to_string(plan.seconds) + " s (a hang)";
  } else if (WIFSIGNALED(status)) {
    o.crashed = true;
    o.detail = plan.program + ": crashed with signal " + std::to_string(WTERMSIG(status));
  } else if (WEXITSTATUS(status) != 0) {
    o.crashed = true;
    o.detail = plan.program + ": the fuzzing child ended with status " + std::to_string(WEXITSTATUS(status));
  }
  char buf[32] = {};
  ssize_t n = read(pipe_fd[0], buf, sizeof buf - 1);
  close(pipe_fd[0]);
  if (n > 0 && std::sscanf(buf, "%d %d", &o.runs, &o.keys_used) != 2) o.runs = o.keys_used = 0;
  o.errors = TempDir::Read(site.dir() + "/QXDELOG");
  o.torn = TornRecordFiles(site.data());
  return o;
}

// Starts on damaged files: each data file of the site in turn cut to a
// partial record, emptied, filled with random bytes, or removed, and the
// program run on a few hundred keys each time (the file put back after).
// An error screen is a fair answer to a damaged file; a crash, a hang or a
// torn file of another kind is not. The first unsound outcome, or a sound
// one counting the starts.
inline FuzzOutcome FuzzDamaged(const FuzzSite& site, FuzzPlan plan) {
  FuzzOutcome all;
  std::mt19937 random(plan.seed);
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(site.data()))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  plan.keys = 200;
  plan.seconds = 20;
  for (const auto& file : files) {
    const std::string before = TempDir::Read(file.string());
    const Layout* layout = LayoutForFile(file.filename().string());
    for (int damage = 0; damage < 4; ++damage) {
      std::string bytes;
      if (damage == 0) {  // a partial record at the end, or a cut text
        const std::size_t length = layout ? static_cast<std::size_t>(layout->record_length()) : 7;
        bytes = before.substr(0, before.size() > length ? before.size() - length / 2 : before.size() / 2);
      } else if (damage == 2) {
        bytes.resize(before.size());
        for (char& c : bytes) c = static_cast<char>(random());
      }
      if (damage == 3) std::filesystem::remove(file);
      else TempDir::Write(file.string(), bytes);
      ++plan.seed;
      FuzzOutcome o = FuzzHeadless(site, plan);
      TempDir::Write(file.string(), before);
      all.runs += o.runs;
      std::erase_if(o.torn, [&](const std::string& t) { return t.starts_with(file.filename().string() + " "); });
      if (!o.sound()) {
        o.detail = file.filename().string() + (damage == 0 ? " cut short: " : damage == 1 ? " empty: " : damage == 2 ? " random bytes: " : " missing: ") + o.detail;
        return o;
      }
    }
  }
  std::filesystem::remove(site.dir() + "/QXDELOG");
  return all;
}

// The CPU time (ticks) a process has used; -1 when it is gone.
inline long long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close_paren = text.rfind(')');
  if (close_paren == std::string::npos) return -1;
  std::istringstream rest(text.substr(close_paren + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) stime = std::atoll(field.c_str());
  }
  return utime + stime;
}

struct PtyPlan {
  std::string program;           // started through QX0000 --run (QX0000: the menu itself)
  std::vector<std::string> fields;  // Field=value for --run
  unsigned seed = 1;
  int keys = 1500;
  int kills = 5;                 // SIGKILLs at random moments while typing
};

// The real program in a pseudo-terminal, typed at with random keys a few at
// a time, killed `kills` times at random moments and started again. After
// each kill and at the end the record files must be whole; the program must
// never die of a signal of its own, and whenever it is left alone it must be
// waiting, not busy.
inline FuzzOutcome FuzzInPty(const FuzzSite& site, const PtyPlan& plan) {
  FuzzOutcome o;
  std::mt19937 random(plan.seed);
  const std::vector<Key> keys = RandomKeys(plan.seed, plan.keys);
  const std::string menu = std::string(QX_BIN_DIR) + "/QX0000";
  std::vector<std::string> args;
  if (plan.program != "QX0000") args = {"--run", plan.program};
  args.insert(args.end(), plan.fields.begin(), plan.fields.end());
  const std::vector<std::string> env = {"QX_SITE=" + site.dir(), "QX_CONTEXT=" + site.dir() + "/.qxcontext"};
  std::size_t next = 0;
  const std::size_t per_life = keys.size() / static_cast<std::size_t>(plan.kills + 1) + 1;
  for (int life = 0; life <= plan.kills && next < keys.size(); ++life) {
    PtySession run(menu, site.dir(), env, args);
    ++o.runs;
    if (!run.started()) {
      o.detail = "cannot start " + menu;
      return o;
    }
    // Its first screen; a life to be killed may be killed while it starts
    // (a program may update at its start, as the close-out does).
    run.Pump(life < plan.kills ? static_cast<int>(random() % 300) : 300);
    const std::size_t end = std::min(keys.size(), next + per_life);
    // A random moment of this life to kill it (the last life ends by itself).
    const std::size_t kill_at = life < plan.kills ? next + random() % (end - next + 1) : end;
    if (life < plan.kills && kill_at == next && run.Running()) {
      run.Kill();
      ++o.kills;
      for (const auto& t : TornRecordFiles(site.data())) o.torn.push_back(t + " after life " + std::to_string(life));
      if (!o.torn.empty()) break;
      continue;
    }
    while (next < end && run.Running()) {
      std::string chunk;
      for (int i = 0; i < 4 && next < end; ++i) chunk += TerminalBytes(keys[next++]);
      run.Send(chunk);
      run.Pump(3);
      if (next >= kill_at && life < plan.kills) break;
    }
    if (run.Running() && life == plan.kills) {
      // The last life is not killed: left alone, a program waits for keys.
      // Once it has drawn what the keys typed so far asked for (its output
      // falls quiet), one that keeps the processor busy for most of half a
      // second is hung; so is one that never falls quiet. (The other lives
      // are killed the moment their kill comes, in the middle of whatever
      // the keys set going.)
      bool quiet = false;
      for (int i = 0; i < 100 && run.Running() && !quiet; ++i) {
        const std::size_t seen = run.output().size();
        run.Pump(300);
        // A waiting screen may beep (the printer-not-ready screen does).
        quiet = run.output().find_first_not_of('\a', seen) == std::string::npos;
      }
      if (!quiet && run.Running()) {
        o.hung = true;
        o.detail = plan.program + ": drawing without end while left alone in life " + std::to_string(life);
        break;
      }
      const long long before = CpuTicks(run.pid());
      run.Pump(500);
      const long long after = CpuTicks(run.pid());
      if (run.Running() && before >= 0 && after >= 0 && after - before > sysconf(_SC_CLK_TCK) * 2 / 5) {
        o.hung = true;
        o.detail = plan.program + ": busy while left alone in life " + std::to_string(life);
        break;
      }
    }
    if (run.Running() && life < plan.kills) {
      run.Kill();
      ++o.kills;
    } else if (run.Running()) {
      run.Kill();
    } else if (run.signal() != 0) {
      o.crashed = true;
      o.detail = plan.program + ": died of signal " + std::to_string(run.signal()) + " in life " + std::to_string(life);
      break;
    }
    for (const auto& t : TornRecordFiles(site.data())) o.torn.push_back(t + " after life " + std::to_string(life));
    if (!o.torn.empty()) break;
  }
  o.errors = TempDir::Read(site.dir() + "/QXDELOG");
  return o;
}

// One way into a program: what it is called in messages and the context
// fields that choose it (nullptr: the menu's context as it is).
struct FuzzVariant {
  std::string what;
  std::function<void(ProgramContext&)> adjust;
};

// Each variant on a fresh demo site with `keys` random keys: sound, nothing
// in the error log, and most of the keys read (else the fuzz tested nothing).
inline void ExpectRandomKeysHandled(const std::string& program, const std::function<void()>& body,
                                    const std::vector<FuzzVariant>& variants, unsigned seed, int keys = 3000) {
  for (const FuzzVariant& v : variants) {
    FuzzSite site;
    ASSERT_EQ(site.error(), "");
    FuzzOutcome o = FuzzHeadless(site, {program, body, v.adjust, seed++, keys});
    EXPECT_TRUE(o.sound()) << v.what << ": " << o.report();
    EXPECT_EQ(o.errors, "") << v.what;
    EXPECT_GT(o.keys_used, keys / 2) << v.what << ": the program read few of its keys; " << o.report();
  }
}

// Starts on every data file damaged in turn (FuzzDamaged).
inline void ExpectDamagedStartsHandled(const std::string& program, const std::function<void()>& body,
                                       const std::function<void(ProgramContext&)>& adjust, unsigned seed) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzDamaged(site, {program, body, adjust, seed});
  EXPECT_TRUE(o.sound()) << o.report();
}

// The real program (QX0000 --run with `fields`) typed at and killed while
// typing (FuzzInPty). How many lives end in a kill depends on the timing:
// random keys often end the program (F1) and then the suite first.
inline void ExpectKillsHandled(const std::string& program, const std::vector<std::string>& fields, unsigned seed,
                               int keys = 1000, int kills = 3) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {program, fields, seed, keys, kills});
  EXPECT_TRUE(o.sound()) << o.report();
}

}  // namespace qx::testkit
