/*
 * Sends a report's lines to the sink and counts them to place the page breaks. Line, Block and
 * Draw go through Paged, which may start a new page; Plain counts but never breaks, and Print does
 * not count.
 */
#include "report/report.h"

#include <utility>

namespace qx::report {

Report::Report(Sink& sink, PrintJob job, Paging paging, HeadingFn heading)
    : sink_(sink), job_(std::move(job)), paging_(paging), heading_(std::move(heading)) {
  sink_.Begin(job_);
}

void Report::Send(std::string_view text) { sink_.Write(text); }

void Report::Codes(std::string_view codes) { Send(codes); }

void Report::Print(std::string_view text) {
  line_.assign(text);
  line_ += "\r\n";
  Send(line_);
}

void Report::Plain(std::string_view text) {
  Print(text);
  ++count_;
}

template <class PrintFn>
void Report::Paged(int n, const PrintFn& print) {
  if (paging_.check == Paging::Check::Before) {
    // With a capacity of 60 and 58 lines counted, a block of 3 makes 61, so the page breaks first
    // and the block stays whole.
    const bool breaks = count_ + n > paging_.capacity;
    if (breaks) NewPage();
    print();
    if (!breaks || paging_.count_breaking_line) count_ += n;
    return;
  }
  print();
  count_ += n;
  // Here the line that exceeds the capacity still prints on the old page.
  if (count_ > paging_.capacity) NewPage();
}

void Report::Line(std::string_view text) {
  Paged(1, [&] { Print(text); });
}

void Report::Block(const std::vector<std::string>& lines) {
  Paged(static_cast<int>(lines.size()), [&] {
    for (const std::string& l : lines) Print(l);
  });
}

void Report::Draw(const Picture& picture) {
  Paged(picture.Lines(), [&] { sink_.Draw(picture); });
}

void Report::Heading() {
  // Raised first, so that the heading can print its own page number. The count is set afterwards
  // and replaces whatever the heading's lines added.
  ++page_;
  if (heading_) heading_(*this);
  count_ = paging_.heading_count;
}

void Report::NewPage() {
  FormFeed();
  Heading();
}

void Report::FormFeed() { Send(paging_.form_feed_line ? "\f\r\n" : "\f"); }

void Report::End() { sink_.End(); }

}  // namespace qx::report
