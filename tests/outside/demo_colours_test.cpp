#include <gtest/gtest.h>

#include "frame/context.h"
#include "screen/errbeep.h"
#include "screen/select.h"
#include "screen/window.h"
#include "demo_site.h"
#include "platform/headless.h"

namespace qx {
namespace {

// A cell reads when its character colour is not its ground's colour, bright
// or not (bright white on light grey does not read).
bool Readable(std::uint8_t attr) { return (attr & 0x07) != ((attr >> 4) & 0x07); }

// Every cell of the block whose text is not blank reads.
void ExpectReadable(int top, int left, int bottom, int right, const char* what) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      if (TheScreen().CharAt(r, c) != ' ') {
        EXPECT_TRUE(Readable(TheScreen().AttrAt(r, c))) << what << " at " << r << "," << c;
      }
    }
}

TEST(DemoColours, EveryPopUpReads) {
  DemoSite site;
  ASSERT_EQ(site.error(), "");
  Ctx() = site.Context();
  ResetWindows();
  HeadlessConsole& con = InstallHeadless();

  // The data-entry error pop-up, looked at while it waits for Esc.
  con.on_empty = [](HeadlessConsole& h) {
    ExpectReadable(11, 9, 18, 71, "error pop-up");
    h.on_empty = nullptr;
    h.PushKey(keys::Esc);
  };
  ERRBEEP("123", "Store not on file");

  // A titled pick list after the bar has moved over every item.
  con.on_empty = [](HeadlessConsole& h) {
    ExpectReadable(7, 28, 11, 60, "pick list");
    h.on_empty = nullptr;
    h.PushKey(keys::Enter);
  };
  con.PushKeys({keys::Down, keys::Down, keys::Down});
  SELECTS({" One", " Two", " Three"}, 5, "Choose one");
  ResetWindows();
}

}  // namespace
}  // namespace qx
