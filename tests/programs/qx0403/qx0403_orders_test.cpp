// Projected orders: received into an invoice (the file kept until that
// invoice is posted), backed out, cancelled all at once; and the deletion of
// logged invoices.
#include <filesystem>

#include "datafiles/number_text.h"
#include "programs/qx0403/orders.h"
#include "qx0403_fixture.h"

namespace qx::qx0403 {
namespace {

using namespace inventory_f;

// An order line in the file's fixed columns.
std::string OrderLine(const std::string& stock, double price, int quantity, int record) {
  // The text columns are both padded and cut (6, 18 and 2 characters), so a long stock number
  // cannot move what follows it. The price and quantity have only a minimum width: a price of
  // 10000 or more, or a quantity above 9999, would shift the columns after it.
  char buf[80];
  std::snprintf(buf, sizeof buf, "%-6.6s %-18.18s %-2.2s %7.2f %4d %3d", stock.c_str(), "ORDERED", "CS",
                price, quantity, record);
  return buf;
}

// Puts three items on file, which the order lines name by record number in their last column: item
// 1 with 3 on order, item 2 with 4, item 3 with a blank category. The on-order results expected in
// the tests are worked out from these figures, so the two must change together.
class OrdersTest : public Qx0403Test {
 protected:
  void SetUp() override {
    Qx0403Test::SetUp();
    WriteItems({{.description = "BEEF PATTY", .on_order = 3}, {.description = "BUNS", .stock = "200", .on_order = 4},
                {.description = "NO CATEGORY", .category = " ", .stock = "300"}});
  }
  static constexpr Key kDown = keys::Down;
  bool Exists(const std::string& base) const { return std::filesystem::exists(OrderPath(base)); }
};

TEST_F(OrdersTest, AReceivedOrderStaysOnFileUntilItsInvoiceIsPosted) {
  // The lines come to 2 x 10.00 + 2 x 1.26 = 22.52, the invoice total typed in the header keys.
  WriteOrder("PSYS0410", {OrderLine("100", 10, 2, 1), OrderLine("200", 1.26, 2, 2)});
  // Receive, look at the loaded lines, leave through the cancel menu.
  std::vector<Key> menu = {kDown, kDown, keys::Enter}, pick = {'1', keys::Enter};
  std::vector<Key> header = K(Mmddyy(kCurrent) + "77\rNET\r\r\r\r" "22.52\r");
  // A step's check sees the screen as that step's keys have left it. Two Downs reach the third
  // menu choice, and the list shows the file PSYS0410 as vendor SYS and 04/10.
  Script({{menu, [this] { EXPECT_TRUE(ScreenHas(" 1 SYS-04/10 P")); }},
          {pick},
          {header, [this] {
             EXPECT_EQ(At(4, 56, 19), "SYSCO FOOD SERVICES") << "looked up like a typed vendor";
             EXPECT_EQ(At(15, 25, 3), "100");
             EXPECT_EQ(At(9, 59, 9), "    22.52");
           }},
          {{keys::F1, kDown, keys::Enter}}});
  // Leaving through the cancel menu restarts the program instead of posting, so both the order
  // file and the 3 on order must be as before.
  EXPECT_EQ(Run(), "QX0403");
  EXPECT_TRUE(Exists("PSYS0410"));
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kOnOrder), 3);

  // Received again and posted: the order goes with the posting.
  Script({{menu}, {pick}, {header}, {{keys::F4}}, {K("Y")}});
  EXPECT_EQ(Run(), "QX0403");
  EXPECT_FALSE(Exists("PSYS0410"));
  // Posting takes the received quantities off: 3 - 2 = 1 for item 1 and 4 - 2 = 2 for item 2.
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kOnOrder), 1);
  EXPECT_FLOAT_EQ(ItemRecord(2).Single(kOnOrder), 2);
  RecordFile log = Log();
  // An assertion, because record 1 is read next and is there only if the posting was logged.
  ASSERT_EQ(log.RecordCount(), 1);
  // The category totals are consecutive fields starting at A, so M is 12 fields further on. Both
  // lines are totalled there.
  EXPECT_FLOAT_EQ(log.Read(1).Single(invoice_f::kCategoryA + ('M' - 'A')), 22.52f);
}

TEST_F(OrdersTest, OrderLinesAreCheckedBeforePosting) {
  // Only the first line can be posted: item 3 has no category, and stock 999 is on none of the
  // items. The total typed below, 12, still equals 10 + 1 + 1, so the amounts agree and the lines
  // themselves are what stops the posting.
  WriteOrder("PSYS0410", {OrderLine("100", 10, 1, 1), OrderLine("300", 1, 1, 3), OrderLine("999", 1, 1, 0)});
  Script({{{kDown, kDown, keys::Enter, '1', keys::Enter}},
          {K(Mmddyy(kCurrent) + "77\rNET\r\r\r\r" "12\r")},
          {{keys::F4}, [this] {
             EXPECT_TRUE(ScreenHas("The item selected has not been assigned a category..."));
           }},
          {{keys::Esc}, [this] { EXPECT_EQ(At(14, 7, 3), "  2") << "the user is put on the line"; }}});
  Run();
  EXPECT_EQ(Log().RecordCount(), 0);
  EXPECT_TRUE(Exists("PSYS0410"));
}

