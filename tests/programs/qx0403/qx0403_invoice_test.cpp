// Invoice entry as the manager types it: header, lines, totals, F3, F4, the
// printout and the restart for the next invoice.
#include "datafiles/number_text.h"
#include "qx0403_fixture.h"
#include "support/lock_holder.h"

#include <chrono>
#include <memory>

namespace qx::qx0403 {
namespace {

using namespace inventory_f;

// Types whole invoices through the scripted console and checks the screen, the item file, the
// invoice log and the printout against them. Each test builds one key list up to the point of
// interest, then gives Script pairs of keys and a check, so a check sees the screen left by the
// keys before it. Nothing is posted until F4 is answered with Y.
class InvoiceTest : public Qx0403Test {
 protected:
  void SetUp() override {
    Qx0403Test::SetUp();
    // Needs the directory and calendar made by the base SetUp, so it comes second. Record 1 can be
    // received; record 2 has a blank category and is there to be refused.
    WriteItems({{.description = "BEEF PATTY"}, {.description = "NO CATEGORY", .category = " ", .stock = "300"}});
  }
};

// Follows one invoice from the keys to every place it leaves a trace. The header says 5.00 but the
// lines make 2 x 10.00 + 1.51 = 21.51, a difference of 16.51. F3 takes the total as the invoice
// amount, which brings the difference to 0.00 and lets F4 ask for the posting.
TEST_F(InvoiceTest, TwoLinesBalancedPostedLoggedPrintedAndTheNextInvoiceOpens) {
  std::vector<Key> keys = {keys::Enter};  // Enter invoice
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "5"));
  add(K("100", {keys::Enter}));     // BEEF PATTY, 10.00 a case of 4
  add(K("2", {keys::Enter, keys::Enter}));  // 2 cases, the vendor's price
  add(K("TAX", {keys::Enter}));
  add(K("1.505", {keys::Enter}));
  add({keys::F3, keys::F4});
  Script({{keys, [this] {
             EXPECT_TRUE(ScreenHas("Are you sure you want to post at this time ?"));
             // The 1.505 typed for tax counts as 1.51, so the total is 21.51 and not 21.505.
             EXPECT_EQ(At(8, 59, 9), "    21.51");
             EXPECT_EQ(At(11, 59, 9), "     0.00");
           }},
          {K("Y")}});
  EXPECT_EQ(Run(), "QX0403");
  // The program hands over to itself with the flag set, which is how the next run knows to open an
  // empty invoice straight away.
  EXPECT_EQ(launcher_->last().context.ReEntryFlag, 1);

  const Record item = ItemRecord(1);
  // Dated the current day under "D": day, week and period buckets.
  for (int seg : {kCurDay, kCurWeek, kCurPeriod}) {
    // Two cases of 4 are 8 count units; the buckets hold count units, not cases.
    EXPECT_FLOAT_EQ(item.Single(seg + kReceived), 8) << seg;
    // 8 on hand at 2.00 and 8 received at 10.00 / 4 = 2.50 give (16 + 20) / 16 = 2.25.
    EXPECT_FLOAT_EQ(item.Single(seg + kAveragePrice), 2.25f) << seg;
  }
  // The current day lies in the current week, so the previous week must not take the receipt as
  // well.
  EXPECT_FLOAT_EQ(item.Single(kPrevWeek + kReceived), 0);
  RecordFile log = Log();
  ASSERT_EQ(log.RecordCount(), 1);
  const Record r = log.Read(1);
  // The log keeps the number filled with zeros to ten digits, and a later search has to match that
  // form.
  EXPECT_EQ(r.Text(invoice_f::kNumber), "0000000077");
  EXPECT_EQ(r.Text(invoice_f::kTerms).substr(0, 6), "NET 30");
  EXPECT_FLOAT_EQ(r.Single(invoice_f::kAmount), 21.51f);
  EXPECT_FLOAT_EQ(r.Single(invoice_f::kSalesTax), 1.51f);

  const std::string& out = printer_->Output();
  EXPECT_NE(out.find("                      Inventory Received - Purchase Log"), std::string::npos);
  EXPECT_NE(out.find("Vendor : SYSCO FOOD SERVICES  SYS-SYS0001 Invoice Number  0000000077"), std::string::npos);
  EXPECT_NE(out.find("  1   100      BEEF PATTY           10.00CS      2.00CS  $     20.00"), std::string::npos);
  EXPECT_NE(out.find("  2                               SALES TAX              $      1.51"), std::string::npos);
  EXPECT_EQ(out.back(), '\f');
}

