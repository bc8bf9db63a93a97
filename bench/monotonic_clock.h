// The monotonic clock in nanoseconds, the clock the hand-over benchmarks and
// the programs they start (the probe writes its time by it) read alike.
#pragma once
#include <time.h>

namespace qx::bench {

inline long long NowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

}  // namespace qx::bench
