// The help key on every screen of the purchase log, Esc in its lists, and the
// line that says what a job did: posted and logged, reviewed, deleted, an
// order received, backed out, all cancelled.
#include "qx0403_fixture.h"
#include "support/help_steps.h"

namespace qx::qx0403 {
namespace {

using testkit::Do;
using testkit::HelpSteps;
using testkit::Steps;

class Qx0403HelpTest : public Qx0403Test {
 protected:
  void SetUp() override {
    Qx0403Test::SetUp();
    WriteItems({{.description = "BEEF PATTY"}});
    testkit::InstallSuiteHelp();
  }
  std::string Row(int row) const { return TheScreen().RowText(row); }
};

TEST_F(Qx0403HelpTest, EveryScreenShowsItsHelpAndComesBack) {
  WriteOrder("PSYS0411", {"100    BEEF PATTY         CS  10.00    2   1"});
  std::vector<Key> header = Header(Mmddyy(kCurrent), "20");
  header.erase(header.begin());  // its "S" is typed before the help
  Script(Steps({
      HelpSteps("Purchase log: the menu", "Receive projected order"),
      Do({keys::Enter, 'S'}),  // Enter invoice, the vendor code half typed
      HelpSteps("Purchase log: the invoice header", "Years 86-99 are 1986-1999"),
      Do(header),
      HelpSteps("Purchase log: the invoice lines", "F8 lists the vendor's items"),
      Do({keys::F8}),  // the item list: the help of the lines over it
      HelpSteps("Purchase log: the invoice lines"),
      Do({keys::Esc, keys::F1}),  // out of the list; the cancel box
      HelpSteps("Purchase log: the invoice lines"),
      Do({keys::Esc}),
  }));
  // Esc in the box leaves as its Exit does: the invoice dropped, the menu.
  EXPECT_EQ(Run(), "QX0403");
  EXPECT_EQ(Log().RecordCount(), 0);

  for (const auto& [choice, title] : std::vector<std::pair<int, std::string>>{
           {2, "Purchase log: invoice deletion"},
           {3, "Purchase log: projected orders"},
           {5, "Purchase log: cancel all projected orders"}}) {
    std::vector<Key> to(static_cast<std::size_t>(choice - 1), keys::Down);
    to.push_back(keys::Enter);
    // Esc leaves the order list as F1 does; F1 leaves the others.
    Script(Steps({Do(to), HelpSteps(title), Do({choice == 3 ? keys::Esc : keys::F1})}));
    Run();
    EXPECT_NE(con_->Dump().find("Backout ALL projected orders"), std::string::npos) << "the menu again after " << title;
  }
  // Esc in the menu leaves it as F1: the main menu.
  Script({{{keys::Esc}}});
  EXPECT_EQ(Run(), "QX0000");
}

TEST_F(Qx0403HelpTest, PostedReviewedAndDeletedInvoicesAreSaid) {
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "20"));
  add(K("100\r2\r\r", {keys::F5}));
  Script({{keys, [this] {
             EXPECT_EQ(TrimRight(Row(kStatusRow)), "Invoice 77 of SYS (1 line, 20.00): printed for review, not posted");
             EXPECT_EQ(TrimRight(Row(kStatusRow + 1)), "The review was printed to QXPRINT.TXT");
           }},
          {{keys::F4, 'Y'}}});
  EXPECT_EQ(Run(), "QX0403");
  EXPECT_EQ(Ctx().StatusText,
            "Invoice 77 of SYS (1 line, 20.00): posted and logged\nThe purchase log was printed to QXPRINT.TXT");
  // The next invoice says it, once.
  Script({{{}, [this] {
             EXPECT_EQ(TrimRight(Row(kStatusRow)), "Invoice 77 of SYS (1 line, 20.00): posted and logged");
             EXPECT_EQ(TrimRight(Row(kStatusRow + 1)), "The purchase log was printed to QXPRINT.TXT");
             EXPECT_EQ(Ctx().StatusText, "");
           }}});
  Run();

  // Deleted: said over the next vendor code prompt.
  Ctx().ReEntryFlag = 0;
  Script({{{keys::Down, keys::Enter}},
          {K("SYS77\r", {'D'}), [this] {
             EXPECT_EQ(TrimRight(Row(kStatusRow)),
                       "Invoice 77 of SYS dated 04/11/26 marked deleted; the inventory keeps its posting");
           }},
          {{keys::F1, keys::Esc}}});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Log().Read(1).Text(invoice_f::kStatus), "D");
}

TEST_F(Qx0403HelpTest, OrdersReceivedBackedOutAndCancelledAreSaid) {
  WriteOrder("PSYS0411", {"100    BEEF PATTY         CS  10.00    2   1"});
  Script({{{keys::Down, keys::Down, keys::Enter, '1', keys::Enter}, [this] {
             EXPECT_EQ(TrimRight(Row(kStatusRow)),
                       "Order PSYS0411.p01 received: 1 line; complete the invoice and post it with F4");
           }},
          {{keys::F1, keys::Down, keys::Enter}}});
  EXPECT_EQ(Run(), "QX0403");  // the box's Exit: the menu again, the order still on file

  Script({{{keys::Down, keys::Down, keys::Down, keys::Enter, '1', keys::Enter, 'Y'}, [this] {
             EXPECT_EQ(TrimRight(Row(kStatusRow)),
                       "Order PSYS0411.p01 backed out: 1 item taken off order, the order removed");
           }},
          {{keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter, 'C'}, [this] {
             EXPECT_EQ(TrimRight(Row(kStatusRow)), "No projected order is on file: nothing was cancelled");
           }},
          {{keys::F1}}});
  EXPECT_EQ(Run(), "QX0000");

  WriteOrder("PSYS0412", {"100    BEEF PATTY         CS  10.00    3   1"});
  Script({{{keys::Down, keys::Down, keys::Down, keys::Down, keys::Enter, 'C'}, [this] {
             EXPECT_EQ(TrimRight(Row(kStatusRow)),
                       "1 projected order of store 001 cancelled; every on-order figure is now 0");
           }},
          {{keys::F1}}});
  EXPECT_EQ(Run(), "QX0000");
}

}  // namespace
}  // namespace qx::qx0403
