#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report.h"
#include "report/sink.h"

namespace qx::report {
namespace {

// The printed bytes with CR LF as "|" and a form feed as "^".
std::string Shown(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes.compare(i, 2, "\r\n") == 0) {
      out += '|';
      ++i;
    } else if (bytes[i] == '\f') {
      out += '^';
    } else {
      out += bytes[i];
    }
  }
  return out;
}

// A report whose heading is one line "H<page>" and counts `heading_count`.
struct Case {
  const char* what;
  Paging paging;
  int lines;  // detail lines L1, L2, ...
  const char* printed;
};

Paging Make(int capacity, int heading_count, Paging::Check check, bool count_breaking = true,
            bool ff_line = false) {
  Paging p;
  p.capacity = capacity;
  p.heading_count = heading_count;
  p.check = check;
  p.count_breaking_line = count_breaking;
  p.form_feed_line = ff_line;
  return p;
}

TEST(ReportPaging, EachReportsRuleOfWhereAPageBreaks) {
  using C = Paging::Check;
  const Case cases[] = {
      {"before: the line that would pass the capacity starts the page", Make(4, 1, C::Before), 7,
       "H1|L1|L2|L3|^H2|L4|L5|L6|^H3|L7|"},
      {"after: the line that passes the capacity is followed by a new page", Make(4, 1, C::After), 7,
       "H1|L1|L2|L3|L4|^H2|L5|L6|L7|"},
      {"the breaking line not counted: later pages hold one more", Make(4, 1, C::Before, false), 9,
       "H1|L1|L2|L3|^H2|L4|L5|L6|L7|^H3|L8|L9|"},
      {"a form feed as a line of its own", Make(3, 1, C::Before, true, true), 3, "H1|L1|L2|\f|H2|L3|"},
      {"no paging: one page", Paging{}, 3, "H1|L1|L2|L3|"},
  };
  for (const Case& c : cases) {
    TextSink sink;
    Report r(sink, {"QXTEST", "test", "001"}, c.paging, [](Report& rep) { rep.Plain("H" + std::to_string(rep.page())); });
    r.Heading();
    for (int i = 1; i <= c.lines; ++i) r.Line("L" + std::to_string(i));
    r.End();
    std::string shown = Shown(sink.bytes);
    // The form feed line shows as "^|"; the table writes it as "\f|".
    std::string expected = Shown(c.printed);
    EXPECT_EQ(shown, expected) << c.what;
  }
}

TEST(ReportPaging, ABlockStaysOnOnePageAndPlainLinesNeverBreak) {
  TextSink sink;
  Report r(sink, {"QXTEST", "test", "001"}, Make(6, 2, Paging::Check::Before),
           [](Report& rep) { rep.Plain("H" + std::to_string(rep.page())); });
  r.Codes("<S>");
  r.Heading();
  r.Block({"a1", "a2", "a3"});  // count 5
  r.Block({"b1", "b2"});        // 7 > 6: the next page
  EXPECT_EQ(r.count(), 4);
  for (int i = 0; i < 4; ++i) r.Plain("p");  // past the capacity, no break
  EXPECT_EQ(r.count(), 8);
  r.FormFeed();
  r.Codes("<R>");
  r.End();
  EXPECT_EQ(Shown(sink.bytes), "<S>H1|a1|a2|a3|^H2|b1|b2|p|p|p|p|^<R>");
  EXPECT_EQ(r.page(), 2);
}

// A picture is kept on a page like a block, and a text sink keeps its text
// form.
TEST(ReportPaging, APictureTakesItsLinesAndPrintsItsTextForm) {
  class TwoLines : public Picture {
   public:
    int Lines() const override { return 2; }
    std::vector<std::string> TextLines() const override { return {"pic1", "pic2"}; }
  };
  TextSink sink;
  Report r(sink, {"QXTEST", "test", "001"}, Make(3, 1, Paging::Check::Before),
           [](Report& rep) { rep.Plain("H" + std::to_string(rep.page())); });
  r.Heading();
  r.Line("L1");
  r.Draw(TwoLines());
  r.End();
  EXPECT_EQ(Shown(sink.bytes), "H1|L1|^H2|pic1|pic2|");
  EXPECT_EQ(r.count(), 3);
}

}  // namespace
}  // namespace qx::report
