// Page breaks of the two adjustment reports.
#include "programs/qx0405/reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx::qx0405 {
namespace {

// The line end closes a line and does not separate two, so a spool ending in a form feed line
// yields "\f" as its last element, with no empty one after it.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    out.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

// Detail lines per page: lines between a header's rule line and the next
// form feed or closing line.
std::vector<int> DetailsPerPage(const std::vector<std::string>& lines) {
  std::vector<int> pages;
  for (const std::string& l : lines) {
    // A rule line starts a page at 0. Detail lines begin with a blank, since these record numbers
    // are right-aligned, while headings and closing lines begin with other characters and are not
    // counted.
    if (l.rfind("-----", 0) == 0) pages.push_back(0);
    else if (l.rfind(" ", 0) == 0 && !pages.empty()) ++pages.back();
  }
  return pages;
}

// The month and day of the posting date have one digit each, so the heading shows their blank
// padding, " 5- 3-1989".
const ReportHeading kHeading{"001", DayOf({1989, 5, 3}), {2026, 12, 24}};

// The first page holds 56 lines and a later one 57, so 113 lines fill two pages and the 114th
// opens a third. The break waits for a next line, so a full last page leaves no empty page behind
// it.
TEST(Qx0405Reports, BatchReportBreaksBeforeTheLineThatFillsThePage) {
  for (const auto& [count, pages] : std::vector<std::pair<int, std::vector<int>>>{
           {56, {56}}, {57, {56, 1}}, {113, {56, 57}}, {114, {56, 57, 1}}}) {
    Spool spool;
    BatchReport report(spool, kHeading);
    for (int i = 1; i <= count; ++i) report.Line(i, "Dough", 1, 2, "LB", 2);
    report.Finish();
    const std::vector<std::string> lines = Lines(spool.bytes);
    EXPECT_EQ(DetailsPerPage(lines), pages) << count;
    // The last detail line stands third from the end, before the closing line and the form feed.
    // Its number is padded to three places after a blank.
    EXPECT_EQ(lines[lines.size() - 3], " " + std::to_string(count).insert(0, 3 - std::to_string(count).size(), ' ') +
                                           "    Dough                       1.00           2.00LB       2.00LB      0.00LB")
        << count;
    EXPECT_EQ(lines.back(), "\f");
    EXPECT_EQ(lines[lines.size() - 2], "***END OF REPORT***");
  }
}

// Here the break follows the 59th line at once, so 59 lines already leave a second page with a
// header and no details.
TEST(Qx0405Reports, InventoryReportBreaksAfterTheFiftyNinthLine) {
  for (const auto& [count, pages] : std::vector<std::pair<int, std::vector<int>>>{
           {58, {58}}, {59, {59, 0}}, {60, {59, 1}}, {118, {59, 59, 0}}}) {
    Spool spool;
    InventoryReport report(spool, kHeading);
    for (int i = 1; i <= count; ++i) report.Line(i, "Milk", 1, 0, 0, 0);
    report.Finish("RST");
    const std::vector<std::string> lines = Lines(spool.bytes);
    EXPECT_EQ(DetailsPerPage(lines), pages) << count;
    const std::vector<std::string> end(lines.end() - 3, lines.end());
    EXPECT_EQ(end, (std::vector<std::string>{"***End of Report***", "RST", "\f"})) << count;
    // The count runs on across page breaks.
    EXPECT_EQ(report.posted(), count);
  }
}

TEST(Qx0405Reports, EmptyReportsSayNothingWasPosted) {
  Spool spool;
  BatchReport batches(spool, kHeading);
  batches.Finish();
  InventoryReport items(spool, kHeading);
  // An empty closing text still prints its line, the "" before the last form feed below.
  items.Finish("");
  EXPECT_EQ(Lines(spool.bytes),
            (std::vector<std::string>{
                "Batch adjustment report     Store 001 Processed 12-24-2026 Post date  5- 3-1989",
                "Rec#    Description            Number made    Theo.Yield    Act.Yield     Variance",
                std::string(82, '-'), "No batches posted...", "***END OF REPORT***", "\f",
                "Inventory adjustment report     Store 001 Processed 12-24-2026 Post date  5- 3-1989",
                "Rec#     Description          End Invt.   Trans In   Trans out   Raw waste    Received  ",
                std::string(86, '-') + "  ", "Nothing to post", "***End of Report***", "", "\f"}));
}

}  // namespace
}  // namespace qx::qx0405
