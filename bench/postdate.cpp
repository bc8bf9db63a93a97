// POSTDATE over a calendar file of 450 records: the building call (six
// bisections, the week walk and the boundary records) and the classification
// of a date. Counters: calendar records read per call and per search.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "calendar/postdate.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"

namespace qx {
namespace {

// Writes a calendar with one record per consecutive day from kFirst, points Ctx().DataPath at it
// and times POSTDATE over it. The building benchmark gives each call a new context and a reader
// that counts its reads; the classifying one builds a context once, then reuses it. The calendar
// and the pinned date must be in place before the first POSTDATE, and both are undone at the end.
constexpr int kRecords = 450;
constexpr int kYearDays = 364;
const double kFirst = DAYNUM(2026, 1, 2);

// A calendar whose current day is record `current`.
std::string MakeCalendar(int current) {
  const std::string dir = std::filesystem::temp_directory_path() / ("qx-bench-postdate-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/QXDFIN.001";
  std::filesystem::remove(path);
  RecordFile file = RecordFile::Open(path, CalendarLayout());
  for (int i = 0; i < kRecords; ++i) {
    Record r(CalendarLayout());
    const int d = i % kYearDays;
    r.SetText(91, YmdText(DateOfDay(kFirst + i)));
    // Days repeat after 364, so field 92 runs 1 to 13 and field 93 runs 1 to 52; record 365 starts
    // again at 1 in both.
    r.SetInt(92, d / 28 + 1);
    r.SetInt(93, d / 7 + 1);
    // The order decides: with current = 364 the last day of the year gets "A", not "M".
    const char* code = i >= kYearDays ? "Z" : i + 1 == current ? "A" : i == kYearDays - 1 ? "M" : i + 1 < current ? "*" : "F";
    r.SetText(96, code);
    if (i == 0) r.SetText(90, " D");
    file.Write(i + 1, r);
  }
  Ctx().DataPath = dir + "/";
  return dir;
}

// Passes calls through and counts Read only; the counter belongs to the caller and must outlive
// the reader.
class Counting : public CalendarReader {
 public:
  Counting(std::unique_ptr<CalendarReader> inner, long& reads) : inner_(std::move(inner)), reads_(reads) {}
  int Count() override { return inner_->Count(); }
  CalendarDay Read(int record) override {
    ++reads_;
    return inner_->Read(record);
  }

 private:
  std::unique_ptr<CalendarReader> inner_;
  long& reads_;
};

void BM_PostdateBuild(benchmark::State& state) {
  const int current = static_cast<int>(state.range(0));
  const std::string dir = MakeCalendar(current);
  InstallHeadless();
  // Records count from 1: current = 100 pins kFirst + 99, the date of record 100.
  PinSystemDate(DateOfDay(kFirst + current - 1));
  long reads = 0;
  PostdateOptions o;
  o.open = [&reads](std::string_view store) {
    return std::make_unique<Counting>(OpenCalendarFile(store), reads);
  };
  for (auto _ : state) {
    CalendarContext cal;
    POSTDATE("001", cal, o);
    benchmark::DoNotOptimize(cal.WEEK_START);
  }
  // reads adds up over all iterations; 63 reads a call would give (63 - 9) / 6 = 9 a search.
  const double calls = static_cast<double>(state.iterations());
  state.counters["reads/call"] = static_cast<double>(reads) / calls;
  // Six searches; the week walk reads up to nine records one by one.
  state.counters["reads/search"] = (static_cast<double>(reads) / calls - 9) / 6;
  std::filesystem::remove_all(dir);
  PinSystemDate(std::nullopt);
}
BENCHMARK(BM_PostdateBuild)->Arg(1)->Arg(100)->Arg(200)->Arg(364);

void BM_PostdateClassify(benchmark::State& state) {
  const std::string dir = MakeCalendar(200);
  InstallHeadless();
  PinSystemDate(DateOfDay(kFirst + 199));
  CalendarContext cal;
  POSTDATE("001", cal);
  // The date of record 191, marked "*" as it lies before record 200.
  const CivilDate d = DateOfDay(kFirst + 190);
  for (auto _ : state) {
    // Set anew each time, so no call depends on what the last one left here.
    cal.DATE_STATUS = "ONLY";
    cal.CHECK_DAY = d.day;
    cal.CHECK_MONTH = d.month;
    cal.CHECK_YEAR = d.year;
    POSTDATE("001", cal);
    benchmark::DoNotOptimize(cal.DATE_STATUS);
  }
  std::filesystem::remove_all(dir);
  PinSystemDate(std::nullopt);
}
BENCHMARK(BM_PostdateClassify);

}  // namespace
}  // namespace qx
