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
#include "platform/cp437.h"
#include "programs/qx0404/qx0404.h"

namespace qx::qx0404 {
namespace {

const std::string kCells = "         │         │         │         │         │         │";

std::vector<std::string> GridLines() {
  const std::string rule = "├──────────┼─────────┼─────────┼─────────┼─────────┼─────────┼─────────┤";
  std::vector<std::string> lines = {
      "┌──────────┬─────────┬─────────┬─────────┬─────────┬─────────┬─────────┐",
      "│          │  Today  │ CurDay  │ CurWeek │ PrvWeek │CurPeriod│PrvPeriod│",
      "│Post Date │" + kCells,
      "│    │     │" + kCells,
      "│    │     ├─────────┼─────────┼─────────┼─────────┼─────────┼─────────┤",
      "│    └────►│" + kCells,
  };
  for (const char* area : {"Beg Invent", "End Invent", "Trans In  ", "Trans Out ", "Raw Waste "}) {
    lines.push_back(rule);
    lines.push_back("│" + std::string(area) + "│" + kCells);
  }
  lines.push_back("└──────────┴─────────┴─────────┴─────────┴─────────┴─────────┴─────────┘");
  return lines;
}

int CellColumn(int segment) { return 10 * segment + 3; }

void ShowNotUsed(int col, const char* middle) {
  Screen& s = TheScreen();
  s.PrintAt(5, col, "segment");
  s.PrintAt(6, col, middle);
  s.PrintAt(7, col, " used");
}

}  // namespace

bool PostingHeld() {
  const std::string path = DataFileName(MiscLayout());
  if (!FileExists(path)) return false;
  RecordFile misc = RecordFile::OpenExistingReadOnly(path, MiscLayout());
  if (misc.RecordCount() < 1) return false;
  return misc.Read(1).Text(misc_f::kPostedFlag) == "P";
}

void DrawGrid() {
  Screen& s = TheScreen();
  ShowTitleScreen("Inventory posting for store - " + Ctx().StoreNumber);
  const std::vector<std::string> lines = GridLines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    s.PrintAt(4 + static_cast<int>(i), 1, Utf8ToCp437(lines[i]));
}

void DrawSegmentStates(const CalendarContext& cal, Orientation o, bool held) {
  Screen& s = TheScreen();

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
    if (k == 1 && o.daily) ShowNotUsed(CellColumn(1), "  not   ");
  }

  UseBrightColours();
  const std::string banner = Utf8ToCp437("┌─can─be─closed─┐");
  if (cal.CLOSE_DUE.find("PERIOD") != std::string::npos) s.PrintAt(3, 54, banner);
  if (cal.CLOSE_DUE.find("WEEK") != std::string::npos) s.PrintAt(3, 34, banner);
  if (cal.CLOSE_DUE.find("YEAR") != std::string::npos)
    s.PrintAt(3, 1, Utf8ToCp437("▓─year─can-be─closed-▓"));
  if (held) s.PrintAt(3, 15, "POSTED");
  UseNormalColours();
}

void DrawMarks(const Marks& m) {
  UseBrightColours();
  for (int r = 0; r <= 5; ++r)
    for (int k = 1; k <= 6; ++k)
      TheScreen().PrintAt(2 * r + 9, 10 * k + 7,
                          std::string(1, m[static_cast<std::size_t>(r)][static_cast<std::size_t>(k - 1)]));
  UseNormalColours();
}

}  // namespace qx::qx0404
