// Start-up of the purchase log: the master files it needs, the menu of each
// caller mode, leaving it, and the cancel menu inside an invoice.
#include <filesystem>

#include "qx0403_fixture.h"

namespace qx::qx0403 {
namespace {

// Starts from a site with one item on file. The tests that empty or remove master files build them
// again in each round, since the round before has damaged them.
class StartupTest : public Qx0403Test {
 protected:
  void SetUp() override {
    Qx0403Test::SetUp();
    WriteItems({{.description = "BEEF PATTY"}});
  }
};

TEST_F(StartupTest, AMasterFileWithoutRecordsEndsTheProgramWithItsMessage) {
  struct Case {
    std::vector<const char*> empty;  // files emptied
    const char* message;
  };
  // Each case also empties the files checked later, so the message shows the order of the checks:
  // inventory first, then vendors, then categories.
  const Case cases[] = {
      {{"QXDINVT.001", "QXDVEND", "QXD410"}, "The inventory file has not been initialized..."},
      {{"QXDVEND", "QXD410"}, "The vendor file has not been set up..."},
      {{"QXD410"}, "The categorey file has not been set up..."},
  };
  for (const Case& c : cases) {
    WriteItems({{.description = "BEEF PATTY"}});
    WriteVendors();
    // The category file only has to hold a record here; the x's are filler.
    RecordFile::Open(SystemFileName("QXD410"), CategoryLayout()).Write(1, std::string(30, 'x'));
    // Cuts the file to no bytes but leaves it in place, unlike the next test, which removes it.
    for (const char* name : c.empty) std::filesystem::resize_file(Ctx().DataPath + name, 0);
    // Set to 1 beforehand, so that the 0 expected after the hand-over shows that the program
    // cleared it.
    Ctx().ReEntryFlag = 1;
    Script({{{keys::Enter}}});
    EXPECT_EQ(Run(), "QX0000") << c.message;
    EXPECT_EQ(At(1, 1, static_cast<int>(std::string(c.message).size())), c.message);
    EXPECT_EQ(At(5, 1, 28), "Press [ENTER] to continue...");
    EXPECT_EQ(launcher_->last().context.ReEntryFlag, 0) << c.message;
  }
}
// A master file that is not there at all: the same message, and neither it
// nor any file opened after it is made.
TEST_F(StartupTest, AMissingMasterFileEndsTheProgramAndIsNotMade) {
  // In the same order as the messages below, which are matched to the files by index.
  const std::vector<std::string> files = {Ctx().DataPath + "QXDINVT.001", SystemFileName("QXDVEND"),
                                          SystemFileName("QXD410")};
  const char* messages[] = {"The inventory file has not been initialized...", "The vendor file has not been set up...",
                            "The categorey file has not been set up..."};
  for (std::size_t i = 0; i < files.size(); ++i) {
    WriteItems({{.description = "BEEF PATTY"}});
    WriteVendors();
    RecordFile::Open(SystemFileName("QXD410"), CategoryLayout()).Write(1, std::string(30, 'x'));
    std::filesystem::remove(files[i]);
    // Removed as well, so that its absence after the run shows that the program ended before it
    // opened the invoice log.
    std::filesystem::remove(DataFileName(InvoiceLogLayout()));
    Script({{{keys::Enter}}});
    EXPECT_EQ(Run(), "QX0000") << messages[i];
    EXPECT_EQ(At(1, 1, static_cast<int>(std::string(messages[i]).size())), messages[i]);
    EXPECT_FALSE(std::filesystem::exists(files[i])) << files[i] << " was made";
    EXPECT_FALSE(std::filesystem::exists(DataFileName(InvoiceLogLayout()))) << messages[i];
  }
}


TEST_F(StartupTest, EachCallerModeHasItsMenuAndItsLastChoiceOrF1LeavesForTheMainMenu) {
  // The first number is the caller mode passed to Run: 1 leaves out deleting and backing out, 2
  // leaves out entering and receiving, and 0 offers everything.
  const std::pair<int, std::vector<std::string>> menus[] = {
      {1, {"Enter invoice", "Receive projected order", "Exit to Main Menu"}},
      {2, {"Delete an invoice", "Backout a single projected order", "Backout ALL projected orders",
           "Exit to Main Menu"}},
      {0, {"Enter invoice", "Delete an invoice", "Receive projected order",
           "Backout a single projected order", "Backout ALL projected orders", "Exit to Main Menu"}},
  };
  for (const auto& [mode, choices] : menus) {
    // Down only moves the bar, which gives the check a step to run in while the menu is still
    // open.
    Script({{{keys::Down}, [&, mode = mode, choices = choices] {
               EXPECT_TRUE(ScreenHas("Inventory purchase log 6.1 for store #001")) << mode;
               // The choices one to a row, in order.
               const std::string screen = con_->Dump();
               // The search for a choice starts where the one before was found, so a choice that
               // is on the screen but above its predecessor counts as missing. Once one is
               // missing, the position is npos and the later ones fail too.
               std::size_t at = 0;
               for (const std::string& c : choices) {
                 at = screen.find(c, at);
                 EXPECT_NE(at, std::string::npos) << mode << ": " << c;
               }
               EXPECT_EQ(ScreenHas("Delete an invoice"), mode != 1) << mode;
               EXPECT_EQ(ScreenHas("Enter invoice"), mode != 2) << mode;
             }},
            {{keys::F1}}});
    EXPECT_EQ(Run(mode), "QX0000") << mode;
    EXPECT_EQ(launcher_->last().context.ReEntryFlag, 0);
  }
}

TEST_F(StartupTest, TheCancelMenuGoesOnWithTheFieldOrDropsTheInvoiceForTheMenu) {
  // Enter takes the first menu choice and SYS fills the vendor field, which leaves the cursor in
  // the date with the system month 04 offered.
  Script({{K("\rSYS"), [this] { EXPECT_EQ(At(5, 18, 2), "04") << "the system date"; }},
          {K("03", {keys::F1}), [this] {
             EXPECT_TRUE(ScreenHas("Continue data entry"));
             EXPECT_TRUE(ScreenHas("Exit"));
           }},
          // Continue: the same field again, the invoice as it was.
          {{keys::Enter}, [this] {
             // The month must be the 03 typed before F1, not the 04 offered at first: going on
             // keeps what was entered.
             EXPECT_FALSE(ScreenHas("Continue data entry"));
             EXPECT_EQ(At(4, 56, 19), "SYSCO FOOD SERVICES");
             EXPECT_EQ(At(5, 18, 2), "03");
           }},
          {{keys::F1, keys::Down, keys::Enter}}});
  // Down moves from Continue to Exit. The program then hands over to itself, and nothing has been
  // logged.
  EXPECT_EQ(Run(), "QX0403");
  EXPECT_EQ(launcher_->last().context.ReEntryFlag, 0) << "the restart opens the menu";
  EXPECT_EQ(Log().RecordCount(), 0);
}

// The colours of the context: titles, the function-key line and the line
// number highlighted, labels and the order list in the bright normal colour,
// values in the normal colours, the cancel-all warning blinking.
TEST_F(StartupTest, ScreensUseTheContextsColours) {
  const ProgramContext& c = Ctx();
  const std::uint8_t normal = AttrOf(static_cast<int>(c.TextFg), static_cast<int>(c.TextBg));
  // In text-mode colour numbers, 8 added to a foreground colour gives its bright shade and 16
  // makes it blink.
  const std::uint8_t bright = AttrOf(static_cast<int>(c.TextFg) + 8, static_cast<int>(c.TextBg));
  const std::uint8_t high = AttrOf(static_cast<int>(c.HighlightFg), static_cast<int>(c.HighlightBg));
  const std::uint8_t blink = AttrOf(static_cast<int>(c.HighlightFg) + 16, static_cast<int>(c.HighlightBg));
  // If two of these colours were the same, the checks below would pass whichever one the screen
  // used.
  ASSERT_NE(normal, bright);
  ASSERT_NE(normal, high);
  // Widened to int so that a failed comparison prints a number; a uint8_t would be printed as a
  // character.
  auto attr = [](int row, int col) { return static_cast<int>(TheScreen().AttrAt(row, col)); };
  // Not used by the invoice in the first script, but the order list in the second one needs an
  // order to show.
  WriteOrder("PSYS0410", {"100    ORDERED            CS   10.00    1   1"});
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "5"));
  Script({{keys, [&] {
             EXPECT_EQ(attr(1, 30), high) << "title";
             EXPECT_EQ(attr(4, 2), bright) << "header label";
             EXPECT_EQ(attr(4, 56), normal) << "vendor name";
             EXPECT_EQ(attr(9, 59), normal) << "total";
             EXPECT_EQ(attr(13, 5), normal) << "box";
             EXPECT_EQ(attr(14, 9), high) << "line number";
             EXPECT_EQ(attr(15, 12), bright) << "line label";
             EXPECT_EQ(attr(23, 1), high) << "function-key line";
           }},
          {{keys::F1, keys::Down, keys::Enter}}});
  EXPECT_EQ(Run(), "QX0403");
  // Run() was called in between, so this script starts again from the menu: two Downs open the
  // order list.
  Script({{{keys::Down, keys::Down, keys::Enter}, [&] {
             EXPECT_EQ(attr(1, 25), high) << "order list title";
             EXPECT_EQ(attr(11, 1), bright) << "order list";
           }},
          {{keys::F1, keys::Up, keys::Up, keys::Enter}, [&] {
             // F1 leaves the list for the menu with the bar back on the first choice. The first Up
             // wraps round to Exit to Main Menu and the second reaches Backout ALL projected
             // orders, whose warning is checked here.
             EXPECT_EQ(attr(3, 1), blink) << "warning";
             EXPECT_EQ(attr(6, 1), high) << "warning box";
           }},
          {{keys::F1, keys::F1}}});
  // The first F1 leaves the warning without confirming it, the second leaves the menu.
  EXPECT_EQ(Run(), "QX0000");
}

}  // namespace
}  // namespace qx::qx0403
