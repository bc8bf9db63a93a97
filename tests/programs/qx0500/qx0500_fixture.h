// A small site in a temporary directory for QX0500 scenarios: employee files,
// the store table and store calendar built by code, the program run
// in-process on the headless console with a recording printer.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "frame/printing.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/qx0500.h"
#include "support/key_script.h"
#include "support/program_site.h"
#include "support/temp_dir.h"

namespace qx::qx0500 {

namespace f = pay_f;

// Fills an hourly employee paid 40 regular hours at 10 an hour.
inline const auto kPaid = [](const std::string& name, const std::string& payroll) {
  return [=](Record& r) {
    r.SetText(f::kName, name);
    r.SetText(f::kPayrollNumber, payroll);
    r.SetText(f::kPayType, "H");
    r.SetSingle(f::kRate1, 10);
    r.SetSingle(f::kRegular1, 40);
  };
};

class Qx0500Test : public testkit::ProgramSite {
 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    printer_ = &InstallRecordingPrinter();
    ProgramContext& c = Ctx();
    c.PayrollPath = c.DataPath + "pay/";
    std::filesystem::create_directories(c.PayrollPath);
    c.CallerMode = 0;
  }

  std::string PayPath(const std::string& store = "001") const { return Path("QXDPAY." + store); }

  // An employee file of the given records (each filled by its function).
  void MakeEmployees(const std::string& store, const std::vector<std::function<void(Record&)>>& fills) {
    RecordFile file = RecordFile::Open(PayPath(store), EmployeeLayout());
    int n = 0;
    for (const auto& fill : fills) {
      Record r(EmployeeLayout());
      fill(r);
      file.Write(++n, r);
    }
  }
  // n employees named NAME1 ... NAMEn.
  void MakeNamed(const std::string& store, int n) {
    std::vector<std::function<void(Record&)>> fills;
    for (int i = 1; i <= n; ++i) fills.push_back([i](Record& r) { r.SetText(f::kName, "NAME" + std::to_string(i)); });
    MakeEmployees(store, fills);
  }
  Record Employee(int n, const std::string& store = "001") const {
    return RecordFile::Open(PayPath(store), EmployeeLayout()).Read(n);
  }
  int EmployeeCount(const std::string& store = "001") const {
    return RecordFile::Open(PayPath(store), EmployeeLayout()).RecordCount();
  }

  // The store table: number and payroll user of each store.
  void MakeStoreTable(std::initializer_list<std::pair<std::string, std::string>> stores) {
    RecordFile t = RecordFile::Open(Path("QXD050"), StoreTableLayout());
    int n = 0;
    for (const auto& [store, user] : stores) {
      Record r(StoreTableLayout());
      r.SetText(store_f::kStoreNumber, store);
      r.SetText(store_f::kPayrollUser, user);
      t.Write(++n, r);
    }
  }
  void MakeStoreCalendar(std::initializer_list<std::pair<std::string, std::string>> stores) {
    RecordFile t = RecordFile::Open(Path("QXDPCT"), StoreCalendarLayout());
    int n = 0;
    for (const auto& [store, digit] : stores) {
      Record r(StoreCalendarLayout());
      r.SetText(storecal_f::kStoreNumber, store);
      r.SetText(storecal_f::kLastWeekday, digit);
      t.Write(++n, r);
    }
  }

  // Runs the program over the scripted keys; returns the program a hand-over
  // started, or "" when the keys ran out first.
  std::string Run(int mode = 0) {
    Ctx().CallerMode = static_cast<float>(mode);
    return testkit::RunUntilHandOver("QX0500", Main);
  }

  bool HasTone(int hz, double ticks) const {
    for (const auto& t : con_->tones())
      if (t.hz == hz && t.ticks == ticks) return true;
    return false;
  }
  std::uint8_t Attr(int row, int col) const { return TheScreen().AttrAt(row, col); }
  const std::string& Printed() const { return printer_->Output(); }

  RecordingPrinter* printer_ = nullptr;
};

}  // namespace qx::qx0500