TEST_F(InvoiceTest, HeaderAndLineScreensAsLaidOut) {
  // The fifth character of the options selects the date order: with I, 11 April shows as 11-04-26
  // and is typed as 110426.
  Ctx().OptionsText = "    I";  // day first
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(K("SYS"));
  Script({{keys, [this] {
             EXPECT_EQ(At(4, 2, 20), "Vendor Code.... SYS ");
             EXPECT_EQ(At(4, 40, 36), "Vendor Name.... SYSCO FOOD SERVICES ");
             EXPECT_EQ(At(5, 2, 24), "Invoice Date... 11-04-26");
             EXPECT_EQ(At(7, 2, 24), "Due date.......   -  -  ");
             EXPECT_EQ(At(8, 40, 28), "Invoice Amt.... $       0.00");
             EXPECT_EQ(At(10, 40, 28), std::string(16, ' ') + "────────────");
             EXPECT_EQ(At(11, 40, 28), "Difference..... $       0.00");
           }},
          {K("110426" "9\r\r\r\r\r" "0\r"), [this] {
             EXPECT_EQ(At(13, 5, 3), "╔══");
             EXPECT_EQ(At(19, 74, 3), "══╝");
             EXPECT_EQ(At(14, 5, 6), "║   1 ");
             EXPECT_EQ(At(15, 12, 19), "Stock num..        ");
             EXPECT_EQ(At(16, 12, 19), "Quantity...    0.00");
             EXPECT_EQ(At(17, 40, 25), "Total Value...$      0.00");
             EXPECT_EQ(At(23, 1, 30), "▒▒▒▒F1.cancel exit▒F8.search▒F");
             // Stops the check here if no tone was sounded, since back() on an empty list is
             // undefined.
             ASSERT_FALSE(con_->tones().empty());
             EXPECT_EQ(con_->tones().back().hz, 134);
           }}});
  Run();
}

TEST_F(InvoiceTest, AfterAPostingTheRestartOpensAnEmptyInvoiceOnceAndClearsTheFlag) {
  // Stands in for the hand-over after a posting. No key is typed, so the screen checked is the one
  // the program opens by itself, past the menu.
  Ctx().ReEntryFlag = 1;
  Script({{{}, [this] {
    EXPECT_TRUE(ScreenHas("Vendor Code...."));
    EXPECT_FALSE(ScreenHas("Enter invoice"));
    EXPECT_EQ(Ctx().ReEntryFlag, 0) << "an error now must not lead into a new invoice again";
  }}});
  Run();
}

// Walks the invoice date through its refusals in one run. Esc closes each message and leaves the
// cursor on the part that was refused; each backspace then goes back one part, so the number of
// backspaces before a new date depends on where the last one failed.
TEST_F(InvoiceTest, DatesRefusedAndAcceptedByMonthLengthWindowAndCalendar) {
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(K("SYS"));
  Script({{keys},
          {K("023126"), [this] { EXPECT_TRUE(ScreenHas("Invalid day...")); }},
          // back on the day; 10 January is long before the previous period
          {K("\x1b\x08" "0110\r"), [this] { EXPECT_TRUE(ScreenHas("Invoice date out of system range...")); }},
          // 99 is 1999, long before the calendar
          {K("\x1b" "99"), [this] { EXPECT_TRUE(ScreenHas("Invoice date out of system range...")); }},
          // the day after the current day is not yet open under "D"
          {K("\x1b" "\x08" "\x08" + Mmddyy(kCurrent + 1)), [this] {
             EXPECT_TRUE(ScreenHas("Invoice date out of system range..."));
           }},
          {K("\x1b" "\x08" "\x08" + Mmddyy(kCurrent - 6)), [this] {
             // Six days back is record 94, 5 April: in the previous week but still within period
             // 4, so there are buckets for it.
             EXPECT_FALSE(ScreenHas("Data entry error"));
             EXPECT_EQ(At(5, 18, 8), Mmddyy(kCurrent - 6).substr(0, 2) + "/" +
                                         Mmddyy(kCurrent - 6).substr(2, 2) + "/26");
           }}});
  Run();
}

