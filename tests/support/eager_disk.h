// The real disk with nothing held back: each write of an update unit goes
// to its file as it is made, its old bytes journaled first, as in a unit
// that has written more than it holds. A test that kills a program in the
// middle of a unit uses it to find the unit's writes on the files.
#pragma once
#include "datafiles/update_disk.h"

namespace qx::testkit {

class EagerDisk : public PosixDisk {
 public:
  long long HoldLimit() const override { return 1; }
};

}  // namespace qx::testkit
