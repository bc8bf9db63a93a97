// The PDF destination on a file system without hard links (FAT, a share
// without them): link(2) fails there with EPERM, and a report takes its name
// another way. This test program stands in for such a file system: while
// `no_links` is set, link() fails as it does there. `other_terminal` makes a
// second terminal put its report under a name in the instant after this one
// found the name free and before it renamed its report there.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "report/destination.h"
#include "report/report.h"
#include "report/sink.h"
#include "support/in_fresh_dir.h"
#include "support/temp_dir.h"

namespace {
bool no_links = false;
bool other_terminal = false;
bool other_wrote = false;
constexpr const char* kOtherReport = "the other terminal's report";
}  // namespace

extern "C" int link(const char* from, const char* to) noexcept {
  if (no_links) {
    errno = EPERM;
    return -1;
  }
  return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int rename(const char* from, const char* to) noexcept {
  if (other_terminal && ::access(to, F_OK) != 0) {
    other_terminal = false;
    const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
      other_wrote = ::write(fd, kOtherReport, std::char_traits<char>::length(kOtherReport)) > 0;
      ::close(fd);
    }
  }
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace qx::report {
namespace {

namespace fs = std::filesystem;
using testkit::TempDir;

class PdfWithoutHardLinks : public testkit::InFreshDir {
 protected:
  void SetUp() override {
    InFreshDir::SetUp();
    no_links = true;
    other_terminal = other_wrote = false;
  }
  void TearDown() override {
    no_links = other_terminal = false;
    InFreshDir::TearDown();
  }
};

void PrintOne(Sink& sink, const std::string& name) {
  Report r(sink, {"QXTEST", name, "001"});
  r.Plain("one line of " + name);
  r.End();
}

TEST_F(PdfWithoutHardLinks, EveryReportKeepsItsOwnFileAndNoOtherIsWrittenOver) {
  auto printer = OpenDestination("pdf:reports/", {"QXTEST", "print", "001"});
  PrinterSink sink(*printer);
  other_terminal = true;
  PrintOne(sink, "same");
  PrintOne(sink, "same");  // within the same second: "-2"
  printer->Close();
  std::vector<std::string> names, contents;
  for (const auto& e : fs::directory_iterator("reports")) {
    names.push_back(e.path().filename().string());
    contents.push_back(TempDir::Read(e.path().string()));
  }
  std::sort(names.begin(), names.end());
  const int ours = static_cast<int>(std::count_if(contents.begin(), contents.end(),
                                                  [](const std::string& c) { return c.rfind("%PDF-", 0) == 0; }));
  EXPECT_EQ(ours, 2);
  if (other_wrote) {
    EXPECT_NE(std::find(contents.begin(), contents.end(), std::string(kOtherReport)), contents.end())
        << "the other terminal's report was written over";
  }
  EXPECT_EQ(names.size(), other_wrote ? 3u : 2u) << "no temporary file is left";
  for (const std::string& n : names) EXPECT_EQ(n.rfind("001-QXTEST-same-", 0), 0u) << n;
}

}  // namespace
}  // namespace qx::report
