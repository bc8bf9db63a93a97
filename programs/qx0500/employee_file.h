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
  // The current record as last read or written: what the screen showed
  // before the user typed into the buffer (another terminal may change the
  // file meanwhile).
  Record shown;
  // The last write kept what another terminal had changed meanwhile: the
  // command line says so once.
  bool changed_elsewhere = false;
  // The last write found the data files kept busy past the wait: the buffer
  // holds what was typed, shown and updated again instead of read anew.
  bool kept = false;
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
// Writes what the user changed in the buffer into the current record as it
// is on disk now; fields another terminal changed meanwhile keep its values
// (changed_elsewhere is set). The buffer holds the record as written. With
// the data files kept busy past the wait it says so and the buffer stays as
// typed (kept is set).
void WriteCurrentEmployee();
// Reads the current record into the buffer, unless the buffer holds an
// update that could not be written (kept).
void ReadCurrentEmployee();
// The current record set back to the template when it is still the record
// shown; false when another terminal changed it meanwhile (the buffer then
// holds it as it is now).
bool BlankCurrentEmployee();
// A new employee after the last record at this moment, made current; false
// when the file holds its most.
bool AppendEmployee();

// Fields 1-30 of the record template: "NEW EMPLOYEE", texts blank, every
// number zero. Bytes 160-255 are left as they are.
void SetTemplateFields(Record& r);
// A record of the template with bytes 160-255 fresh (a new employee).
Record NewEmployeeRecord();

}  // namespace qx::qx0500
