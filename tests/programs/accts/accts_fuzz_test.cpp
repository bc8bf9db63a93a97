// ACCTS probed with random keys on a demo site, and killed while typing in a
// real terminal: the account table stays 32 lines of six digits.
#include <gtest/gtest.h>

#include "programs/accts/account_table.h"
#include "programs/accts/accts.h"
#include "support/fuzz.h"

namespace qx {
namespace {

using namespace testkit;

// The table as ACCTS writes it: 32 lines of six digits, CR LF each.
void ExpectWholeTable(const std::string& path) {
  const std::string text = TempDir::Read(path);
  ASSERT_EQ(text.size(), 32u * 8u) << path;
  for (std::size_t i = 0; i < text.size(); i += 8) {
    EXPECT_EQ(text.substr(i + 6, 2), "\r\n") << i / 8;
    EXPECT_EQ(text.substr(i, 6).find_first_not_of("0123456789"), std::string::npos) << i / 8;
  }
}

TEST(AcctsFuzz, RandomKeysNeverCrashHangOrTearTheTable) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzHeadless(site, {"ACCTS", accts::Main, [](ProgramContext& c) { c.CallerMode = 1; }, 11, 3000});
  EXPECT_TRUE(o.sound()) << o.report();
  EXPECT_EQ(o.errors, "");
  ExpectWholeTable(site.data() + "QXDAPACC.001");
}

TEST(AcctsFuzz, StartsOnDamagedFiles) {
  ExpectDamagedStartsHandled("ACCTS", accts::Main, [](ProgramContext& c) { c.CallerMode = 1; }, 1111);
}

// How many lives end in a kill depends on the timing: random keys often end
// the program (F1) and then the suite before the kill comes.
TEST(AcctsFuzz, KillsWhileTypingInATerminal) {
  FuzzSite site;
  ASSERT_EQ(site.error(), "");
  FuzzOutcome o = FuzzInPty(site, {"ACCTS", {"CallerMode=1"}, 111, 800, 3});
  EXPECT_TRUE(o.sound()) << o.report();
  ExpectWholeTable(site.data() + "QXDAPACC.001");
}

}  // namespace
}  // namespace qx