TEST_F(OrdersTest, OrderFilesThatCannotBeReceivedAreRefused) {
  std::vector<std::string> many(201, OrderLine("100", 1, 1, 1));
  WriteOrder("PSYS0410", many);
  Invoice inv;
  std::string message;
  // LoadOrder is called directly here, without the screens, so the return value and the message
  // can be checked on their own.
  EXPECT_FALSE(LoadOrder(OrderPath("PSYS0410"), inv, message));
  EXPECT_EQ(message, "This order has more lines than an invoice can hold...");
  // For an order that is not on file only the refusal is checked, not the message.
  EXPECT_FALSE(LoadOrder(OrderPath("PGONE0410"), inv, message));
  // Short lines are read as far as they go.
  WriteOrder("PSYS0411", {"100", "200    BUNS"});
  ASSERT_TRUE(LoadOrder(OrderPath("PSYS0411"), inv, message));
  // The lines hold no vendor, so the code comes from the file name: PSYS0411 gives SYS.
  EXPECT_EQ(inv.vendor_code, "SYS");
  // The description starts in column 8 and is 18 wide: BUNS is followed by 14 blanks although the
  // line ends right after it.
  EXPECT_EQ(inv.lines[1].description, "BUNS" + std::string(14, ' '));
  // The file has two lines, so the third invoice line must be empty, even though the same invoice
  // was passed to the refused loads before.
  EXPECT_EQ(inv.lines[2].stock, "");
}

TEST_F(OrdersTest, BackOutTakesTheOrderOffButNeverBelowZero) {
  // One line for each edge: 5 to take off where 3 are on order, a negative quantity, record 0, and
  // record 9 where the file has three items. The last two must not keep the rest from being backed
  // out.
  WriteOrder("PSYS0410", {OrderLine("100", 10, 5, 1), OrderLine("200", 1, -2, 2), OrderLine("300", 1, 1, 0),
                          OrderLine("300", 1, 1, 9)});
  Script({{{kDown, kDown, kDown, keys::Enter, '1', keys::Enter}, [this] {
             EXPECT_TRUE(ScreenHas("Back out order PSYS0410.p01? Its quantities come off order"));
           }},
          // Enter answers No: the order and its quantities stay.
          {{keys::Enter}, [this] {
             // After a No the program is back at the top of its menu, which is why the next step
             // needs the same three Downs again.
             EXPECT_TRUE(Exists("PSYS0410"));
             EXPECT_FLOAT_EQ(ItemRecord(1).Single(kOnOrder), 3);
           }},
          {{kDown, kDown, kDown, keys::Enter, '1', keys::Enter, 'Y'},
           [this] { EXPECT_EQ(con_->beeps(), 2) << "process completed"; }}});
  Run();
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kOnOrder), 0) << "5 off 3";
  EXPECT_FLOAT_EQ(ItemRecord(2).Single(kOnOrder), 4) << "a negative line is skipped";
  EXPECT_FALSE(Exists("PSYS0410"));
}

TEST_F(OrdersTest, BackOutOfAnOrderThatHasGoneSaysSo) {
  WriteOrder("PSYS0410", {OrderLine("100", 10, 1, 1)});
  // The file is removed by the check, which runs after the list has been shown and before the
  // order is picked. The pick therefore names an order that was there when listed and is gone when
  // used.
  Script({{{kDown, kDown, kDown, keys::Enter}, [this] { std::filesystem::remove(OrderPath("PSYS0410")); }},
          {{'1', keys::Enter}, [this] {
             EXPECT_TRUE(ScreenHas("This order is no longer on file..."));
             EXPECT_FALSE(ScreenHas("Process completed"));
           }}});
  Run();
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kOnOrder), 3);
}

TEST_F(OrdersTest, CancelAllClearsOnOrderOnlyWhenThereAreOrders) {
  // Four Downs reach the fifth choice, and C confirms the warning.
  std::vector<Key> cancel = {kDown, kDown, kDown, kDown, keys::Enter, 'C'};
  Script({{cancel}});
  Run();
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kOnOrder), 3) << "no order files: nothing changes";

  WriteOrder("PSYS0410", {OrderLine("100", 10, 1, 1)});
  WriteOrder("PPRO0409", {OrderLine("200", 1, 1, 2)});
  WriteOrder("PSYS0410", {OrderLine("100", 10, 1, 1)});
  // The extension carries the store number: this store's orders end in .p01, so this one must
  // survive the cancelling.
  std::ofstream(Ctx().DataPath + "PSYS0410.p02") << "another store\r\n";
  Script({{cancel}});
  Run();
  // The figures are cleared, not reduced by the orders: item 2 had 4 on order and its order is for
  // 1, yet 0 is left.
  EXPECT_FLOAT_EQ(ItemRecord(1).Single(kOnOrder), 0);
  EXPECT_FLOAT_EQ(ItemRecord(2).Single(kOnOrder), 0);
  EXPECT_FALSE(Exists("PSYS0410"));
  EXPECT_FALSE(Exists("PPRO0409"));
  EXPECT_TRUE(std::filesystem::exists(Ctx().DataPath + "PSYS0410.p02"));
}