// Shows that F9 and F10 move through the 200 lines as a ring, and that a field still being typed
// is taken before the function key acts. Without the second rule the stock number or quantity
// would be lost whenever Enter was left out.
TEST_F(InvoiceTest, LinesWrapAround200AndTypedTextCountsBeforeAFunctionKey) {
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "0"));
  Script({{keys},
          {{keys::F9}, [this] { EXPECT_EQ(At(14, 7, 3), "200"); }},
          {{keys::F10}, [this] { EXPECT_EQ(At(14, 7, 3), "  1"); }},
          // "100" then F10 at once: the item is taken and line 2 shows
          {K("100", {keys::F10}), [this] {
             EXPECT_EQ(At(14, 7, 3), "  2");
             EXPECT_EQ(At(9, 59, 9), "     0.00");
           }},
          {{keys::F9}, [this] { EXPECT_EQ(At(15, 55, 10), "BEEF PATTY"); }},
          // a quantity typed and F3 at once counts, and F3 takes the new total
          {K("\r" "3", {keys::F3}), [this] {
             // 3 cases at 10.00 are in the total before F3 copies it to the invoice amount; had F3
             // acted first, the amount would have stayed 0.00.
             EXPECT_EQ(At(8, 59, 9), "    30.00");
             EXPECT_EQ(At(11, 59, 9), "     0.00");
           }}});
  Run();
}

TEST_F(InvoiceTest, ItemErrorsAndAStockNumberTwoItemsShare) {
  // Writes records 1 and 2 again as they were and adds record 3 with the stock number of record 1.
  // The lookup is expected to settle on the later record.
  WriteItems({{.description = "BEEF PATTY"}, {.description = "NO CATEGORY", .category = " ", .stock = "300"},
              {.description = "LATER BEEF", .stock = "100"}});
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "0"));
  Script({{keys},
          {K("999", {keys::Enter}), [this] {
             EXPECT_TRUE(ScreenHas("The item that you selected is not on file for this vendor..."));
           }},
          {K("\x1b" "300", {keys::Enter}), [this] {
             EXPECT_TRUE(ScreenHas("The item selected has not been assigned a category..."));
           }},
          {K("\x1b" "100", {keys::Enter}), [this] { EXPECT_EQ(At(15, 55, 10), "LATER BEEF"); }}});
  Run();
}

// The same invoice is tried twice, once balanced to the cent and answered with N, then one cent
// off. The first try shows that the refusal of the second comes from the amount alone.
TEST_F(InvoiceTest, AnUnbalancedInvoiceIsNotPosted) {
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "100.004"));
  add(K("M1", {keys::Enter}));
  Script({{keys},
          {K("100", {keys::Enter, keys::F4}), [this] {
             EXPECT_TRUE(ScreenHas("Are you sure you want to post at this time ?")) << "100.004 is 100.00";
           }},
          {K("N"), [this] { EXPECT_FALSE(ScreenHas("Are you sure")); }},
          // line 1 again, its amount now 100.01
          {K(std::string{} , {keys::F9, keys::Enter, '1', '0', '0', '.', '0', '1', keys::Enter, keys::F4}), [this] {
             // The total of 100.01 against an amount of 100.00 is one cent out, which is enough to
             // keep the question from appearing.
             EXPECT_TRUE(ScreenHas("I N V O I C E   O U T   O F   B A L A N C E"));
           }}});
  Run();
  EXPECT_EQ(Log().RecordCount(), 0);
}

// Posting comes before printing, so giving up on the printer cannot undo it. The user has to be
// told both halves, or the same invoice might be entered a second time.
TEST_F(InvoiceTest, APrinterLeftWithF1AfterThePostingLeavesTheInvoicePostedAndSaysSo) {
  printer_->FailNext(1000, 27);
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "20"));
  add(K("100\r2\r\r", {keys::F4, 'Y'}));
  Script({{keys, [this] { EXPECT_TRUE(ScreenHas("P R I N T E R   N O T   R E A D Y")); }},
          {{keys::F1}, [this] {
             EXPECT_TRUE(ScreenHas("The invoice has been posted and logged."));
             EXPECT_TRUE(ScreenHas("The purchase log was not printed completely."));
           }},
          {{keys::Enter}}});
  // After an incomplete printout the program goes to QX0000 with the flag at 0, unlike a normal
  // posting, which restarts QX0403 with the flag at 1.
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(launcher_->last().context.ReEntryFlag, 0);
  EXPECT_EQ(Log().RecordCount(), 1);
  // The receipt of 2 x 4 units is in the item file although the printout failed.
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kCurDay + kReceived), 8);
}

// Two terminals confirming F4 within a moment: the second waits for the
// first's posting and posts after it.
TEST_F(InvoiceTest, APostingWaitsForAnotherProgramsShortUpdate) {
  testkit::ShortLockWait wait(std::chrono::milliseconds(500), std::chrono::seconds(10));
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "20"));
  add(K("100\r2\r\r", {keys::F4}));
  std::unique_ptr<testkit::LockHeldElsewhere> other;
  Script({{keys, [&] { other = std::make_unique<testkit::LockHeldElsewhere>(Ctx().DataPath, std::chrono::milliseconds(100)); }},
          {{'Y'}}});
  EXPECT_EQ(Run(), "QX0403");
  EXPECT_EQ(Log().RecordCount(), 1);
  EXPECT_FALSE(FileExists(Path("QXDELOG")));
}

