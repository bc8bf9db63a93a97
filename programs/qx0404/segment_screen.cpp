// The set-up screen: the grid of six segments by the date row and five
// areas, the dates and states of the segments, the closing banners and the
// held-posting marker.
#include <string>
#include <vector>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/console.h"
#include "programs/qx0404/qx0404.h"

namespace qx::qx0404 {
namespace {

// Code-page 437 line characters of the grid.
constexpr char kV = '\xB3', kH = '\xC4';

// A rule across the grid: the first column (the areas' 10), then segments
// of 9 each behind a crossing.
std::string Rule(char left, char cross, char right, int first = 10, int segments = 6) {
  // With the defaults a rule is 1 + 10 + 6 * 10 + 1 = 72 characters, the same width as the text
  // rows.
  std::string line = left + std::string(first, kH);
  for (int k = 0; k < segments; ++k) line += cross + std::string(9, kH);
  return line + right;
}

const std::string kCells = [] {
  std::string cells;
  for (int k = 0; k < 6; ++k) cells += std::string(9, ' ') + kV;
  return cells;
}();

// Gives 17 lines: six for the headings and the date row, two for each area, and the bottom rule.
// The short rule follows 11 characters of its row, so 11 + 1 + 9 + 5 * 10 + 1 again makes 72.
std::vector<std::string> GridLines() {
  const std::string rule = Rule('\xC3', '\xC5', '\xB4');
  std::vector<std::string> lines = {
      Rule('\xDA', '\xC2', '\xBF'),
      kV + std::string(10, ' ') + kV + "  Today  " + kV + " CurDay  " + kV + " CurWeek " + kV + " PrvWeek " + kV +
          "CurPeriod" + kV + "PrvPeriod" + kV,
      kV + std::string("Post Date ") + kV + kCells,
      kV + std::string("    ") + kV + "     " + kV + kCells,
      kV + std::string("    ") + kV + "     " + Rule('\xC3', '\xC5', '\xB4', 9, 5),
      kV + std::string("    \xC0\xC4\xC4\xC4\xC4\x10") + kV + kCells,  // the arrow: an L-turn into the row
  };
  for (const char* area : {"Beg Invent", "End Invent", "Trans In  ", "Trans Out ", "Raw Waste "}) {
    lines.push_back(rule);
    lines.push_back(kV + std::string(area) + kV + kCells);
  }
  lines.push_back(Rule('\xC0', '\xC1', '\xD9'));
  return lines;
}

// Segments count from 1: segment 1 starts at column 13 and segment 6 at 63, each nine wide before
// its border.
int CellColumn(int segment) { return 10 * segment + 3; }

// Row 5 holds the headings, so the segment's name is overwritten too.
void ShowNotUsed(int col, const char* middle) {
  Screen& s = TheScreen();
  s.PrintAt(5, col, "segment");
  s.PrintAt(6, col, middle);
  s.PrintAt(7, col, " used");
}

}  // namespace

// A missing or empty file counts as nothing held. Main passes the answer to the POSTED marker and
// to HandOff, which relocates held figures when the chosen date is not today.
bool PostingHeld() {
  const std::string path = DataFileName(MiscLayout());
  if (!FileExists(path)) return false;
  RecordFile misc = RecordFile::OpenExistingReadOnly(path, MiscLayout());
  if (misc.RecordCount() < 1) return false;
  return misc.Read(1).Text(misc_f::kPostedFlag) == "P";
}

// Must run before the states and marks are drawn, since its blank cells would wipe them.
void DrawGrid() {
  Screen& s = TheScreen();
  ShowTitleScreen("Inventory posting for store - " + Ctx().StoreNumber);
  const std::vector<std::string> lines = GridLines();
  // The lines fill rows 4 to 20; row 3 stays free for the banners.
  for (std::size_t i = 0; i < lines.size(); ++i)
    s.PrintAt(4 + static_cast<int>(i), 1, lines[i]);
}

void DrawSegmentStates(const CalendarContext& cal, Orientation o, bool held) {
  Screen& s = TheScreen();

  // With a week start of day 100, the current week shows 100 to 106 and the previous one 93 to 99.
  const double ws = cal.WEEK_START, ps = cal.PERIOD_START;
  std::string first[6] = {DateText(cal.TODAY_DAY), DateText(cal.CURRENT_DAY), DateText(ws),
                          DateText(ws - 7),        DateText(ps),              DateText(cal.PREV_PERIOD_START)};
  std::string second[6] = {"", "", DateText(ws + 6), DateText(ws - 1), DateText(cal.PERIOD_END),
                           DateText(ps - 1)};
  if (first[5] == "   off ") second[5] = " table  ";
  UseNormalColours();
  for (int k = 1; k <= 6; ++k) {
    if (k <= 2 && o.weekly) {
      ShowNotUsed(CellColumn(k), "  not");
      continue;
    }
    s.PrintAt(6, CellColumn(k), first[k - 1]);
    s.PrintAt(7, CellColumn(k), second[k - 1]);
    // The date is already in row 6 here, hence the wider padding to cover it.
    if (k == 1 && o.daily) ShowNotUsed(CellColumn(1), "  not   ");
  }

  UseBrightColours();
  // The literals are split because a hex escape takes in every hex digit after it, such as the
  // "be" here.
  const std::string banner = "\xDA\xC4" "can\xC4" "be\xC4" "closed\xC4\xBF";
  // Separate tests, as CLOSE_DUE may name several closings at once.
  if (cal.CLOSE_DUE.find("PERIOD") != std::string::npos) s.PrintAt(3, 54, banner);
  if (cal.CLOSE_DUE.find("WEEK") != std::string::npos) s.PrintAt(3, 34, banner);
  if (cal.CLOSE_DUE.find("YEAR") != std::string::npos)
    s.PrintAt(3, 1, "\xB2\xC4year\xC4" "can-be\xC4" "closed-\xB2");
  if (held) s.PrintAt(3, 15, "POSTED");
  UseNormalColours();
}

void DrawMarks(const Marks& m) {
  UseBrightColours();
  // Row 0 is the date row, on screen row 9; rules between the areas make the step two, so row 5
  // lands on 19. Blank marks are printed too, replacing those of a date given up with F1.
  for (int r = 0; r <= 5; ++r)
    for (int k = 1; k <= 6; ++k)
      TheScreen().PrintAt(2 * r + 9, 10 * k + 7,
                          std::string(1, m[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)]));
  UseNormalColours();
}

}  // namespace qx::qx0404
