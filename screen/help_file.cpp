/*
 * Finds one screen's section in the help text and fits its lines to a window. FindHelpSection
 * walks the text once, using ParseHeader to tell where sections start, and converts what it keeps
 * from UTF-8 to CP437. WrapHelpLines works on that converted form, where one byte is one column.
 */
#include "screen/help_file.h"

#include <charconv>

#include "frame/context.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace qx {

std::string HelpFilePath() { return Ctx().ProgramPath + kHelpFileName; }

namespace {

struct Header {
  int topic = 0;
  std::string program;  // "" when the section serves every program
  std::string title;
};

// "[4031] Title" or "[23 QX0502] Title"; nullopt for any other line.
std::optional<Header> ParseHeader(std::string_view line) {
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view inside = Trim(line.substr(1, close - 1));
  Header h;
  // For "[23 QX0502]" the blank is at 2, so number is "23"; for "[4031]" there is no blank and
  // substr takes the whole text.
  const auto blank = inside.find(' ');
  const std::string_view number = inside.substr(0, blank);
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), h.topic);
  // The number must be read to its end and fit an int. A line such as "[Esc] closes the window"
  // fails here and stays ordinary help text.
  if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
  if (blank != std::string_view::npos) h.program = Upper(Trim(inside.substr(blank + 1)));
  h.title = std::string(Trim(line.substr(close + 1)));
  return h;
}

}  // namespace

std::optional<HelpSection> FindHelpSection(std::string_view text, int topic,
                                           std::string_view program) {
  std::optional<HelpSection> general, own;
  // The slot that body lines go to; null while the lines belong to no wanted section, including
  // those before the first header.
  std::optional<HelpSection>* filling = nullptr;
  const std::string wanted = Upper(program);
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Tested before headers and body text, so a comment inside a section is dropped from it.
    if (!line.empty() && line.front() == '#') continue;
    if (auto h = ParseHeader(line)) {
      // Cleared at every header, or the lines of a skipped section would be added to the one
      // before it.
      filling = nullptr;
      // Another topic, another program's section, or a second copy: skipped.
      if (h->topic != topic) continue;
      std::optional<HelpSection>* slot =
          h->program.empty() ? &general : h->program == wanted ? &own : nullptr;
      if (!slot || *slot) continue;
      *slot = HelpSection{Utf8ToCp437(h->title), {}};
      filling = slot;
      continue;
    }
    if (filling) (*filling)->lines.push_back(Utf8ToCp437(TrimRight(line)));
  }
  std::optional<HelpSection>& found = own ? own : general;
  // Lines were right-trimmed when stored, so a line of blanks counts as empty here too.
  if (found)
    while (!found->lines.empty() && found->lines.back().empty()) found->lines.pop_back();
  return found;
}

std::vector<std::string> WrapHelpLines(const std::vector<std::string>& lines, std::size_t width) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    // Limited to half the width so that each continuation keeps room for text. A blank line has no
    // first character (npos) and gets the limit as well.
    const std::size_t indent = std::min(line.find_first_not_of(' '), width / 2);
    std::string rest = line;
    while (rest.size() > width) {
      std::size_t cut = rest.rfind(' ', width);
      // A blank found at or before the indent would leave no text on the line, so the word is cut
      // at width. With width 10, "  alpha beta gamma" is cut at 7 and becomes "  alpha", "  beta"
      // and "  gamma".
      if (cut == std::string::npos || cut <= indent) cut = width;
      out.push_back(std::string(TrimRight(rest.substr(0, cut))));
      std::size_t next = rest.find_first_not_of(' ', cut);
      rest = next == std::string::npos ? std::string() : std::string(indent, ' ') + rest.substr(next);
    }
    out.push_back(rest);
  }
  return out;
}

}  // namespace qx
