// The posting arithmetic: buckets by the date's classification, the cost
// rule and its fallbacks, the posting fields of a "today" invoice, vendor
// prices, on-order figures and the invoice log record.
#include "datafiles/number_text.h"
#include "programs/qx0403/posting.h"
#include "programs/qx0403/purchase_log.h"
#include "qx0403_fixture.h"

namespace qx::qx0403 {
namespace {

using namespace inventory_f;

class PostingTest : public Qx0403Test {
 protected:
  // An invoice of vendor SYS for `amount` with one line: quantity q of item 1
  // at the given price per purchase unit.
  static Invoice OneLine(double q, float price, const std::string& amount = "20") {
    Invoice inv;
    inv.vendor_code = "SYS";
    inv.date = {"04", "11", "26"};
    inv.due = inv.date;
    inv.number = "0000000077";
    inv.amount = amount;
    InvoiceLine& l = inv.lines[0];
    l.stock = "100   ";
    l.price = price;
    l.quantity = ShortestText(q);
    l.reference = "1";
    RecomputeExtension(l);
    return inv;
  }
  PostingPlan Plan(const Invoice& inv, const std::string& status, const std::string& orientation = "D") {
    RecordFile f = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
    return PlanPosting(inv, f, status, orientation);
  }
  static InvoiceLine Line(std::string stock, float price, std::string q, std::string e, std::string ref) {
    InvoiceLine l;
    l.stock = std::move(stock);
    l.price = price;
    l.quantity = std::move(q);
    l.extension = std::move(e);
    l.reference = std::move(ref);
    RecomputeExtension(l);
    return l;
  }
  static const Record& Posted(const PostingPlan& p) { return p.items.at(0).second; }
  // Sets single fields of item 1 on file.
  void SetItemFields(std::initializer_list<std::pair<int, float>> fields) {
    RecordFile f = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
    Record r = f.Read(1);
    for (const auto& [field, value] : fields) r.SetSingle(field, value);
    f.Write(1, r);
  }
};

// Item: 8 on hand at 2.00 in every bucket; 2 cases of 4 at 10.00 a case are
// 8 count units at 2.50, so every touched bucket averages 2.25.
TEST_F(PostingTest, EachBucketOfTheClassificationGetsTheReceiptAtTheWeightedCost) {
  WriteItems({{.description = "BEEF"}});
  struct {
    std::string status;
    std::vector<int> touched;
  } cases[] = {
      {"pp/", {kPrevPeriod}},
      {"pw/cp/", {kPrevWeek, kCurPeriod}},
      {"cd/cw/cp/", {kCurDay, kCurWeek, kCurPeriod}},
  };
  for (const auto& c : cases) {
    const Record r = Posted(Plan(OneLine(2, 10), c.status));
    for (int seg : {kCurDay, kCurWeek, kCurPeriod, kPrevWeek, kPrevPeriod}) {
      const bool hit = std::find(c.touched.begin(), c.touched.end(), seg) != c.touched.end();
      EXPECT_FLOAT_EQ(r.Single(seg + kAveragePrice), hit ? 2.25f : 2.0f) << c.status << " " << seg;
      EXPECT_FLOAT_EQ(r.Single(seg + kReceived), hit ? 8.0f : 0.0f) << c.status << " " << seg;
    }
    EXPECT_FLOAT_EQ(r.Single(kReceivedPost), 0) << c.status;
  }
}

TEST_F(PostingTest, CostFallsBackOnTheReferenceThenCurrentThenPreviousPeriod) {
  WriteItems({{.description = "BEEF", .average = 0}});
  Record r = ItemRecord(1);
  // No average of its own and no reference: the current period's (4.00).
  r.SetSingle(kCurPeriod + kAveragePrice, 4);
  EXPECT_FLOAT_EQ(BucketCost(r, kCurDay, 0, 8, 2.5f), (8 * 4 + 8 * 2.5f) / 16);
  // The reference price comes first.
  EXPECT_FLOAT_EQ(BucketCost(r, kCurDay, 3, 8, 2.5f), (8 * 3 + 8 * 2.5f) / 16);
  // Neither: the previous period's.
  r.SetSingle(kCurPeriod + kAveragePrice, 0);
  r.SetSingle(kPrevPeriod + kAveragePrice, 5);
  EXPECT_FLOAT_EQ(BucketCost(r, kCurDay, 0, 8, 2.5f), (8 * 5 + 8 * 2.5f) / 16);
  // Nothing on hand after the receipt (negative beginning counts as 0): the receipt's cost.
  r.SetSingle(kCurDay + kBeginning, -5);
  r.SetSingle(kCurDay + kReceived, -8);
  EXPECT_FLOAT_EQ(BucketCost(r, kCurDay, 0, 8, 2.5f), 2.5f);
}

// Every bucket without an average of its own, the previous period at 5.10 and
// the previous week at 3.30: the current period falls back on the previous
// period's average, the current week on the previous week's, and the
// current day (its own reference being its empty average) on the current
// period's, which the current period's posting has just set. Prices that do
// not divide evenly: the results are those of single-precision arithmetic
// to the last bit, which double precision rounded to a single misses.
TEST_F(PostingTest, EachBucketFallsBackOnItsOwnReferenceInSinglePrecision) {
  WriteItems({{.description = "BEEF", .average = 0}});
  SetItemFields({{kPrevPeriod + kAveragePrice, 5.1f}, {kPrevWeek + kAveragePrice, 3.3f}});
  const Record r = Posted(Plan(OneLine(3, 10.3f, "30.9"), "cd/cw/cp/"));
  // 8 on hand, 3 cases of 4 received at 10.30 a case.
  const float c = 10.3f / 4, on_hand = 8, q = 12;
  const float cp = (on_hand * 5.1f + q * c) / (on_hand + q);
  const float cw = (on_hand * 3.3f + q * c) / (on_hand + q);
  const float cd = (on_hand * cp + q * c) / (on_hand + q);
  EXPECT_EQ(r.Single(kCurPeriod + kAveragePrice), cp);
  EXPECT_EQ(r.Single(kCurWeek + kAveragePrice), cw);
  EXPECT_EQ(r.Single(kCurDay + kAveragePrice), cd);
  EXPECT_NE(cp, static_cast<float>((8.0 * 5.1f + 12.0 * c) / 20.0)) << "the case tells the two apart";
  EXPECT_EQ(r.Single(kPrevPeriod + kAveragePrice), 5.1f) << "not in the classification";
}

// The posting fields of a "today" invoice: the weighted average of what was
// received for posting and this receipt, in single precision too.
TEST_F(PostingTest, TodaysPostingAverageIsWeightedInSinglePrecision) {
  WriteItems({{.description = "BEEF"}});
  SetItemFields({{kReceivedPost, 8}, {kAveragePricePost, 7.1f}});
  const Record r = Posted(Plan(OneLine(3, 10.3f, "30.9"), "today", "A"));
  const float c = 10.3f / 4, q = 12;
  const float cost = (8 * 2.0f + q * c) / (8 + q);  // the current day's own average 2.00
  const float average = (7.1f * 8 + q * cost) / (8 + q);
  EXPECT_EQ(r.Single(kAveragePricePost), average);
  EXPECT_NE(average, static_cast<float>((7.1f * 8.0 + 12.0 * cost) / 20.0)) << "the case tells the two apart";
  EXPECT_EQ(r.Single(kReceivedPost), 20);
}

TEST_F(PostingTest, TodayUnderOrientationAPostsOnlyTheFieldsForPosting) {
  WriteItems({{.description = "BEEF"}});
  const Record r = Posted(Plan(OneLine(2, 10), "today", "A"));
  EXPECT_FLOAT_EQ(r.Single(kReceivedPost), 8);
  // The current day's cost with its own average as the reference.
  EXPECT_FLOAT_EQ(r.Single(kAveragePricePost), 2.25f);
  for (int seg : {kCurDay, kCurWeek, kCurPeriod, kPrevWeek, kPrevPeriod})
    EXPECT_FLOAT_EQ(r.Single(seg + kReceived), 0) << seg;
}

TEST_F(PostingTest, AReceiptCancellingWhatWasReceivedLeavesTheAverage) {
  WriteItems({{.description = "BEEF"}});
  SetItemFields({{kReceivedPost, 8}, {kAveragePricePost, 7}});
  // Received 8, now 2 cases back: nothing received, no division by zero.
  const Record r = Posted(Plan(OneLine(-2, 10, "-20"), "today", "A"));
  EXPECT_FLOAT_EQ(r.Single(kReceivedPost), 0);
  EXPECT_FLOAT_EQ(r.Single(kAveragePricePost), 7);
}

TEST_F(PostingTest, VendorPriceAndOnOrderFollowTheInvoice) {
  WriteItems({{.description = "BEEF", .on_order = 1}});
  struct {
    std::string amount, vendor;
    float price_after;
    float received_per_case;
  } cases[] = {
      {"22", "SYS", 11, 4},   // the new price becomes the vendor's price
      {"-22", "SYS", 10, 4},  // a credit invoice leaves it
      {"22", "PR", 10, 1},    // an item the vendor does not carry: one unit a case, no price
  };
  for (const auto& c : cases) {
    Invoice inv = OneLine(2, 11, c.amount);
    inv.vendor_code = c.vendor;
    const Record r = Posted(Plan(inv, "cd/"));
    EXPECT_FLOAT_EQ(r.Single(kVendorPrice1), c.price_after) << c.amount << c.vendor;
    EXPECT_FLOAT_EQ(r.Single(kCurDay + kReceived), 2 * c.received_per_case) << c.amount << c.vendor;
    EXPECT_FLOAT_EQ(r.Single(kOnOrder), 0) << "never below 0";
  }
}

TEST_F(PostingTest, LogRecordCarriesTotalsPerCategoryAndSpecialEntries) {
  WriteItems({{.description = "BEEF", .category = "M"}, {.description = "SALT", .category = "G", .stock = "200"}});
  Invoice inv = OneLine(2, 10.005f, "29.24");
  inv.lines[1] = Line("200   ", 1.5, "1", "", "2");
  inv.lines[2] = Line("TAX", 0, "", "2.5", "-1");
  inv.lines[3] = Line("TAX", 0, "", "4.5", "-1");
  inv.lines[4] = Line("M5", 0, "", "0.73", "-6");
  inv.lines[5] = Line("200   ", 1.5, "0", "", "2");
  const PostingPlan p = Plan(inv, "cd/");
  ASSERT_EQ(p.items.size(), 2u) << "an item on two lines is one record";
  const Record log(InvoiceLogLayout(), p.log_record);
  using namespace invoice_f;
  EXPECT_EQ(log.Text(kStatus), "U");
  EXPECT_EQ(log.Text(kDate), "041126");
  EXPECT_EQ(log.Text(kNumber), "0000000077");
  EXPECT_EQ(log.Text(kVendorCode), "SYS");
  EXPECT_FLOAT_EQ(log.Single(kAmount), 29.24f);
  EXPECT_FLOAT_EQ(log.Single(kCategoryA + ('M' - 'A')), 20.01f);
  EXPECT_FLOAT_EQ(log.Single(kCategoryA + ('G' - 'A')), 1.5f);
  EXPECT_FLOAT_EQ(log.Single(kSalesTax), 7.0f);
  EXPECT_FLOAT_EQ(log.Single(kMisc1 + 4), 0.73f);
  EXPECT_EQ(log.Text(kDueDate), "041126");
  // An amount of 0 still posts the lines but logs nothing.
  inv.amount = "0";
  const PostingPlan zero = Plan(inv, "cd/");
  EXPECT_EQ(zero.items.size(), 2u);
  EXPECT_TRUE(zero.log_record.empty());
}

TEST_F(PostingTest, PurchaseLogPagesAfter64LinesAndReviewsOnlyPositiveLines) {
  WriteItems({{.description = "BEEF"}});
  Invoice inv = OneLine(1, 10, "560");
  inv.vendor_name = "SYSCO FOOD SERVICES";
  inv.ap_number = "SYS0001";
  inv.terms = "NET 30";
  for (int n = 1; n < 60; ++n) inv.lines[static_cast<std::size_t>(n)] = inv.lines[0];
  inv.lines[59] = Line("M2", 0, "", "-5", "-3");
  RecordFile f = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
  PrintPurchaseLog(inv, f, false);
  const std::string out = printer_->Output();
  auto count = [&out](const std::string& s) {
    int n = 0;
    for (auto p = out.find(s); p != std::string::npos; p = out.find(s, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Page  1"), 1);
  EXPECT_EQ(count("Page  2"), 1);
  // Ten heading lines, then 55 lines fill the first page.
  EXPECT_LT(out.find(" 55   100"), out.find("Page  2"));
  EXPECT_GT(out.find(" 56   100"), out.find("Page  2"));
  EXPECT_NE(out.find(" 60                               MISC 2 CASH ENTRY      $     -5.00"), std::string::npos);
  EXPECT_EQ(count("\f"), 2);
  // The first page's heading, line by line.
  const std::string heading =
      "Processed : 04-11-2026  Corvane      Page  1\r\n"
      "                      Inventory Received - Purchase Log\r\n"
      "                                   Store #001\r\n"
      "\r\n"
      "Vendor : SYSCO FOOD SERVICES  SYS-SYS0001 Invoice Number  0000000077\r\n"
      "Date   : 04/11/26                         Invoice Total      $560.00\r\n"
      "Terms  : NET 30 Due Date 04/11/26\r\n"
      "\r\n"
      "###   Stock#   Description           Price    Received     Extension\r\n"
      "--------------------------------------------------------------------\r\n"
      "  1   100      BEEF                 10.00CS      1.00CS  $     10.00\r\n";
  EXPECT_EQ(out.substr(0, heading.size()), heading);

  printer_ = &InstallRecordingPrinter();
  Ctx().EditionMark = "\xFF";
  PrintPurchaseLog(inv, f, true);
  const std::string review = printer_->Output();
  EXPECT_NE(review.find("    TallyWISE System Report         Page  1"), std::string::npos);
  EXPECT_NE(review.find(" *R E V I E W*        Inventory Received - Purchase Log"), std::string::npos);
  EXPECT_EQ(review.find("MISC 2"), std::string::npos) << "a review leaves out lines below 0";
}

}  // namespace
}  // namespace qx::qx0403
