// A program scenario's site: a temporary data directory (also the working
// directory and the program directory), the context of a program started
// by the menu for store 001, the headless console, an empty window stack and
// a TestLauncher; with the screen, key and key-script helpers every scenario
// uses.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/context.h"
#include "frame/frame.h"
#include "support/test_launcher.h"
#include "screen/window.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "support/key_script.h"
#include "support/temp_dir.h"

namespace qx::testkit {

class ProgramSite : public ::testing::Test {
 protected:
  void SetUp() override {
    old_cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    con_ = &InstallHeadless();
    ResetWindows();
    launcher_ = std::make_unique<TestLauncher>();
    ProgramContext& c = Ctx();
    c.StartedFlag = 2;
    c.DataPath = dir_.path().string() + "/";
    c.ProgramPath = c.DataPath;
    c.StoreNumber = "001";
  }
  void TearDown() override {
    launcher_.reset();
    ResetWindows();
    std::filesystem::current_path(old_cwd_);
  }

  std::string Path(const std::string& name) const { return dir_ / name; }

  // A fresh inventory file of store 001: n records "ITEM i", untouched
  // (field 80 NOT_ENTERED); fill changes record i.
  void MakeInventory(int n, const std::function<void(Record&, int)>& fill = {}) {
    std::filesystem::remove(Path("QXDINVT.001"));
    RecordFile f = RecordFile::Open(Path("QXDINVT.001"), InventoryLayout());
    for (int i = 1; i <= n; ++i) {
      Record r(InventoryLayout());
      r.SetText(inventory_f::kDescription, "ITEM " + std::to_string(i));
      r.SetSingle(inventory_f::kEndingPost, NOT_ENTERED);
      if (fill) fill(r, i);
      f.Write(i, r);
    }
  }

  // Steps of keys, each followed by its check (see support/key_script.h).
  using Step = KeyStep;
  void Script(std::vector<Step> steps) { ScriptKeys(*con_, std::move(steps)); }
  // Keys of a text, for a Step.
  static std::vector<Key> K(const std::string& text, std::initializer_list<Key> then = {}) {
    return KeysOf(text, then);
  }

  // Runs `body` as `program` over these keys; the program it hands over to
  // ("" when the keys ran out), every key used by then.
  std::string RunOverKeys(std::string_view program, const std::function<void()>& body,
                          std::initializer_list<Key> ks) {
    con_->PushKeys(ks);
    const std::string next = RunUntilHandOver(program, body);
    if (!next.empty()) {
      EXPECT_EQ(con_->PendingKeys(), 0u);
    }
    return next;
  }

  void Keys(std::initializer_list<Key> ks) { con_->PushKeys(ks); }
  void Type(const std::string& s) { con_->Type(s); }
  std::string Row(int row) const { return con_->Text(row); }
  std::string At(int row, int col, int len) const { return con_->TextAt(row, col, len); }
  // The text is somewhere on the screen.
  bool Shows(const std::string& text) const {
    for (int r = 1; r <= Screen::kRows; ++r)
      if (Row(r).find(text) != std::string::npos) return true;
    return false;
  }

  TempDir dir_;
  std::filesystem::path old_cwd_;
  HeadlessConsole* con_ = nullptr;
  std::unique_ptr<TestLauncher> launcher_;
};

}  // namespace qx::testkit
