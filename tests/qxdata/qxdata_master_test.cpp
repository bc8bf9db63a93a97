// qxdata over the vendor masters: load by identifier, dump in identifier
// order, refusals that leave the file as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "recman/master_file.h"
#include "support/temp_dir.h"
#include "tools/qxdata/qxdata.h"

namespace qx::qxdata {
namespace {

struct Result {
  int status;
  std::string out, err;
};

Result Qx(std::vector<std::string> args, const std::string& input = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int s = Run(args, in, out, err);
  return {s, out.str(), err.str()};
}

TEST(QxdataMasterTest, LoadsByIdentifierAndDumpsInItsOrder) {
  testkit::TempDir dir;
  const std::string gp = dir / "venmas.dat";
  Result r = Qx({"load", gp, "--csv", "-"},
                "f1,f2,f3,f10\nZED9,\"Zed, Ltd\",ANN,8005551234\nACME01,Acme,,5551234\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, gp + ": 2 rows loaded, 2 records added\n");
  r = Qx({"dump", gp, "--fields", "1,2,3,10"});
  EXPECT_EQ(r.out, "record,f1,f2,f3,f10\n1,ACME01,Acme,,5551234\n2,ZED9,\"Zed, Ltd\",ANN,8005551234\n");

  // A row for a vendor the file holds changes its fields and keeps the rest.
  r = Qx({"load", gp, "--csv", "-"}, "record,vendor identifier,phone number\n7,ZED9,-5551234\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, gp + ": 1 rows loaded, 0 records added\n");
  EXPECT_EQ(Qx({"dump", gp, "--fields", "1,3,10", "--records", "2"}).out, "record,f1,f3,f10\n2,ZED9,ANN,-5551234\n");

  // The program's view of the file: the GP record as its layout has it.
  std::vector<std::string> recs;
  ASSERT_EQ(recman::ReadMasterRecords(gp, &recs), 0);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].size(), 505u);
  EXPECT_EQ(recs[0].substr(0, 8), std::string("\x06" "ACME01 ", 8));
  EXPECT_EQ(recs[0].substr(8, 6), std::string("\x04" "Acme ", 6));
}

TEST(QxdataMasterTest, ARefusedLoadChangesNothing) {
  testkit::TempDir dir;
  const std::string dasi = dir / "APD010.017";
  ASSERT_EQ(Qx({"load", dasi, "--csv", "-"}, "f1,f2\nD1,ONE\n").status, 0);
  const std::string before = testkit::TempDir::Read(dasi);
  struct Case {
    std::string csv, message;
  } cases[] = {
      {"f1,f2\nD2,TWO\nD3,A NAME MUCH LONGER THAN THIRTY CHARACTERS\n", "row 3, column 2 (f2)"},
      {"f2\nNO ID\n", "there is no f1 column"},
      {"f1,f99\nD2,x\n", "unknown column"},
      {"f1,f2\n,EMPTY ID\n", "row 2, column 1 (f1)"},
  };
  for (const Case& c : cases) {
    const Result r = Qx({"load", dasi, "--csv", "-"}, c.csv);
    EXPECT_EQ(r.status, 1) << c.csv;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("nothing loaded"), std::string::npos) << r.err;
  }
  EXPECT_EQ(testkit::TempDir::Read(dasi), before);
  EXPECT_EQ(Qx({"dump", dasi, "--fields", "1,2"}).out, "record,f1,f2\n1,D1,ONE\n");
  // A name that says nothing takes the layout from --layout.
  const std::string other = dir / "vendors.btr";
  ASSERT_EQ(Qx({"load", other, "--layout", "dasivendor", "--csv", "-"}, "f1,f10\nX,5551234\n").status, 0);
  EXPECT_EQ(Qx({"dump", other, "--layout", "dasivendor", "--fields", "10"}).out, "record,f10\n1,5551234\n");
  EXPECT_EQ(Qx({"dump", dir / "APD010.999"}).status, 1);
  // A load refused half-way into a master it would have made leaves none.
  const std::string fresh = dir / "APD010.018";
  EXPECT_EQ(Qx({"load", fresh, "--csv", "-"}, "f1,f2\nD1,ONE\n\"D2,TWO\n").status, 1);
  EXPECT_EQ(Qx({"load", fresh, "--csv", "-"}, "f1,f2\nD1,ONE\nD2\n").status, 1);
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

// Rows are applied as they are read: a later row for the same vendor
// finds what the earlier one wrote.
TEST(QxdataMasterTest, ALaterRowForTheSameVendorGoesOnFromTheEarlier) {
  testkit::TempDir dir;
  const std::string gp = dir / "venmas.dat";
  const Result r = Qx({"load", gp, "--csv", "-"}, "f1,f2\nV1,FIRST\nV2,OTHER\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Result again = Qx({"load", gp, "--csv", "-"}, "f1,f2\nV3,NEW\nV1,RENAMED\nV3,NEWER\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, gp + ": 3 rows loaded, 1 records added\n");
  EXPECT_EQ(Qx({"dump", gp, "--fields", "1,2"}).out, "record,f1,f2\n1,V1,RENAMED\n2,V2,OTHER\n3,V3,NEWER\n");
}

}  // namespace
}  // namespace qx::qxdata
