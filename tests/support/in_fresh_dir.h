// A test run in a fresh directory of its own, as a program runs in its site
// directory (the error log and the printer's spool file land there); the
// working directory is put back and the directory removed afterwards.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace qx::testkit {

class InFreshDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshDir("qxtest-");
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_, old_;
};

}  // namespace qx::testkit
