// The maintenance screen: the current vendor, the menu line and its keys.
#include <cctype>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "screen/changed_elsewhere.h"
#include "screen/select.h"
#include "datafiles/layouts.h"
#include "datafiles/masks.h"
#include "platform/console.h"
#include "programs/qx0402/qx0402.h"
#include "programs/qx0402/vendor_screen.h"
#include "frame/help_topics.h"
#include "screen/help.h"

namespace qx::qx0402 {

namespace {

constexpr std::string_view kTitle = "Vendor file maintenance";
constexpr std::string_view kMenu =
    "  [A]dd   [D]elete   [S]earch   [N]ext   [P]revious   [U]pdate    [F1] Exit    ";
constexpr std::string_view kInquiryMenu =
    "               [S]EARCH      [N]EXT      [P]REVIOUS       [F1] EXIT            ";

void Confirm() { TheConsole().Tone(700, 1); }
void EndOfFile() { TheConsole().Tone(100, 3); }

void ShowVendor(Session& s) {
  Screen& scr = TheScreen();
  UseHighlightColours();
  scr.PrintAt(3, 1, FormatUsing("[Vendor number ###]", {s.r}));
  UseNormalColours();
  VendorScreen(s).ShowRecord();
}

void ShowMenuLine(const Session& s) {
  Screen& scr = TheScreen();
  UseNormalColours();
  scr.PrintAt(20, 1, std::string(79, static_cast<char>(205)));
  UseHighlightColours();
  scr.PrintAt(21, 1, s.inquiry ? kInquiryMenu : kMenu);
  UseNormalColours();
}

void DeleteVendor(Session& s) {
  int choice;
  while ((choice = SELECT({" ", " Delete record ", " Retain record "}, 5)) == 1) TheConsole().Beep();
  if (choice == 2) {
    // Not a vendor another terminal has changed since it was shown: the
    // vendor as it is now is shown instead, to be deleted again if meant.
    const bool deleted = s.Delete();
    ShowVendor(s);
    if (!deleted) {
      ShowChangedElsewhere(22);
      return;
    }
  }
  Confirm();
}

}  // namespace

void Maintenance(Session& s) {
  enum { kAll, kRecord, kMenuLine } step = kAll;
  for (;;) {
    if (step == kAll) {
      ShowTitleScreen(kTitle);
      VendorScreen(s).ShowLabels();
    }
    if (step != kMenuLine) ShowVendor(s);
    ShowMenuLine(s);
    Ctx().HelpTopic = help_topic::kVendors;
    const Key k = NextKey();
    BlankRows(21, 22);
    if (IsExitKey(k)) return;
    const int key = k < 256 ? std::toupper(k) : k;
    step = kRecord;
    if (key == 'S') {
      Search(s);
    } else if (key == 'N') {
      if (s.r + 1 > s.Count()) {
        EndOfFile();
        step = kMenuLine;
      } else {
        s.Read(s.r + 1);
      }
    } else if (key == 'P') {
      if (s.r - 1 < 1) {
        s.r = 1;
        EndOfFile();
        step = kMenuLine;
      } else {
        s.Read(s.r - 1);
      }
    } else if (s.inquiry) {
      step = kAll;  // A, D and U change nothing in an inquiry
    } else if (key == 'A') {
      const int before = s.r;
      const bool added = s.Add();
      ShowVendor(s);
      EditVendor(s);
      // Left with nothing typed (F1 at once), the add leaves no empty
      // vendor behind.
      if (!added || !s.DropBlankAdd(before)) Confirm();
    } else if (key == 'D') {
      DeleteVendor(s);
    } else if (key == 'U') {
      EditVendor(s);
    } else {
      step = kAll;
    }
  }
}

}  // namespace qx::qx0402
