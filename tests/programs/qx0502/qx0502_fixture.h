// A small store for the batch posting scenarios: an inventory file and
// posting templates built by code, the program run in-process on the
// headless console.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "common/context.h"
#include "common/frame.h"
#include "common/template_file.h"
#include "common/window.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0502/qx0502.h"
#include "support/key_script.h"
#include "support/temp_dir.h"

namespace qx::qx0502 {

// A column of a template under test: label, screen position, data number.
struct Col {
  std::string label;
  int position;
  int data_number;
};

class Qx0502Test : public ::testing::Test {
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
    c.CallerMode = 1;
  }
  void TearDown() override {
    launcher_.reset();
    ResetWindows();
    std::filesystem::current_path(old_cwd_);
  }

  std::string Path(const std::string& name) const { return dir_ / name; }

  // n inventory records "ITEM i"; fill changes record i.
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
  Record Item(int n) const { return RecordFile::Open(Path("QXDINVT.001"), InventoryLayout()).Read(n); }

  // A saved template of the inventory file (key column 0, columnar).
  void MakeTemplate(const std::string& file, std::initializer_list<Col> cols) {
    Template t;
    t.file_number = 1;
    int c = 1;
    for (const Col& col : cols) {
      BrowserColumn& b = t.columns[static_cast<std::size_t>(c++)];
      b.label = col.label;
      b.position = col.position;
      if (const FieldDef* d = InventoryLayout().Field(col.data_number)) SetColumnField(b, *d);
    }
    RecordFile f = OpenTemplate(Path(file));
    WriteTemplate(f, t);
  }
  // The posting template of the demo site's shape.
  void MakePostingTemplate(const std::string& name = "INVPST2") {
    MakeTemplate(name + ".QXS", {{"*DESCRIPT.", 6, 1}, {"END COUNT", 31, 80}, {"TRANS IN", 42, 81}});
  }

  std::string Run() { return testkit::RunUntilHandOver("QX0502", Main); }

  void Keys(std::initializer_list<Key> ks) { con_->PushKeys(ks); }
  void Type(const std::string& s) { con_->Type(s); }
  std::string Row(int row) const { return con_->Text(row); }
  std::string At(int row, int col, int len) const { return con_->TextAt(row, col, len); }
  bool Shows(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (Row(r).find(text) != std::string::npos) return true;
    return false;
  }

  testkit::TempDir dir_;
  std::filesystem::path old_cwd_;
  HeadlessConsole* con_ = nullptr;
  std::unique_ptr<TestLauncher> launcher_;
};

}  // namespace qx::qx0502
