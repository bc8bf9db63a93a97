// The purchase log: posting a 200-line invoice over a 50 000-item inventory
// (worked out, then made durable in one update unit) against the least a
// durable posting of it does (the 200 records read, their old bytes written
// to a journal and flushed, the records rewritten and flushed, the journal
// removed), and what typing an invoice line costs on a terminal (bytes sent
// and time per key). The site lives in the temporary directory: run it
// where that is on the disk that holds the data, not a memory file system.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/piped_terminal.h"
#include "frame/context.h"
#include "calendar/postdate.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/console.h"
#include "platform/terminal.h"
#include "programs/qx0403/posting.h"
#include "programs/qx0403/qx0403.h"

namespace {

using namespace qx;
using namespace qx::qx0403;
constexpr int kItems = 50000;

// Builds the inventory in a fresh directory and points the global context at it. The destructor
// removes the files but leaves the context as it is, so a Site must outlive whatever works on its
// files.
struct Site {
  Site() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qx0403-bench-XXXXXX").string();
    // mkdtemp fills in the X characters in place, hence the writable string. The closing slash
    // lets file names be appended directly.
    dir = std::string(mkdtemp(tmpl.data())) + "/";
    Ctx().DataPath = dir;
    Ctx().StoreNumber = "001";
    RecordFile f = RecordFile::Open(dir + "QXDINVT.001", InventoryLayout());
    for (int i = 1; i <= kItems; ++i) {
      using namespace inventory_f;
      Record r(InventoryLayout());
      r.SetText(kDescription, "ITEM " + std::to_string(i));
      r.SetText(kCategory, std::string(1, static_cast<char>('A' + i % 26)));
      // Each item has one of its three vendor slots filled, and the same offset picks code, stock
      // number, price, unit and count: item 4999 uses the second slot, as 4999 % 3 is 1.
      r.SetText(kVendorCode1 + i % 3, "SYS");
      r.SetText(kVendorStock1 + i % 3, std::to_string(i));
      r.SetSingle(kVendorPrice1 + i % 3, 12.5);
      r.SetText(kPurchaseUnit1 + i % 3, "CS");
      r.SetSingle(kCountPerPurchase1 + i % 3, 6);
      // Each segment is a run of fields with the same layout, so a field's number is the segment's
      // start plus its offset.
      for (int seg : {kCurDay, kCurWeek, kCurPeriod, kPrevWeek, kPrevPeriod}) {
        r.SetSingle(seg + kBeginning, 10);
        r.SetSingle(seg + kAveragePrice, 2);
      }
      f.Write(i, r);
    }
  }
  ~Site() { std::filesystem::remove_all(dir); }
  std::string dir;
};

void BM_Post200LineInvoice(benchmark::State& state) {
  Site site;
  Invoice inv;
  inv.vendor_code = "SYS";
  inv.date = {"04", "11", "26"};
  inv.due = inv.date;
  inv.number = "0000000001";
  inv.amount = "1";
  for (int n = 0; n < kLines; ++n) {
    InvoiceLine& l = inv.lines[static_cast<std::size_t>(n)];
    // Spreads the lines over the whole file: with 200 lines the step is 25, giving items 1, 26 and
    // so on up to 4976.
    const int item = 1 + n * (kItems / kLines);
    l.stock = std::to_string(item);
    l.price = 12.5;
    l.quantity = "2";
    l.reference = std::to_string(item);
    // Comes after price and quantity, which the extension is worked out from.
    RecomputeExtension(l);
  }
  RecordFile inventory = RecordFile::Open(site.dir + "QXDINVT.001", InventoryLayout());
  RecordFile log = RecordFile::Open(site.dir + "QXDINVO.001", InvoiceLogLayout());
  for (auto _ : state) {
    // A new unit for each pass, so setting it up and ending it are timed too. The files are not
    // put back in between: each pass plans against the inventory the last one left.
    UpdateUnit unit(site.dir);
    const PostingPlan plan = PlanPosting(inv, inventory, "cd/cw/cp/", "D");
    CommitPosting(unit, inv, plan, inventory, log);
    benchmark::DoNotOptimize(plan.items.size());
  }
}
BENCHMARK(BM_Post200LineInvoice)->Unit(benchmark::kMillisecond);

// The reference: the records of the same 200 lines by plain system calls.
void BM_Post200RecordsByHand(benchmark::State& state) {
  Site site;
  const std::string path = site.dir + "QXDINVT.001", journal = site.dir + "QXDJRNL";
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  constexpr long long kLength = 380;
  std::string record(kLength, ' ');
  for (auto _ : state) {
    std::string old;
    for (int n = 0; n < kLines; ++n) {
      const off_t at = (n * (kItems / kLines)) * kLength;
      if (::pread(fd, record.data(), kLength, at) != kLength) abort();
      old += record;
    }
    const int j = ::open(journal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (::write(j, old.data(), old.size()) != static_cast<ssize_t>(old.size())) abort();
    ::fdatasync(j);
    ::close(j);
    for (int n = 0; n < kLines; ++n) {
      record.assign(old, static_cast<std::size_t>(n) * kLength, kLength);
      record[0] ^= 1;
      if (::pwrite(fd, record.data(), kLength, (n * (kItems / kLines)) * kLength) != kLength) abort();
    }
    ::fdatasync(fd);
    ::unlink(journal.c_str());
  }
  ::close(fd);
}
BENCHMARK(BM_Post200RecordsByHand)->Unit(benchmark::kMillisecond);

// One invoice line typed on the line screen: stock number, quantity, price,
// then Up on the next line's empty stock number leaves the line entry.
void BM_KeystrokeInLineEntry(benchmark::State& state) {
  Site site;
  bench::PipedTerminal piped;
  if (!piped.ready()) {
    state.SkipWithError("no pipe");
    return;
  }
  TerminalConsole& term = piped.term();
  Session& ses = TheSession();
  ses.inventory.emplace(RecordFile::Open(site.dir + "QXDINVT.001", InventoryLayout()));
  LoadVendorItems("SYS");
  Invoice inv;
  inv.vendor_code = "SYS";
  inv.amount = "100";
  TheScreen().Cls();
  DrawHeaderScreen(inv);
  DrawLineScreen();
  term.Flush();

  const std::string typed = "4999\r2\r3\r\x1b[A";  // 4999 is near the end of the list
  constexpr int kKeys = 9;
  std::size_t bytes = 0, lines = 0;
  for (auto _ : state) {
    if (!piped.Type(typed)) break;
    const std::size_t before = term.BytesWritten();
    EnterLines(inv, false);
    term.Flush();
    bytes += term.BytesWritten() - before;
    ++lines;
  }
  state.counters["bytes_per_key"] = benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(lines * kKeys));
  state.counters["keys"] = benchmark::Counter(static_cast<double>(lines * kKeys), benchmark::Counter::kIsRate);
  ses = Session{};
}
BENCHMARK(BM_KeystrokeInLineEntry);

}  // namespace
