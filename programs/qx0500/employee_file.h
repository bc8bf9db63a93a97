// The employee file of the logged-on store and the program-wide state that
// goes with it: the current record, its buffer and the search list.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browse/browse_list.h"
#include "datafiles/record.h"
#include "datafiles/record_file.h"

namespace qx::qx0500 {

// At most this many employees: an add is refused at this count.
constexpr int kMaxEmployees = 999;

struct SearchList {
  std::vector<std::string> entries;  // padded for the browse list
  bool valid = false;
  int key = 0;  // 0 name, 4 time-clock number, 6 payroll number
  BrowseArgs browse;
};

struct EmployeeState {
  std::optional<RecordFile> file;
  Record record;  // the buffer the screens show and edit
  int current = 1;
  SearchList search;
  EmployeeState();
};

// The state of this run.
EmployeeState& Employees();
// A fresh state (every run of the program body starts with one).
void ResetEmployees();

// DataPath + "QXDPAY." + store.
std::string EmployeeFileName(std::string_view store);

// Opens the employee file of StoreNumber; an empty file gets the template
// record as record 1. Record 1 becomes current and is read.
void OpenEmployeeFile();
void CloseEmployeeFile();
RecordFile& EmployeeFile();
int EmployeeCount();

// Reads record n into the buffer.
void ReadEmployee(int n);
// Writes the buffer at the current record.
void WriteCurrentEmployee();

// Fields 1-30 of the record template: "NEW EMPLOYEE", texts blank, every
// number zero. Bytes 160-255 are left as they are.
void SetTemplateFields(Record& r);
// A record of the template with bytes 160-255 fresh (a new employee).
Record NewEmployeeRecord();

}  // namespace qx::qx0500
