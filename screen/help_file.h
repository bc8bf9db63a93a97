// The site's help file: one text file of sections, one section a screen,
// which the help key shows over the screen in use.
//
//   # Lines starting with '#' are comments.
//   [4031] Purchase log: the invoice header
//   Type the vendor code, the invoice date ...
//   [23 QX0502] Posting: the counts          a section for one program only
//   ...
//
// A section starts with a line "[TOPIC]" or "[TOPIC PROGRAM]", TOPIC the
// screen's HelpTopic, followed by its title; its text is every line up to
// the next section (blank lines at its end dropped). A section naming the
// running program is taken before one naming none. The file is UTF-8 text
// (so any editor can change it); the screens get its code-page form.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

// The help file of a site: ProgramPath + kHelpFileName.
inline constexpr const char* kHelpFileName = "QXHELP.TXT";
std::string HelpFilePath();

struct HelpSection {
  std::string title;               // CP437
  std::vector<std::string> lines;  // CP437, as written (not yet fitted to a window)
};

// The section for topic in the text of a help file, preferring one that
// names program; nullopt when the text has none.
std::optional<HelpSection> FindHelpSection(std::string_view file_text, int topic,
                                           std::string_view program);

// Lines cut to width at blanks (a word longer than width is cut), each
// continuation indented like the line it comes from.
std::vector<std::string> WrapHelpLines(const std::vector<std::string>& lines, std::size_t width);

}  // namespace qx
