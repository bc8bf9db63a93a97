// The invoice posting: what an invoice changes in the inventory and the
// invoice log record it leaves, worked out first and then made durable in
// one update unit.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "datafiles/record.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "programs/qx0403/qx0403.h"

namespace qx::qx0403 {

struct PostingPlan {
  // The changed inventory records, each once, in the order first touched.
  std::vector<std::pair<int, Record>> items;
  // The invoice log record; empty for an invoice amount of 0.
  std::string log_record;
};

// What posting `inv` does to `inventory`, the invoice date classified as
// `date_status` under the store's orientation. Reads only.
PostingPlan PlanPosting(const Invoice& inv, const RecordFile& inventory,
                        const std::string& date_status, const std::string& orientation);

// The plan's records, the log record appended to `log` and the received
// order file's removal, all together or none, in `unit`, which the caller
// opens before it reads the records of the plan (the unit holds the data
// directory's lock, so no other program changes them in between).
void CommitPosting(UpdateUnit& unit, const Invoice& inv, const PostingPlan& plan,
                   RecordFile& inventory, RecordFile& log);

// The cost per count unit of a bucket after receiving q count units at c
// each: the weighted average of what is on hand at the bucket's average
// price (or the reference price when it has none) and the receipt.
float BucketCost(const Record& item, int segment, float reference, float q, float c);

// The first line that cannot be posted (an item that is not on file, does
// not carry the invoice's vendor or has no category), with its message; 0
// when every line can.
int FirstUnpostableLine(const Invoice& inv, const RecordFile& inventory, std::string& message);

}  // namespace qx::qx0403