class DeletionTest : public Qx0403Test {
 protected:
  void SetUp() override {
    Qx0403Test::SetUp();
    WriteItems({{.description = "BEEF PATTY"}});
    RecordFile log = Log();
    // Status, vendor code and number as they are stored: the code blank-padded to three
    // characters, the number zero-filled to ten digits. The rows differ only in status and vendor,
    // so a search for SYS and 45 has to pass over records 2 and 3.
    const char* rows[][3] = {{"U", "SYS", "0000000045"}, {"D", "SYS", "0000000045"},
                             {"U", "PR ", "0000000045"}, {"U", "SYS", "0000000045"}};
    int n = 0;
    for (const auto& row : rows) {
      Record r(InvoiceLogLayout());
      r.SetText(invoice_f::kStatus, row[0]);
      r.SetText(invoice_f::kDate, "041126");
      r.SetText(invoice_f::kVendorCode, row[1]);
      r.SetText(invoice_f::kNumber, row[2]);
      // Counts n up before using it, so record 1 gets 101.00 and record 4 gets 104.00, and the
      // Write below uses the same n. The amount on the screen thus tells which record was found.
      r.SetSingle(invoice_f::kAmount, 100 + ++n);
      log.Write(n, r);
    }
  }
};

TEST_F(DeletionTest, SearchFindsPaddedNumbersSkipsDeletedAndEndsPastTheLast) {
  // SYS fills the three-character field and needs no Enter, while the shorter PR further down
  // does.
  Script({{{keys::Enter, 'S', 'Y', 'S', '4', '5', keys::Enter}, [this] {
             EXPECT_EQ(At(6, 21, 10), "0000000045") << "45 is stored with eight zeros";
             EXPECT_TRUE(ScreenHas("$101.00"));
           }},
          {{'C'}, [this] { EXPECT_TRUE(ScreenHas("$104.00")) << "record 2 is deleted"; }},
          {{'C'}, [this] {
             EXPECT_TRUE(ScreenHas("There are no more invoices that match this description on file"));
           }},
          // A two-letter code is blank-padded: the third record is found, and deleted.
          {{keys::Enter, 'P', 'R', keys::Enter, '4', '5', keys::Enter}, [this] {
             EXPECT_TRUE(ScreenHas("$103.00"));
           }},
          {{'X'}, [this] { EXPECT_TRUE(ScreenHas("invalid entry...")); }},
          {{keys::Esc, 'D'}, [this] { EXPECT_TRUE(ScreenHas("Enter vendor code :")); }},
          {{'P', 'R', keys::Enter, '4', '5', keys::Enter}, [this] {
             EXPECT_TRUE(ScreenHas("There are no more invoices"));
           }}});
  Run(2);
  RecordFile log = Log();
  // Deleting only changes the status: the record keeps its place and can still be read, but the
  // search no longer finds it.
  EXPECT_EQ(log.Read(3).Text(invoice_f::kStatus), "D");
  EXPECT_EQ(log.Read(1).Text(invoice_f::kStatus), "U");
}

TEST_F(DeletionTest, TheReviewShowsTheInvoiceInTheStoresDateOrder) {
  for (const auto& [options, date] : {std::pair{"", "04/11/26"}, std::pair{"....I", "11-04-26"}}) {
    Ctx().OptionsText = options;
    // The date is captured by an initializer because C++17 does not let a lambda capture a
    // structured binding by its plain name.
    Script({{{keys::Enter, 'S', 'Y', 'S', '4', '5', keys::Enter}, [this, date = date] {
               EXPECT_EQ(At(1, 25, 31), "Invoice deletion for store #001");
               EXPECT_EQ(At(5, 1, 28), std::string("Invoice date .......") + date);
               EXPECT_EQ(At(6, 1, 30), "Invoice number .....0000000045");
               EXPECT_EQ(At(7, 1, 23), "Vendor code ........SYS");
               EXPECT_EQ(At(8, 1, 33), "Total ..............      $101.00");
               EXPECT_EQ(At(10, 1, 53), "[F1]exit     [C]ontinue search     [D]elete invoice :");
             }},
            {{keys::F1}, [this] { EXPECT_TRUE(ScreenHas("Enter vendor code :")); }}});
    // The invoice was left with F1 and not deleted, so the second round finds record 1 again.
    Run(2);
  }
}

}  // namespace
}  // namespace qx::qx0403
