// The batch updates of a posting run, each made durable all together or not
// at all: the posting (recipe costs, batches, the posting fields applied to
// the marked segments, with the reports spooled in the same update), the
// abort, and the restore of relocated posting fields.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "programs/qx0405/reports.h"
#include "programs/qx0405/session.h"
#include "programs/qx0405/stock.h"

namespace qx::qx0405 {

// Shows a step's status text (row 23 on the screen), then, in the normal
// colours right after it, the second text (most steps have none).
using StatusFn = std::function<void(std::string_view status, std::string_view then)>;

// The status of the posting run's screen: row 23 cleared and the status
// printed at column 1 in bright blinking colours, the second text after it in
// the normal colours; the cursor stays after the texts.
void ShowStatus(std::string_view status, std::string_view then);

// Applies fields 80-83 of every entered record to the segments the session
// marks and clears its posting fields (under orientation "A" fields 84 and
// 85, the day's receipts, are left); each applied record gets a line of the
// report. A negative ending count is never applied. A record one of whose
// totals would leave the range of a single is left as it is, its figures
// still to post, with a report line saying it was not posted.
void ApplyPostingFields(Stock& stock, const Session& s, InventoryReport& report);

// The abort: posting fields and batch fields of every record cleared
// (fields 84 and 85 left under orientation "A").
void ClearPostingFields(Stock& stock, bool orientation_a);

// The pending report of this store's posting: spooled with the posting and
// removed once it has been printed, so a run interrupted after its posting
// became durable prints it and finishes instead of posting again.
std::string PendingReportPath();
// Gives the session in the context a mark of its own posting (kept with the
// restore slot, saved in the context file before the posting starts), so
// that a later session for the same dates never takes this posting's
// reports for its own.
void MarkPosting(ProgramContext& ctx);
// The posting's spool starts with this line naming its session and posting.
std::string PendingReportTag(const ProgramContext& ctx);

// Prints the pending reports (after their tag line); returns whether they
// belong to the session in the context. Leaving the printer-not-ready screen
// with F1 keeps the session and the file, so the next visit prints them again.
bool PrintPendingReports();

// The whole posting in one update unit, the pending report included.
void PostToInventory(const Session& s, const StatusFn& status);
// The abort in one update unit.
void AbortPosting(const Session& s, const StatusFn& status);
// The restore of the save file into this store's inventory, with the save
// file emptied and the pending report (if any) removed, in one update unit;
// without a restore the pending report is only removed. `keep_reports`
// leaves the pending report for the printing that follows; `end_session`
// ends the store's posting session in the same unit (the run's last
// update: killed after it, the run leaves nothing to post again).
void RestoreAndFinish(const Session& s, const StatusFn& status, bool keep_reports = false,
                      bool end_session = false);

}  // namespace qx::qx0405
