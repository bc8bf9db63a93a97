// A small store in a temporary directory for QX0403 scenarios: calendar,
// inventory, vendors, categories and invoice log built by code, the program
// run in-process on the headless console with a recording printer.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "calendar/postdate.h"
#include "frame/printing.h"
#include "screen/window.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0403/qx0403.h"
#include "support/date_keys.h"
#include "support/key_script.h"
#include "support/program_site.h"

namespace qx::qx0403 {

// The calendar: 13 periods of four weeks from Friday 2 January 2026; the
// current financial day is record kCurrent (Saturday 11 April, period 4,
// week 15: days 99-105; period 4: days 85-112).
constexpr CivilDate kFirstDay{2026, 1, 2};
constexpr int kCurrent = 100;
inline CivilDate DayAt(int record) { return DateOfDay(DayOf(kFirstDay) + record - 1); }

struct Item {
  std::string description;
  std::string category = "M";
  std::string vendor = "SYS";  // in slot 1
  std::string stock = "100";
  float price = 10, cu_per_pu = 4;
  std::string pu = "CS";
  float begin = 8, received = 0, average = 2;  // every bucket alike
  float on_order = 0;
};

class Qx0403Test : public testkit::ProgramSite {
 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    printer_ = &InstallRecordingPrinter();
    Calendar() = {};
    WriteCalendar('D');
    WriteVendors();
    RecordFile::Open(SystemFileName("QXD410"), CategoryLayout()).Write(1, std::string(30, 'x'));
  }
  void TearDown() override {
    PinSystemDate(std::nullopt);
    ProgramSite::TearDown();
  }

  void WriteCalendar(char orientation, int today = kCurrent) {
    PinSystemDate(DayAt(today));
    RecordFile f = RecordFile::Open(DataFileName(CalendarLayout()), CalendarLayout());
    for (int i = 0; i < 450; ++i) {
      const int in_year = i % 364;
      Record r(CalendarLayout());
      std::string misc(10, ' ');
      if (i == 0) misc[1] = orientation;
      r.SetText(calendar_f::kMisc5, misc);
      r.SetText(calendar_f::kDate, YmdText(DayAt(i + 1)));
      r.SetInt(calendar_f::kPeriod, in_year / 28 + 1);
      r.SetInt(calendar_f::kWeek, in_year / 7 + 1);
      const char* status = i >= 364 ? "Z" : i + 1 == kCurrent ? "A" : i == 363 ? "M" : i + 1 < kCurrent ? "*" : "F";
      r.SetText(calendar_f::kStatus, status);
      f.Write(i + 1, r);
    }
  }
  void WriteVendors() {
    RecordFile f = RecordFile::Open(SystemFileName("QXDVEND"), VendorLayout());
    const char* v[][3] = {{"SYSCO FOOD SERVICES", "SYS", "SYS0001"}, {"", "", ""},
                          {"FRESH POINT PRODUCE", "PR", "FPP0004"}};
    for (int i = 0; i < 3; ++i) {
      Record r(VendorLayout());
      r.SetText(vendor_f::kName, v[i][0]);
      r.SetText(vendor_f::kCode, v[i][1]);
      r.SetText(vendor_f::kApCode, v[i][2]);
      f.Write(i + 1, r);
    }
  }
  void WriteItems(const std::vector<Item>& items) {
    RecordFile f = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
    int n = 0;
    for (const Item& it : items) {
      using namespace inventory_f;
      Record r(InventoryLayout());
      r.SetText(kDescription, it.description);
      r.SetText(kCategory, it.category);
      r.SetText(kVendorCode1, it.vendor);
      r.SetText(kVendorStock1, it.stock);
      r.SetSingle(kVendorPrice1, it.price);
      r.SetText(kPurchaseUnit1, it.pu);
      r.SetSingle(kCountPerPurchase1, it.cu_per_pu);
      r.SetSingle(kOnOrder, it.on_order);
      for (int seg : {kCurDay, kCurWeek, kCurPeriod, kPrevWeek, kPrevPeriod}) {
        r.SetSingle(seg + kBeginning, it.begin);
        r.SetSingle(seg + kReceived, it.received);
        r.SetSingle(seg + kAveragePrice, it.average);
      }
      f.Write(++n, r);
    }
  }
  Record ItemRecord(int n) const {
    return RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout()).Read(n);
  }
  RecordFile Log() const { return RecordFile::Open(DataFileName(InvoiceLogLayout()), InvoiceLogLayout()); }
  std::string OrderPath(const std::string& base) const { return Ctx().DataPath + base + ".p01"; }
  void WriteOrder(const std::string& base, const std::vector<std::string>& lines) {
    std::ofstream out(OrderPath(base), std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
  }

  // Runs the program over the scripted keys; the program a hand-over
  // started, or "" when the keys ran out first.
  std::string Run(int mode = 0) {
    Ctx().CallerMode = static_cast<float>(mode);
    ResetWindows();
    return testkit::RunUntilHandOver("QX0403", Main);
  }
  // The keys of a header for vendor SYS dated `date` (MMDDYY, each part
  // filling its field) with invoice number and amount, ending on line 1.
  static std::vector<Key> Header(const std::string& date, const std::string& amount,
                                 const std::string& vendor = "SYS") {
    std::vector<Key> v = K(vendor);
    if (vendor.size() < 3) v.push_back(keys::Enter);
    auto add = [&v](std::vector<Key> more) { v.insert(v.end(), more.begin(), more.end()); };
    add(K(date));                          // three full fields
    add(K("77", {keys::Enter}));           // number
    add(K("NET 30", {keys::Enter}));       // terms
    add({keys::Enter, keys::Enter, keys::Enter});  // due date as the invoice date
    add(K(amount, {keys::Enter}));
    return v;
  }
  static std::string Mmddyy(int record) { return testkit::DateKeys(DayAt(record)); }

  bool ScreenHas(const std::string& text) const { return con_->Dump().find(text) != std::string::npos; }

  RecordingPrinter* printer_ = nullptr;
};

}  // namespace qx::qx0403
