// A small store for the batch posting scenarios: an inventory file and
// posting templates built by code, the program run in-process on the
// headless console.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "frame/context.h"
#include "frame/frame.h"
#include "browse/template_file.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "programs/qx0502/qx0502.h"
#include "support/key_script.h"
#include "support/program_site.h"

namespace qx::qx0502 {

// A column of a template under test: label, screen position, data number.
struct Col {
  std::string label;
  int position;
  int data_number;
};

class Qx0502Test : public testkit::ProgramSite {
 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    Ctx().CallerMode = 1;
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

};

}  // namespace qx::qx0502
