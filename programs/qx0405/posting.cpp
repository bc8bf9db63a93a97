#include "programs/qx0405/posting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "frame/context.h"
#include "frame/frame.h"
#include "posting/posting_session.h"
#include "posting/prepost_save.h"
#include "frame/printing.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "platform/large_buffer.h"
#include "platform/qxerror.h"
#include "programs/qx0405/recipes.h"
#include "report/printer_codes.h"
#include "report/sink.h"

namespace qx::qx0405 {
namespace f = inventory_f;

namespace {

// Segments 2-6 and the first field of each one's block of accumulators.
struct Segment {
  int number;
  int first;
};
constexpr Segment kSegments[] = {
    {2, f::kCurDay}, {3, f::kCurWeek}, {4, f::kPrevWeek}, {5, f::kCurPeriod}, {6, f::kPrevPeriod}};

// Clears the posting fields that a posting or abort empties.
void ClearPostFields(RecordRef r, bool orientation_a) {
  const int last = orientation_a ? f::kRawWastePost : f::kEndingPost + f::kPostingFields - 1;
  for (int field = f::kEndingPost; field <= last; ++field) r.SetSingle(field, 0.0);
  r.SetSingle(f::kEndingPost, NOT_ENTERED);
}

std::optional<RecordFile> OpenRecipes() {
  const std::string path = DataFileName(RecipeLayout());
  if (!FileExists(path)) return std::nullopt;
  return RecordFile::OpenExistingReadOnly(path, RecipeLayout());
}

// A report line with its CR LF, and a little more for the page headers.
constexpr std::size_t kSpoolPerLine = 96;

// Digits follow it, so the slot still says "restore" only when it did.
constexpr std::string_view kPostingMark = " #";

ReportHeading HeadingOf(const Session& s) { return {s.store, s.post_date, SystemDate()}; }

}  // namespace

void ApplyPostingFields(Stock& stock, const Session& s, InventoryReport& report) {
  // The marks are the session's: which figure goes to which segment is the
  // same for every item.
  struct Marks {
    int first;
    bool begin, end, in, out, waste;
  };
  std::vector<Marks> marked;
  for (const Segment& seg : kSegments) {
    const Marks m{seg.first,
                  s.Marked(posting_arg::kBeginRow, seg.number),
                  s.Marked(posting_arg::kEndRow, seg.number),
                  s.Marked(posting_arg::kTransInRow, seg.number),
                  s.Marked(posting_arg::kTransOutRow, seg.number),
                  s.Marked(posting_arg::kRawWasteRow, seg.number)};
    if (m.begin || m.end || m.in || m.out || m.waste) marked.push_back(m);
  }
  if (marked.empty()) return;
  struct Put {
    int field;
    float value;
  };
  constexpr int kMarksPerSegment = 5;
  Put figures[std::size(kSegments) * kMarksPerSegment];
  for (int i = 1; i <= stock.count(); ++i) {
    const RecordView item = std::as_const(stock).at(i);
    const float e = item.Single(f::kEndingPost), ti = item.Single(f::kTransInPost),
                to = item.Single(f::kTransOutPost), w = item.Single(f::kRawWastePost);
    // The untouched state, field by field (a sum of -0.0001 can also come
    // from figures that were entered).
    if (e == NOT_ENTERED && ti == 0 && to == 0 && w == 0) continue;
    const bool counted = e >= 0;
    // Every new figure is worked out before any is stored: an item with a
    // total that would leave the range of a single is not posted at all,
    // its figures stay in its posting fields and its report line says so.
    std::size_t n = 0;
    bool storable = true;
    auto add = [&](int field, float amount) {
      const float total = item.Single(field) + amount;
      storable = storable && Storable(total);
      figures[n++] = {field, total};
    };
    for (const Marks& m : marked) {
      if (m.begin && counted) figures[n++] = {m.first + f::kBeginning, e};
      if (m.end && counted) figures[n++] = {m.first + f::kEnding, e};
      if (m.in) add(m.first + f::kTransIn, ti);
      if (m.out) add(m.first + f::kTransOut, to);
      if (m.waste) add(m.first + f::kRawWaste, w);
    }
    if (!storable) {
      report.NotPosted(i, item.Slice(f::kDescription), e, ti, to, w);
      continue;
    }
    const RecordRef r = stock.at(i);
    for (std::size_t k = 0; k < n; ++k) r.SetSingle(figures[k].field, figures[k].value);
    ClearPostFields(r, s.orientation_a);
    report.Line(i, r.Slice(f::kDescription), e, ti, to, w);
  }
}

void ClearPostingFields(Stock& stock, bool orientation_a) {
  for (int i = 1; i <= stock.count(); ++i) {
    const RecordRef r = stock.at(i);
    ClearPostFields(r, orientation_a);
    r.SetSingle(f::kBatchesMade, 0.0);
    r.SetSingle(f::kBatchYield, 0.0);
  }
}

std::string PendingReportPath() { return DataFileName("QXDPOSTR"); }

void MarkPosting(ProgramContext& ctx) {
  std::string& slot = ctx.PostingArgs[posting_arg::kRestore];
  slot = slot.substr(0, slot.find(kPostingMark));
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  slot += std::string(kPostingMark) + std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

std::string PendingReportTag(const ProgramContext& ctx) {
  return "QX0405 posting " + ctx.PostingArgs[posting_arg::kToday] + "/" +
         ctx.PostingArgs[posting_arg::kPostingDate] + "/" + ctx.PostingArgs[posting_arg::kRestore] + "\n";
}

namespace {

// The spool as it is on the disk, in one piece of memory (huge pages where
// the system has them: a posting's reports run to megabytes).
LargeBuffer ReadPendingReports() {
  const std::string path = PendingReportPath();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, __LINE__, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    ::close(fd);
    ThrowErrno(e, __LINE__, path);
  }
  LargeBuffer bytes(static_cast<std::size_t>(std::max<off_t>(0, st.st_size)));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      throw QxError(err::DeviceIoError, __LINE__, path);
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.Shrink(done);
  return bytes;
}

}  // namespace

bool PrintPendingReports() {
  const LargeBuffer read = ReadPendingReports();
  const std::string_view spool = read.view();
  std::size_t at = spool.find('\n');
  at = at == std::string::npos ? spool.size() : at + 1;
  // Line by line: a printer that is not ready holds the run on the
  // printer-not-ready screen and the failed line is printed again. Both
  // reports are one job (one PDF of the posting).
  report::Sink& printer = report::RunPrinter();
  printer.Begin(report::JobOf("adjustment-reports", 132));
  while (at < spool.size()) {
    std::size_t end = spool.find('\n', at);
    end = end == std::string::npos ? spool.size() : end + 1;
    printer.Write(spool.substr(at, end - at));
    at = end;
  }
  printer.End();
  ClosePrinter();
  return spool.rfind(PendingReportTag(Ctx()), 0) == 0;
}

void PostToInventory(const Session& s, const StatusFn& status) {
  RecordFile inventory = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
  const std::optional<RecordFile> recipe_file = OpenRecipes();
  const std::vector<Recipe> recipes =
      recipe_file ? ReadRecipes(*recipe_file) : std::vector<Recipe>{};
  const int price_field = PriceField(s);
  MarkPosting(Ctx());
  SaveContext();
  SavePostingSession();
  // The unit first: the records are read under the data directory's lock.
  UpdateUnit unit(Ctx().DataPath);
  inventory.Refresh();  // as it is now, under the lock
  Stock stock(inventory);

  Spool spool;
  // Room for a line of each item and recipe, so that the spool is not
  // moved again and again as it grows; in huge pages where the system has
  // them (megabytes of lines, written once).
  spool.bytes.reserve(static_cast<std::size_t>(stock.count() + static_cast<int>(recipes.size())) *
                      kSpoolPerLine);
  AdviseHugePages(spool.bytes.data(), spool.bytes.capacity());
  spool.bytes += PendingReportTag(Ctx());
  spool.Line(report::SetupCodes(s.printer_codes));
  if (!recipes.empty()) {
    status("Re-calculating batch recipe costs...", {});
    const std::vector<int> price_kept = RecalculateRecipeCosts(stock, recipes, price_field);
    status("Posting batches...", "Posting batch recipes...");
    BatchReport batches(spool, HeadingOf(s));
    PostBatches(stock, recipes, batches, price_kept);
    batches.Finish();
  }
  status("Posting to Inventory.  Please stand by...", {});
  InventoryReport items(spool, HeadingOf(s));
  ApplyPostingFields(stock, s, items);
  items.Finish(report::ResetCodes(s.printer_codes));

  stock.WriteChanged(unit);
  unit.Replace(PendingReportPath(), std::move(spool.bytes));
  unit.Commit();
}

void AbortPosting(const Session& s, const StatusFn& status) {
  status("F1 was pressed.  Resetting posting data...", {});
  RecordFile inventory = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
  UpdateUnit unit(Ctx().DataPath);
  inventory.Refresh();  // as it is now, under the lock
  Stock stock(inventory);
  ClearPostingFields(stock, s.orientation_a);
  stock.WriteChanged(unit);
  unit.Commit();
}

void RestoreAndFinish(const Session& s, const StatusFn& status, bool keep_reports, bool end_session) {
  const std::string pending = PendingReportPath();
  if (!s.restore) {
    if (keep_reports) return;
    if (end_session) {
      UpdateUnit unit(Ctx().DataPath);
      if (FileExists(pending)) unit.Remove(pending);
      EndPostingSession(unit);
      unit.Commit();
      return;
    }
    // One removal is all or nothing by itself; should it not reach the disk,
    // the reports are printed once more and nothing else happens.
    if (FileExists(pending)) std::filesystem::remove(pending);
    return;
  }
  // The save records belong to the store named beside them; that store's
  // inventory stays open until the unit is over.
  status("Restoring Pre-posted data...", {});
  RecordFile inventory = RecordFile::Open(
      StoreFileName(InventoryLayout(), PrePostSaveStore()), InventoryLayout());
  UpdateUnit unit(Ctx().DataPath);
  inventory.Refresh();
  RestorePrePost(unit, inventory);
  // Restored once: a second restore of the same figures would bring back
  // what a later posting cleared.
  if (FileExists(PrePostSavePath())) ClearPrePost(unit);
  if (FileExists(pending) && !keep_reports) unit.Remove(pending);
  if (end_session) EndPostingSession(unit);
  unit.Commit();
}

}  // namespace qx::qx0405
