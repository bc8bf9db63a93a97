/*
 * Checks which names may be started as programs and what a start leaves behind. ResolveProgram
 * turns a name into a path inside the program directory or throws FileNotFound; StartProgram
 * writes the context file for a name that resolves and throws HandOver with the name and path. A
 * TestLauncher records the start with its context instead, but a name with a slash is still
 * refused before anything is recorded.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "frame/frame.h"
#include "support/test_launcher.h"
#include "platform/headless.h"
#include "platform/program_start.h"
#include "platform/qxerror.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A program directory with one executable QX0000 and a plain file NOTEXEC.
class ProgramDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testkit::FreshDir("qx-progdir-");
    fs::create_directories(dir_ / "sub");
    Make("QX0000", 0755);
    Make("NOTEXEC", 0644);
    Make("sub/QX0403", 0755);
    prefix_ = dir_.string() + "/";
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Make(const std::string& name, mode_t mode) {
    // The mode is set afterwards because a file made by ofstream has no execute bit.
    std::ofstream(dir_ / name) << "#!/bin/sh\n";
    ::chmod((dir_ / name).c_str(), mode);
  }
  int ErrorOfResolve(const std::string& name) {
    try {
      ResolveProgram(prefix_, name);
    } catch (const QxError& e) {
      return e.number();
    }
    return 0;
  }
  fs::path dir_;
  std::string prefix_;
};

TEST_F(ProgramDir, RefusesNamesThatAreNotPlainOrNotThere) {
  // sub/QX0403 exists and is executable, yet its slash rules it out; NOTEXEC lacks the execute bit
  // and sub is a directory. The name with a NUL is given its length 6, as a plain C string would
  // end after QX.
  for (const std::string& name : std::vector<std::string>{"../x", "a/b", "", "..", "sub/QX0403", "/bin/sh", "QX0000/", "a\\b",
                           std::string("QX\0" "000", 6), "QX0001", "NOTEXEC", "sub", "QX*", "QX000?",
                           "[Q]X0000", "*", " QX0000", "QX0000 ", "QX0000\n", "~", "$HOME"})
    EXPECT_EQ(ErrorOfResolve(name), err::FileNotFound) << name;
}

TEST_F(ProgramDir, MatchesWithoutRegardToCase) {
  for (const char* name : {"QX0000", "qx0000", "Qx0000"})
    EXPECT_EQ(ResolveProgram(prefix_, name), prefix_ + "QX0000") << name;
  EXPECT_EQ(ResolveProgram(dir_.string(), "qx0000"), prefix_ + "QX0000");  // no final separator
}

TEST_F(ProgramDir, StartProgramWritesTheContextOnlyForARealProgram) {
  InstallHeadless();
  Ctx() = ProgramContext{};
  Ctx().ProgramPath = prefix_;
  Ctx().StoreNumber = "7";
  std::string context_file = (dir_ / "ctx").string();
  ::setenv("QX_CONTEXT", context_file.c_str(), 1);
  try {
    StartProgram("../QX0000");
    ADD_FAILURE() << "started";
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), err::FileNotFound);
  }
  // The name must be resolved before the context is written, or a refused start would leave this
  // file behind.
  EXPECT_FALSE(fs::exists(context_file));
  try {
    StartProgram("qx0000");
    ADD_FAILURE() << "no hand-over";
  } catch (const HandOver& h) {
    // The name keeps the spelling asked for, while the path has the one on disk.
    EXPECT_EQ(h.program, "qx0000");
    EXPECT_EQ(h.path, prefix_ + "QX0000");
  }
  EXPECT_TRUE(fs::exists(context_file));
  ::unsetenv("QX_CONTEXT");
}

TEST(TestLauncher, RecordsTheContextAndStillRefusesUnsafeNames) {
  InstallHeadless();
  TestLauncher launcher;
  // Set after the launcher is made, because making one empties the context.
  Ctx().ReturnProgram = "qx0204";
  EXPECT_THROW(StartProgram("a/b"), QxError);
  EXPECT_TRUE(launcher.launches().empty());
  try {
    StartProgram(Ctx().ReturnProgram);
  } catch (const HandOver& h) {
    EXPECT_EQ(h.program, "qx0204");
    EXPECT_TRUE(h.path.empty());
  }
  ASSERT_EQ(launcher.launches().size(), 1u);
  EXPECT_EQ(launcher.last().context.ReturnProgram, "qx0204");
}

}  // namespace
}  // namespace qx
