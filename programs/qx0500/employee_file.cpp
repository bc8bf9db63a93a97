#include "programs/qx0500/employee_file.h"

#include <cstring>

#include "frame/context.h"
#include "datafiles/layouts.h"
#include "datafiles/shared_record.h"
#include "screen/data_files_busy.h"
#include "platform/qxerror.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/transfer_marks.h"

namespace qx::qx0500 {

EmployeeState::EmployeeState() : record(EmployeeLayout()), shown(EmployeeLayout()) {}

namespace {
EmployeeState& State() {
  static EmployeeState state;
  return state;
}
}  // namespace

EmployeeState& Employees() { return State(); }

void ResetEmployees() { State() = EmployeeState(); }

std::string EmployeeFileName(std::string_view store) {
  return StoreFileName(EmployeeLayout(), std::string(store));
}

void OpenEmployeeFile() {
  EmployeeState& e = State();
  e.file.reset();
  // The file must be in place before ReadEmployee below, which goes through EmployeeFile and would
  // otherwise open it again without end.
  e.file.emplace(RecordFile::Open(EmployeeFileName(Ctx().StoreNumber), EmployeeLayout()));
  if (e.file->RecordCount() == 0) e.file->Write(1, NewEmployeeRecord());
  e.current = 1;
  ReadEmployee(1);
}

void CloseEmployeeFile() { State().file.reset(); }

RecordFile& EmployeeFile() {
  EmployeeState& e = State();
  // Opening on demand also makes record 1 current and overwrites the buffer.
  if (!e.file) OpenEmployeeFile();
  return *e.file;
}

int EmployeeCount() { return EmployeeFile().RecordCount(); }

void ReadEmployee(int n) {
  EmployeeState& e = State();
  e.kept = false;
  EmployeeFile().Refresh();
  e.record = e.shown = EmployeeFile().Read(n);
}

void WriteCurrentEmployee() {
  EmployeeState& e = State();
  std::optional<FieldMerge> m;
  e.kept = !UpdateUnlessBusy([&] { m.emplace(WriteEditedFields(EmployeeFile(), e.current, e.shown, e.record)); },
                             {"The employee is kept as typed: update it again",
                              "when the other program has finished."});
  if (e.kept) return;
  if (m->gone) throw QxError(err::InputPastEnd, __LINE__);
  e.record = e.shown = m->now;
  if (!m->changed_elsewhere.empty()) e.changed_elsewhere = true;
}

void ReadCurrentEmployee() {
  if (!State().kept) ReadEmployee(State().current);
}

bool BlankCurrentEmployee() {
  EmployeeState& e = State();
  Record blank = e.shown;
  SetTemplateFields(blank);  // the record keeps its number and bytes 160-255
  Record now = e.shown;
  const bool blanked = WriteIfUnchanged(EmployeeFile(), e.current, e.shown, blank, now);
  e.record = e.shown = now;
  if (!blanked) e.changed_elsewhere = true;
  return blanked;
}

bool AppendEmployee() {
  EmployeeState& e = State();
  const int n = AppendRecord(EmployeeFile(), NewEmployeeRecord(), kMaxEmployees);
  if (n == 0) return false;
  e.current = n;
  ReadEmployee(n);
  return true;
}

void SetTemplateFields(Record& r) {
  // Texts blank and numbers as four zero bytes, field 24 included (which
  // also reads as the integer 0).
  for (int f = 1; f <= pay_f::kLastField; ++f) {
    const FieldDef& d = r.Def(f);
    const bool text = d.type == FieldType::A || d.type == FieldType::N;
    // The meal allowance is cleared over four bytes whatever size its definition gives, so the two
    // bytes behind its integer become zero as well.
    const std::size_t size = f == pay_f::kMeals ? 4 : static_cast<std::size_t>(d.size);
    std::memset(&r.bytes()[static_cast<std::size_t>(d.offset)], text ? ' ' : 0, size);
  }
  r.SetText(pay_f::kName, "NEW EMPLOYEE");
  ClearTransferMarks(r);
}

Record NewEmployeeRecord() {
  // Bytes 160-255 take their blanks from the payroll layout; the template then sets fields 1-30
  // only.
  Record r(EmployeeLayout(), Record::BlankBytes(PayrollLayout()));
  SetTemplateFields(r);
  return r;
}

}  // namespace qx::qx0500
