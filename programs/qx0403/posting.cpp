#include "programs/qx0403/posting.h"

#include <map>

#include "datafiles/layouts.h"
#include "datafiles/money.h"
#include "datafiles/number_text.h"
#include "datafiles/update_unit.h"

namespace qx::qx0403 {
namespace {

using namespace inventory_f;

// The buckets in posting order with their classification codes and the
// reference price each falls back on.
struct Bucket {
  const char* code;
  // First field of the bucket's group in the record; the average price, received and beginning
  // offsets are added to it.
  int segment;
  int reference;
};
constexpr Bucket kBuckets[] = {
    {"pp", kPrevPeriod, kPrevPeriod + kAveragePrice},
    {"pw", kPrevWeek, kPrevWeek + kAveragePrice},
    {"cp", kCurPeriod, kPrevPeriod + kAveragePrice},
    {"cw", kCurWeek, kPrevWeek + kAveragePrice},
    {"cd", kCurDay, kCurDay + kAveragePrice},
};

// Applies one line to a record copy. A line of 2 purchase units at 24.00 with 12 count units each
// becomes 24 count units at 2.00.
void PostItem(Record& r, const InvoiceLine& l, const Invoice& inv, const std::string& status,
              bool today) {
  const double q = Val(l.quantity);
  r.SetSingle(kOnOrder, std::max(0.0, static_cast<double>(r.Single(kOnOrder)) - q));

  // Posting refuses a line whose item does not carry the invoice's vendor
  // (FirstUnpostableLine); a plan made without that check takes such a line
  // as one count unit per purchase unit and leaves every vendor price alone.
  const int slot = VendorSlot(r, inv.vendor_code);
  float u = slot ? r.Single(kCountPerPurchase1 + slot - 1) : 1.0f;
  // A count of zero is taken as one, which keeps the division below defined.
  if (u == 0) u = 1;
  const float c = l.price / u;
  // The vendor price is per purchase unit, so it takes the line price undivided, and only for an
  // invoice amount above zero.
  if (slot && Val(inv.amount) > 0) r.SetSingle(kVendorPrice1 + slot - 1, l.price);
  const float quantity = static_cast<float>(q * static_cast<double>(u));

  // Today's receipts go into the separate post fields and leave the buckets alone. With 10
  // received at 2.00, another 10 at a cost of 3.00 makes the average 2.50.
  if (today) {
    const float cost = BucketCost(r, kCurDay, r.Single(kCurDay + kAveragePrice), quantity, c);
    const float a = r.Single(kAveragePricePost);
    const float received = r.Single(kReceivedPost);
    const float sum = received + quantity;
    // A receipt that cancels what was received leaves the average as it was.
    if (sum != 0) r.SetSingle(kAveragePricePost, (a * received + quantity * cost) / sum);
    r.SetSingle(kReceivedPost, sum);
    return;
  }
  // The order matters: the current buckets fall back on the previous ones' average price, which an
  // earlier pass may just have set. A status can name several buckets, and each one named takes
  // the full quantity.
  for (const Bucket& b : kBuckets) {
    if (status.find(b.code) == std::string::npos) continue;
    const float cost = BucketCost(r, b.segment, r.Single(b.reference), quantity, c);
    r.SetSingle(b.segment + kAveragePrice, cost);
    r.SetSingle(b.segment + kReceived, r.Single(b.segment + kReceived) + quantity);
  }
}

}  // namespace

// With 10 on hand at 2.00, 5 received at 3.50 give (20 + 17.5) / 15 = 2.50. A negative beginning
// counts as zero, and a missing average is sought in the reference, the current period and the
// previous period in turn.
float BucketCost(const Record& r, int segment, float reference, float q, float c) {
  float begin = r.Single(segment + kBeginning);
  if (begin < 0) begin = 0;
  const float on_hand = begin + r.Single(segment + kReceived);
  float a = r.Single(segment + kAveragePrice);
  if (a <= 0) a = reference;
  if (a <= 0) a = r.Single(kCurPeriod + kAveragePrice);
  if (a <= 0) a = r.Single(kPrevPeriod + kAveragePrice);
  if (a < 0) a = 0;
  // When the receipt leaves nothing on hand there is no weight to divide by, and the receipt's own
  // cost stands.
  if (on_hand + q > 0) return (on_hand * a + q * c) / (on_hand + q);
  return c;
}

int FirstUnpostableLine(const Invoice& inv, const RecordFile& inventory, std::string& message) {
  const int count = inventory.RecordCount();
  for (int n = 1; n <= kLines; ++n) {
    const InvoiceLine& l = inv.lines[static_cast<std::size_t>(n - 1)];
    if (!l.IsItem()) continue;
    const int r = l.Reference();
    // An item that does not carry the invoice's vendor (the vendor changed
    // after the line was entered, an order line of another vendor's item)
    // has no purchase unit for it: its receipt cannot be counted.
    const Record item = r >= 1 && r <= count ? inventory.Read(r) : Record(InventoryLayout());
    if (r < 1 || r > count || VendorSlot(item, inv.vendor_code) == 0) {
      message = "The item that you selected is not on file for this vendor...";
      return n;
    }
    const std::string cat = item.Text(kCategory);
    if (cat < "A" || cat > "Z") {
      message = "The item selected has not been assigned a category...";
      return n;
    }
  }
  return 0;
}

PostingPlan PlanPosting(const Invoice& inv, const RecordFile& inventory,
                        const std::string& date_status, const std::string& orientation) {
  PostingPlan plan;
  // Both conditions are needed; with another orientation a date of today is posted to the buckets
  // its status names.
  const bool today = date_status.find("today") != std::string::npos && orientation == "A";
  std::map<int, std::size_t> index;  // record -> place in plan.items
  double categories[26] = {};
  double specials[6] = {};
  const int count = inventory.RecordCount();
  for (const InvoiceLine& l : inv.lines) {
    const int ref = l.Reference();
    const double e = RoundCents(Val(l.extension));
    if (ref >= -6 && ref <= -1) {
      // References -1 to -6 map to places 0 to 5: sales tax first, then the five miscellaneous
      // amounts.
      specials[-ref - 1] += e;
      continue;
    }
    if (ref < 1 || ref > count || !l.IsItem()) continue;
    // A record met again is not reread: the second line works on the copy the first one changed,
    // so their quantities add up.
    auto [it, fresh] = index.try_emplace(ref, plan.items.size());
    if (fresh) plan.items.emplace_back(ref, inventory.Read(ref));
    Record& r = plan.items[it->second].second;
    PostItem(r, l, inv, date_status, today);
    const std::string cat = r.Text(kCategory);
    if (!cat.empty() && cat[0] >= 'A' && cat[0] <= 'Z') categories[cat[0] - 'A'] += e;
  }

  const double amount = RoundCents(Val(inv.amount));
  // The inventory changes are already in the plan, so an invoice of zero still posts its items but
  // leaves no log record.
  if (amount == 0) return plan;
  Record log(InvoiceLogLayout());
  using namespace invoice_f;
  log.SetText(kStatus, "U");
  log.SetText(kDate, inv.date.Mmddyy());
  log.SetText(kNumber, inv.number);
  log.SetText(kVendorCode, inv.vendor_code);
  log.SetSingle(kAmount, amount);
  for (int c = 0; c < 26; ++c) log.SetSingle(kCategoryA + c, RoundCents(categories[c]));
  log.SetSingle(kSalesTax, RoundCents(specials[0]));
  for (int k = 1; k <= 5; ++k) log.SetSingle(kMisc1 + k - 1, RoundCents(specials[k]));
  log.SetText(kTerms, inv.terms);
  log.SetText(kDueDate, inv.due.Mmddyy());
  plan.log_record = log.bytes();
  return plan;
}

void CommitPosting(UpdateUnit& unit, const Invoice& inv, const PostingPlan& plan,
                   RecordFile& inventory, RecordFile& log) {
  for (const auto& [n, r] : plan.items) unit.Write(inventory, n, r);
  // Record numbers start at 1, so one past the count appends.
  if (!plan.log_record.empty()) unit.Write(log, log.RecordCount() + 1, plan.log_record);
  // An order file that has gone in the meantime is passed over and does not hold up the posting.
  if (!inv.received_order.empty() && FileExists(inv.received_order)) unit.Remove(inv.received_order);
  unit.Commit();
}

}  // namespace qx::qx0403
