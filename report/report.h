// A printed report: pages of a fixed width and length, a heading at the top
// of each page, detail lines, form feeds and the printer's codes. The report
// keeps the page's line count and the page number and starts a new page
// (form feed, heading) where its paging says; every report of the suite
// prints through it, onto a Sink (sink.h).
//
//   Report r(RunPrinter(), JobOf("vendor-listing", 132), paging, heading);
//   r.Codes(SetupCodes(ctx.PrinterCodes));
//   r.Heading();                       // the first page: no form feed
//   for (...) r.Block(seven_lines);    // a new page wherever a block would not fit
//   r.FormFeed();
//   r.Codes(ResetCodes(ctx.PrinterCodes));
//   r.End();                           // a PDF destination writes its file here
//
// The count is the report's own: a heading leaves it at heading_count, each
// line printed adds one. Reports differ in when they look at it, and the
// paging keeps each one's rule.
#pragma once
#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "report/sink.h"

namespace qx::report {

struct Paging {
  enum class Check {
    Before,  // a line (block) that would take the count past capacity starts a new page first
    After,   // a line (block) that takes the count past capacity is followed by a new page
  };
  int capacity = INT_MAX;  // the count a page may reach
  int heading_count = 0;   // the count a heading leaves
  Check check = Check::Before;
  // With Before: the line that started a new page counts on it (false: it
  // is printed but not counted, so later pages hold one line more).
  bool count_breaking_line = true;
  // A form feed goes out as a line of its own (form feed, CR LF).
  bool form_feed_line = false;
};

class Report {
 public:
  using HeadingFn = std::function<void(Report&)>;

  // Begins the job on the sink; nothing is printed yet.
  Report(Sink& sink, PrintJob job, Paging paging = {}, HeadingFn heading = {});
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Printer codes as they are: no line end, not counted.
  void Codes(std::string_view codes);
  // A line that the paging does not look at (heading lines, closing and
  // filler lines); counted.
  void Plain(std::string_view text);
  // A detail line under the paging.
  void Line(std::string_view text);
  // Lines kept on one page, under the paging as one.
  void Block(const std::vector<std::string>& lines);
  // A picture, kept on one page like a block of its height.
  void Draw(const Picture& picture);
  // The heading at the top of a page: the page number goes up, the heading
  // runs, the count becomes heading_count. Without a form feed (the first
  // page).
  void Heading();
  // A form feed, then the heading.
  void NewPage();
  // A form feed alone, as the paging sends it.
  void FormFeed();
  // Ends the job on the sink (a PDF destination writes its file).
  void End();

  int page() const { return page_; }
  int count() const { return count_; }
  const PrintJob& job() const { return job_; }
  const Paging& paging() const { return paging_; }

 private:
  // Prints n lines with print(), under the paging, and counts them.
  template <class PrintFn>
  void Paged(int n, const PrintFn& print);
  // A line with its CR LF, not counted.
  void Print(std::string_view text);
  void Send(std::string_view text);

  Sink& sink_;
  PrintJob job_;
  Paging paging_;
  HeadingFn heading_;
  int page_ = 0;
  int count_ = 0;
  std::string line_;  // the line being sent, its buffer kept from line to line
};

}  // namespace qx::report
