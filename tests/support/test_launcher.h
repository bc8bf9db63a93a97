// The tests' launcher: StartProgram records the program name and a copy of
// the context instead of the exec, and throws HandOver for the test to catch.
// Creating one resets the context and the program name and drops the chain
// lock (a new chain of programs); one at a time.
#pragma once
#include <string>
#include <vector>

#include "frame/chain_lock.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "support/test_launcher.h"

namespace qx {

class TestLauncher : public Launcher {
 public:
  struct Launch {
    std::string program;
    ProgramContext context;
  };
  TestLauncher() {
    Ctx() = ProgramContext{};
    ProgramName().clear();
    DropChainLock();
    InstallLauncher(this);
  }
  ~TestLauncher() override {
    if (InstalledLauncher() == this) InstallLauncher(nullptr);
  }
  TestLauncher(const TestLauncher&) = delete;
  TestLauncher& operator=(const TestLauncher&) = delete;

  void Start(const std::string& program, const ProgramContext& ctx) override {
    launches_.push_back({program, ctx});
  }
  const std::vector<Launch>& launches() const { return launches_; }
  const Launch& last() const { return launches_.back(); }

 private:
  std::vector<Launch> launches_;
};

}  // namespace qx
