// A small program of the suite's shape for the kill test of the update unit.
// Each start goes through the program frame (which rolls back a unit cut
// short), then by Operation:
//   "POST"  posts generation after generation for ever: one unit rewrites
//           every record of QXDTEST (2 000 records of 64 bytes, in DataPath)
//           with the new generation's number and appends one line to QXDTLOG;
//           "posting" is shown on the screen before the first one
//   other   draws "ready" and ends (a start and nothing more)
// QXDTEST is made (generation 0) when missing.
#include <cstdio>
#include <string>

#include "frame/context.h"
#include "frame/frame.h"
#include "frame/run_program.h"
#include "datafiles/record_file.h"
#include "datafiles/update_unit.h"
#include "platform/console.h"

namespace {

constexpr int kRecords = 2000;
constexpr int kLength = 64;

std::string RecordOf(long generation, int n) {
  char buf[kLength + 1];
  std::snprintf(buf, sizeof buf, "gen %08ld rec %04d", generation, n);
  std::string r(buf);
  r.resize(kLength, '.');
  return r;
}

void Body() {
  qx::ProgramContext& c = qx::Ctx();
  const std::string data = c.DataPath;
  qx::RecordFile file = qx::RecordFile::Open(data + "QXDTEST", kLength);
  if (file.RecordCount() == 0) {
    qx::UpdateUnit unit(data);
    for (int n = 1; n <= kRecords; ++n) unit.Write(file, n, RecordOf(0, n));
    unit.Commit();
  }
  qx::Screen& s = qx::TheScreen();
  if (c.Operation != "POST") {
    s.PrintAt(1, 1, "ready");
    qx::TheConsole().Flush();
    return;
  }
  s.PrintAt(1, 1, "posting");
  qx::TheConsole().Flush();
  for (long generation = std::stol(file.ReadBytes(1).substr(4, 8)) + 1;; ++generation) {
    qx::UpdateUnit unit(data);
    for (int n = 1; n <= kRecords; ++n) unit.Write(file, n, RecordOf(generation, n));
    unit.Append(data + "QXDTLOG", "generation " + std::to_string(generation) + "\n");
    unit.Commit();
  }
}

}  // namespace

int main() { return qx::RunProgram("QXUNIT", Body); }
