// qxdata run in-process on a temporary directory: its arguments, its
// standard input given as text, and what it wrote to either output kept.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/qxdata/qxdata.h"

namespace qx::testkit {

class QxdataRun : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ / name; }
  // Runs qxdata; stdin is `input`.
  int Qx(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    out_.str("");
    err_.str("");
    return qxdata::Run(args, in, out_, err_);
  }
  TempDir dir_;
  std::ostringstream out_, err_;
};

}  // namespace qx::testkit
