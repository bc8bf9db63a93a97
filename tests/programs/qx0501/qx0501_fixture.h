// A small site in a temporary directory for QX0501 scenarios: the context,
// master files and templates built by code, and the program run in-process
// on the headless console until its keys run out or it hands over.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/frame.h"
#include "browse/record_browser.h"
#include "screen/window.h"
#include "datafiles/dictionary.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0501/qx0501.h"
#include "browse/template_file.h"
#include "support/key_script.h"
#include "support/program_site.h"

namespace qx::qx0501 {

// A column of a template under test: label, screen position, data number.
struct Col {
  std::string label;
  int position;
  int data_number;
};

class Qx0501Test : public testkit::ProgramSite {
 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    Ctx().CallerMode = 0;
  }

  // A master file of n records of file number file_number; fill sets record i.
  void MakeMaster(int file_number, int n, const std::function<void(Record&, int)>& fill) {
    const Layout& l = *EditorCatalogue().Section(file_number);
    RecordFile f = RecordFile::Open(DataFileName(l.base_name()), l);
    for (int i = 1; i <= n; ++i) {
      Record r(l);
      fill(r, i);
      f.Write(i, r);
    }
  }
  std::string MasterPath(int file_number) const {
    return DataFileName(EditorCatalogue().Section(file_number)->base_name());
  }
  Record ReadMaster(int file_number, int n) const {
    const Layout& l = *EditorCatalogue().Section(file_number);
    return Record(l, RecordFile::Open(MasterPath(file_number), l).ReadBytes(n));
  }

  // A saved template: ten records, the columns given first.
  void MakeTemplate(const std::string& file, int file_number, int key_column, char mode,
                    std::initializer_list<Col> cols) {
    Template t;
    t.file_number = file_number;
    t.key_column = key_column;
    t.mode = mode;
    int c = 1;
    for (const Col& col : cols) {
      BrowserColumn& b = t.columns[static_cast<std::size_t>(c++)];
      b.label = col.label;
      b.position = col.position;
      b.data_number = col.data_number;
      if (const FieldDef* d = EditorCatalogue().Lookup(file_number, col.data_number))
        SetColumnField(b, *d);
    }
    RecordFile f = OpenTemplate(Path(file));
    WriteTemplate(f, t);
  }

  // Runs the program over the scripted keys; returns the program a hand-over
  // started, or "" when the keys ran out first.
  std::string Run(int mode = 0) {
    Ctx().CallerMode = static_cast<float>(mode);
    return testkit::RunUntilHandOver("QX0501", Main);
  }
};

}  // namespace qx::qx0501