// Two terminals confirming F4 at once: the second finds the data files
// locked past the wait, says so and keeps the invoice; F4 posts it once the
// other program is done.
TEST_F(InvoiceTest, APostingKeptWaitingByAnotherProgramKeepsTheInvoice) {
  testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  auto other = std::make_unique<testkit::LockHeldElsewhere>(Ctx().DataPath);
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "20"));
  add(K("100\r2\r\r", {keys::F4, 'Y'}));
  Script({{keys, [this] {
             EXPECT_TRUE(ScreenHas("Another program is updating the data files."));
             EXPECT_TRUE(ScreenHas("The invoice is kept: press F4 to post it when"));
             EXPECT_EQ(Log().RecordCount(), 0);
           }},
          {{keys::Esc}, [&] {
             EXPECT_FALSE(ScreenHas("Another program is updating"));
             EXPECT_EQ(At(9, 40, 28), "Total so far... $      20.00") << "the invoice is on the screen still";
             other.reset();  // the other program has finished
           }},
          {{keys::F4, 'Y'}}});
  EXPECT_EQ(Run(), "QX0403");
  ASSERT_EQ(Log().RecordCount(), 1);
  EXPECT_FLOAT_EQ(Log().Read(1).Single(invoice_f::kAmount), 20);
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kCurDay + kReceived), 8);
  EXPECT_FALSE(FileExists(Path("QXDELOG"))) << "no error screen on the way";
}

TEST_F(InvoiceTest, UnderOrientationAADayInNoBucketIsRefused) {
  // Today is fifteen days past the current day, after the current period's end
  // (day 112): days 113-115 fall in no bucket until the period is closed.
  WriteCalendar('A', kCurrent + 15);
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(K("SYS"));
  Script({{keys},
          {K(Mmddyy(kCurrent + 14)), [this] { EXPECT_TRUE(ScreenHas("Invoice date out of system range...")); }},
          {K("\x1b\x08\x08" + Mmddyy(kCurrent + 15)), [this] {
             // Record 115 lies in the same gap as the refused 114, so it is accepted for being
             // today's date and not for having a bucket.
             EXPECT_FALSE(ScreenHas("Data entry error")) << "today is taken under A";
           }}});
  Run();
}

// Item 1 is SYS's case of 4; the vendor changed to PR on the header after
// the line was entered leaves an item PR does not sell: it would post as one
// count unit a case.
TEST_F(InvoiceTest, ALineWhoseItemDoesNotCarryTheVendorIsNotPosted) {
  WriteItems({{.description = "BEEF PATTY"}, {.description = "LETTUCE", .vendor = "PR", .stock = "200"}});
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "20"));
  add(K("100\r2\r\r"));                        // line 1: 2 cases at 10.00
  add(std::vector<Key>(10, keys::Backspace));  // from line 2 back to the vendor code
  Script({{keys, [this] { EXPECT_EQ(At(4, 18, 3), "SYS"); }},
          {K("PR\r\r\r\r\r\r\r\r\r\r"), [this] {
             EXPECT_EQ(At(4, 56, 19), "FRESH POINT PRODUCE");
             EXPECT_TRUE(ScreenHas("The item that you selected is not on file for this vendor..."))
                 << "the lines are checked again for the new vendor";
           }},
          {{keys::Esc}, [this] { EXPECT_EQ(At(14, 7, 3), "  1"); }},
          // on line 2, F4: refused, and the user is put back on line 1
          {{keys::F10, keys::F4}, [this] {
             EXPECT_TRUE(ScreenHas("The item that you selected is not on file for this vendor..."));
             EXPECT_FALSE(ScreenHas("Are you sure"));
           }},
          {{keys::Esc}, [this] { EXPECT_EQ(At(14, 7, 3), "  1"); }},
          // the line made a PR item: 2 cases post
          {K("200\r2\r10\r", {keys::F4}), [this] { EXPECT_TRUE(ScreenHas("Are you sure")); }},
          {K("Y")}});
  EXPECT_EQ(Run(), "QX0403");
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kCurDay + kReceived), 0);
  EXPECT_FLOAT_EQ(ItemRecord(2).Single(kCurDay + kReceived), 8);
}

