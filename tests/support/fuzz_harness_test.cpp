// The fuzz harness of tests/support finds what it is there to find: a body
// that crashes, one that hangs and one that tears a record file.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

#include "platform/console.h"
#include "platform/qxerror.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

// Reads keys until `trigger` comes, then does `fault`.
std::function<void()> Faulty(Key trigger, std::function<void()> fault) {
  return [trigger, fault] {
    for (;;)
      if (TheConsole().ReadKey(true) == trigger) fault();
  };
}

TEST(FuzzHarness, FindsACrashAHangAndATornFile) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  const std::string data = site.data();
  FuzzOutcome crash = FuzzHeadless(site, {"QXPROBE", Faulty(keys::F5, [] { raise(SIGSEGV); }), nullptr, 1, 500});
  EXPECT_TRUE(crash.crashed) << crash.report();
  FuzzOutcome hang = FuzzHeadless(site, {"QXPROBE", Faulty(keys::F6, [] { for (;;) pause(); }),
                                         nullptr, 1, 500, 2.0});
  EXPECT_TRUE(hang.hung) << hang.report();
  FuzzOutcome torn = FuzzHeadless(site, {"QXPROBE", Faulty(keys::F7, [data] {
                                           std::ofstream(data + "QXDVEND", std::ios::app) << "x";
                                           throw QxError(err::DiskFull, 1);
                                         }),
                                         nullptr, 1, 500});
  EXPECT_FALSE(torn.sound());
  ASSERT_EQ(torn.torn.size(), 1u) << torn.report();
  EXPECT_EQ(torn.torn[0].substr(0, 8), "QXDVEND ");
  EXPECT_NE(torn.errors.find("ERROR   61"), std::string::npos) << torn.errors;
}

}  // namespace
}  // namespace qx
