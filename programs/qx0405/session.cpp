/*
 * Converts the context's text arguments into a Session and empties the session fields when the run
 * ends. The Session holds copies, so it stays valid while the context changes, but it must be
 * taken before EndSession clears the arguments.
 */
#include "programs/qx0405/session.h"

#include "datafiles/number_text.h"

namespace qx::qx0405 {

namespace {
constexpr int kPrevWeekSegment = 4, kPrevPeriodSegment = 6;
constexpr int kCurPeriodPrice = 61, kPrevWeekPrice = 70, kPrevPeriodPrice = 79;
}  // namespace

// Segments count from 1, so segment 4 reads text[3]; a text too short for the segment counts as
// unmarked. The row is not checked and must be within marks.
bool Session::Marked(std::size_t row, int segment) const {
  const std::string& text = marks[row];
  const auto k = static_cast<std::size_t>(segment - 1);
  return k < text.size() && text[k] == CHECK_MARK;
}

Session SessionOf(const ProgramContext& ctx) {
  Session s;
  for (std::size_t r = 0; r < s.marks.size(); ++r) s.marks[r] = ctx.PostingArgs[posting_arg::kDateRow + r];
  s.today = Val(ctx.PostingArgs[posting_arg::kToday]);
  s.post_date = Val(ctx.PostingArgs[posting_arg::kPostingDate]);
  s.restore = ctx.PostingArgs[posting_arg::kRestore].find("restore") != std::string::npos;
  // Only the first character decides, and an empty flag means false.
  s.orientation_a = !ctx.OrientFlag.empty() && ctx.OrientFlag[0] == 'A';
  s.store = ctx.StoreNumber;
  s.printer_codes = ctx.PrinterCodes;
  return s;
}

bool HasSession(const ProgramContext& ctx) {
  return Val(ctx.PostingArgs[posting_arg::kPostingDate]) > 0;
}

int PriceField(const Session& s) {
  if (s.Marked(posting_arg::kDateRow, kPrevPeriodSegment)) return kPrevPeriodPrice;
  if (s.Marked(posting_arg::kDateRow, kPrevWeekSegment)) return kPrevWeekPrice;
  return kCurPeriodPrice;
}

void EndSession(ProgramContext& ctx) {
  for (std::size_t i = 1; i < ctx.PostingArgs.size(); ++i) ctx.PostingArgs[i].clear();
  ctx.ViaRoute.clear();
  ctx.PostingStore.clear();
  ctx.BatchState.clear();
  ctx.Operation.clear();
  ctx.ReEntryFlag = 0;
}

}  // namespace qx::qx0405