// The item loses the invoice's vendor at another terminal while the question
// before posting waits: the posting checks the item as it is then, refuses
// the line and posts nothing.
TEST_F(InvoiceTest, AnItemThatLostTheVendorBeforeTheConfirmationIsNotPosted) {
  WriteItems({{.description = "BEEF PATTY"}});
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(Header(Mmddyy(kCurrent), "20"));
  add(K("100\r2\r\r", {keys::F4}));
  Script({{keys, [this] {
             ASSERT_TRUE(ScreenHas("Are you sure"));
             RecordFile f = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
             Record item = f.Read(1);
             item.SetText(inventory_f::kVendorCode1, "PR");
             f.Write(1, item);
           }},
          {K("Y"), [this] {
             EXPECT_TRUE(ScreenHas("The item that you selected is not on file for this vendor..."));
           }},
          {{keys::Esc}, [this] { EXPECT_EQ(At(14, 7, 3), "  1"); }}});
  Run();
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kCurDay + kReceived), 0) << "not received as 2 count units";
  EXPECT_EQ(Log().RecordCount(), 0);
}

// A letter in a quantity, price or amount, or a number its field cannot
// show, is refused with the pop-up and the field is asked again; the value
// typed next is taken.
TEST_F(InvoiceTest, NumberFieldsRefuseWhatIsNoNumberOrCannotBeShown) {
  struct Case {
    const char* field;
    std::string before;  // keys from line 1 to the field
    std::string refused;
    std::string total;   // total so far once 2 is typed instead
  } cases[] = {
      {"quantity", "100\r", "2X", "    20.00"},
      {"quantity", "100\r", "1E4", "    20.00"},
      {"price", "100\r2\r", "9E99", "     4.00"},
      // 9999.90 a case x 999.99 cases (a full field, taken without Enter) is
      // more than the line total shows
      {"price", "100\r999.99", "9999.9", "  1999.98"},
      {"special amount", "TAX\r", "9E99", "     2.00"},
      {"special amount", "M1\r", "1.5O", "     2.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.refused);
    TearDown();
    SetUp();
    std::vector<Key> keys = {keys::Enter};
    auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
    add(Header(Mmddyy(kCurrent), "0"));
    add(K(c.before));
    Script({{keys},
            {K(c.refused + "\r"), [&] {
               EXPECT_TRUE(ScreenHas("Data entry error [ " + c.refused + " ]"));
               EXPECT_FALSE(ScreenHas("%"));
             }},
            {K("\x1b" "2\r"), [&] {
               EXPECT_EQ(At(9, 59, 9), c.total);
               EXPECT_FALSE(ScreenHas("Data entry error"));
             }}});
    Run();
  }
}

TEST_F(InvoiceTest, AnInvoiceAmountTheHeaderCannotShowIsAskedAgain) {
  std::vector<Key> keys = {keys::Enter};
  auto add = [&keys](std::vector<Key> more) { keys.insert(keys.end(), more.begin(), more.end()); };
  add(K("SYS" + Mmddyy(kCurrent) + "77\rNET\r\r\r\r"));
  Script({{keys},
          {K("9E99\r"), [this] {
             EXPECT_TRUE(ScreenHas("Data entry error [ 9E99 ]"));
             EXPECT_FALSE(ScreenHas("%"));
           }},
          {K("\x1b" "20.5X\r"), [this] { EXPECT_TRUE(ScreenHas("Data entry error [ 20.5X ]")); }},
          {K("\x1b" "20.50\r"), [this] {
             EXPECT_EQ(At(8, 59, 9), "    20.50");
             EXPECT_TRUE(ScreenHas("Stock num..")) << "on to the lines";
           }}});
  Run();
}

// Tests the totals without a store or console, on an Invoice held in memory. The difference is the
// sum of the lines less the invoice amount, worked out in whole cents.
TEST(Totals, AmountsAreComparedInCentsAndF3TakesTheCurrentTotal) {
  Invoice inv;
  inv.amount = "100.004";
  inv.lines[0].extension = "60";
  inv.lines[7].extension = "40";
  RecomputeTotals(inv);
  EXPECT_EQ(inv.difference, 0);
  inv.lines[7].extension = "40.01";
  RecomputeTotals(inv);
  EXPECT_DOUBLE_EQ(inv.difference, 0.01);
  Balance(inv);
  // Balance rewrites the amount text from the current total, 60 + 40.01, and the old 100.004 is
  // gone.
  EXPECT_EQ(inv.amount, "100.01");
  EXPECT_EQ(inv.difference, 0);
  inv.lines[0].extension = "-10";
  RecomputeTotals(inv);
  // -10 + 40.01 = 30.01 against 100.01: a negative line lowers the total, and a total below the
  // amount gives a negative difference.
  EXPECT_DOUBLE_EQ(inv.difference, -70);
}

}  // namespace
}  // namespace qx::qx0403
