// Looking into a report's PDF as a reader would, with poppler's tools: its
// text (pdftotext -layout), its pages, its fonts, one page as a picture; and
// the pages of the printed text to hold it against.
//
//   if (auto why = PdfToolsMissing(); !why.empty()) GTEST_SKIP() << why;
//   EXPECT_EQ(PdfTextPages(pdf), TextPages(spool));
#pragma once
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux.h"

namespace qx::testkit {

// A tool's standard output; what it says on standard error is dropped.
inline std::string RunTool(const std::vector<std::string>& args, int* status = nullptr) {
  std::vector<std::string> quiet = {"sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null"};
  quiet.insert(quiet.end(), args.begin(), args.end());
  return Tmux::Run(quiet, status);
}

// Why the PDF cannot be looked into here ("" when it can).
inline std::string PdfToolsMissing() {
  for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts", "pdftoppm"}) {
    int status = -1;
    RunTool({tool, "-v"}, &status);
    if (status == 127 || status < 0) return std::string(tool) + " not installed (poppler-utils)";
  }
  return "";
}

using TextPage = std::vector<std::string>;

// The pages of printed text (UTF-8, as the spool holds it): split at the
// form feeds; each page's lines without CR and trailing blanks, from its
// first line that holds anything to its last (a reader of a PDF page cannot
// tell blank lines at its top or bottom); after the last form feed, a page
// only when something is printed there. Printer codes (ESC with its command
// and, for ESC - and ESC !, its parameter; SI, DC2) are no text.
inline std::vector<TextPage> TextPages(std::string_view printed) {
  std::vector<TextPage> pages;
  TextPage page;
  std::string line;
  bool ink = false;
  const auto end_line = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    page.push_back(line);
    line.clear();
  };
  const auto end_page = [&] {
    end_line();
    while (!page.empty() && page.back().empty()) page.pop_back();
    std::size_t first = 0;
    while (first < page.size() && page[first].empty()) ++first;
    pages.emplace_back(page.begin() + static_cast<std::ptrdiff_t>(first), page.end());
    page.clear();
    ink = false;
  };
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const char c = printed[i];
    if (c == '\f') end_page();
    else if (c == '\n') end_line();
    else if (c == '\x1b') i += i + 1 < printed.size() && (printed[i + 1] == '-' || printed[i + 1] == '!') ? 2 : 1;
    else if (static_cast<unsigned char>(c) >= 32) {
      line += c;
      if (c != ' ') ink = true;
    }
  }
  if (ink) end_page();
  return pages;
}

// The number (from 0) of the first line of printed text that holds a
// character, -1 when none does.
inline int FirstPrintedLine(std::string_view printed) {
  int line = 0;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const char c = printed[i];
    if (c == '\n') ++line;
    else if (c == '\x1b') i += i + 1 < printed.size() && (printed[i + 1] == '-' || printed[i + 1] == '!') ? 2 : 1;
    else if (static_cast<unsigned char>(c) > 32) return line;
  }
  return -1;
}

// The text of the PDF's pages as pdftotext -layout gives it, in pages as
// TextPages makes them.
inline std::vector<TextPage> PdfTextPages(const std::string& pdf) {
  std::string text = RunTool({"pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"});
  return TextPages(text);
}

inline int PdfPageCount(const std::string& pdf) {
  std::istringstream in(RunTool({"pdfinfo", pdf}));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Pages:", 0) == 0) return std::atoi(line.c_str() + 6);
  return -1;
}

// The page size in points, "width x height".
inline std::string PdfPageSize(const std::string& pdf) {
  std::istringstream in(RunTool({"pdfinfo", pdf}));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Page size:", 0) != 0) continue;
    std::istringstream words(line.substr(10));
    std::string w, x, h;
    words >> w >> x >> h;
    return w + " x " + h;
  }
  return "";
}

// The fonts pdffonts lists (name, type, embedded), one a line; `embedded`
// tells whether there is at least one and every one is in the file.
inline std::string PdfFonts(const std::string& pdf, bool* embedded) {
  std::istringstream in(RunTool({"pdffonts", pdf}));
  std::string line, fonts;
  int n = 0;
  *embedded = true;
  for (int i = 0; std::getline(in, line); ++i) {
    if (i < 2 || line.empty()) continue;  // the column titles and their rule
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // name type [type] encoding emb sub uni object ID
    if (w.size() < 7) continue;
    const std::string& emb = w[w.size() - 5];
    *embedded = *embedded && emb == "yes";
    fonts += w[0] + " " + w[1] + " emb " + emb + "\n";
    ++n;
  }
  if (n == 0) *embedded = false;
  return fonts;
}

// The page rendered in grey at 72 dots an inch (a dot a point): the darkest
// dot (0 black, 255 white) between rows top and bottom (and columns left and
// right), -1 when it cannot be rendered.
inline int PdfInk(const std::string& pdf, int page, int top, int bottom, int left = 0, int right = 1 << 20) {
  const std::string p = std::to_string(page);
  const std::string pgm = RunTool({"pdftoppm", "-gray", "-r", "72", "-f", p, "-l", p, pdf});
  std::istringstream in(pgm);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  if (magic != "P5" || w <= 0 || h <= 0) return -1;
  const std::size_t start = static_cast<std::size_t>(in.tellg()) + 1;
  if (pgm.size() < start + static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return -1;
  int darkest = 255;
  for (int y = std::max(top, 0); y < std::min(bottom, h); ++y)
    for (int x = std::max(left, 0); x < std::min(right, w); ++x)
      darkest = std::min(darkest, static_cast<int>(static_cast<unsigned char>(
                                      pgm[start + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                          static_cast<std::size_t>(x)])));
  return darkest;
}

}  // namespace qx::testkit
