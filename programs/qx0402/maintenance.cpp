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

constexpr int kStatusRow = 24;

void Confirm() { TheConsole().Tone(700, 1); }

// "Vendor SYS (number 3)", or "Vendor number 3" while it has no code.
std::string VendorNamed(const Session& s) {
  const std::string code = s.rec.Trimmed(vendor_f::kCode);
  return code.empty() ? "Vendor number " + std::to_string(s.r)
                      : "Vendor " + code + " (number " + std::to_string(s.r) + ")";
}

// The update walk, and what it did to the vendor.
void EditAndSay(Session& s, bool added) {
  const std::string before = s.rec.bytes();
  EditVendor(s);
  if (added)
    TellWhatHappened(IsUsedVendor(s.rec) ? VendorNamed(s) + " added"
                                         : VendorNamed(s) + " added without a code: an empty slot until one is typed");
  else TellWhatHappened(VendorNamed(s) + (s.rec.bytes() == before ? ": nothing changed" : " changed"));
}
void EndOfFile() { TheConsole().Tone(100, 3); }

// Draws only the number and the field values; the labels must already be on the screen from
// Maintenance's full redraw.
void ShowVendor(Session& s) {
  Screen& scr = TheScreen();
  UseHighlightColours();
  scr.PrintAt(3, 1, FormatUsing("[Vendor number ###]", {s.r}));
  UseNormalColours();
  VendorScreen(s).ShowRecord();
}

// Needed on every round of the loop, because Maintenance blanks row 21 once a key other than help
// arrives.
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
    const std::string named = VendorNamed(s);
    const bool deleted = s.Delete();
    if (deleted) TellWhatHappened(named + " deleted");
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
    ShowWhatHappened(kStatusRow);
    Ctx().HelpTopic = help_topic::kVendors;
    const Key k = NextKey();
    BlankRows(21, 22);
    BlankRows(kStatusRow, kStatusRow);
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
      if (s.Add()) {
        ShowVendor(s);
        EditAndSay(s, true);
        // Left with nothing typed (F1 at once), the add leaves no empty
        // vendor behind.
        if (s.DropBlankAdd(before)) {
          TellWhatHappened("Nothing was typed: no vendor added");
        } else {
          Confirm();
        }
      } else {
        // The file is full: the edit works on the vendor shown.
        TellWhatHappened("The vendor file holds its 999 vendors: none was added");
        ShowWhatHappened(kStatusRow);
        EditAndSay(s, false);
        Confirm();
      }
    } else if (key == 'D') {
      DeleteVendor(s);
    } else if (key == 'U') {
      EditAndSay(s, false);
    } else {
      step = kAll;
    }
  }
}

}  // namespace qx::qx0402
