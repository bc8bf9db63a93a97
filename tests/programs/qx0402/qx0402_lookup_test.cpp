// The accounts-payable lookup: "?" in the A/P vendor code, the browse list
// of the GP master and the filling of blank fields.
#include "qx0402_fixture.h"

namespace qx::qx0402 {
namespace {

using keys::Down;
using keys::Up;
using keys::Enter;
using keys::Esc;
using keys::F1;

const std::vector<Gp> kMaster = {
    {"ACME01", "Acme Foods Distribution Co", "JOE SMITH", "100 INDUSTRIAL PARKWAY NORTH", "OMAHA",
     "NE", "68107", "8005551234"},
    {"ACORN1", "ACORN BAKERY", "ANN LEE", "5 OAK ST", "AMES", "IA", "50010", "5551234"},
    {"SYS001", "SYSCO", "", "", "", "", "", "12345"},
};

TEST_F(Qx0402Test, ChoosingAMasterVendorFillsABlankVendor) {
  MakeVendors({{"OTHER", "SYS", "", "", "", "", ""}});
  MakeGpMaster(kMaster);
  Script({
      {K("a", {Enter, Enter}), nullptr},
      {K("?"), [&] {
         EXPECT_EQ(At(23, 1, 34), std::string(34, ' '));  // the loading message is gone
         EXPECT_EQ(At(8, 36, 40), "ACME01  Acme Foods Distribution Co      ");  // the bar's line
         EXPECT_EQ(At(9, 36, 20), "ACORN1  ACORN BAKERY");
       }},
      {{Enter}, [&] {
         EXPECT_EQ(At(6, 23, 7), "ACME01 ");
         EXPECT_EQ(At(4, 23, 20), "Acme Foods Distribut");
         EXPECT_EQ(At(8, 23, 30), "OMAHA, NE  68107              ");
         EXPECT_EQ(At(9, 23, 13), "(800)555-1234");
       }},
      {{F1}, nullptr},
      // A second vendor: the list opens where it was left; the code SYS is
      // taken, which the pop-up says, and the code is asked for.
      {K("a", {Enter, Enter, '?', Down, Down, Enter}), [&] {
         EXPECT_NE(Row(14).find("Duplicate vendor found..."), std::string::npos) << Row(14);
         EXPECT_NE(Row(13).find("[ SYS ]"), std::string::npos) << Row(13);
         EXPECT_EQ(At(6, 23, 7), "SYS001 ");
       }},
      {{Esc}, nullptr},
      {K("sy2", {Enter}), [&] { EXPECT_EQ(At(6, 23, 7), "SYS001 "); }},
      {{F1, F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  const Record v = Vendor(2);
  EXPECT_EQ(v.Text(vendor_f::kName), "Acme Foods Distribut");
  EXPECT_EQ(v.Text(vendor_f::kCode), "ACM");
  EXPECT_EQ(v.Trimmed(vendor_f::kApCode), "ACME01");
  EXPECT_EQ(v.Text(vendor_f::kStreet), "100 INDUSTRIAL PARKWAY NORTH  ");
  EXPECT_EQ(v.Trimmed(vendor_f::kCityStateZip), "OMAHA, NE  68107");
  EXPECT_EQ(v.Trimmed(vendor_f::kPhone), "(800)555-1234");
  EXPECT_EQ(v.Trimmed(vendor_f::kContact), "JOE SMITH");
  const Record w = Vendor(3);
  EXPECT_EQ(w.Trimmed(vendor_f::kApCode), "SYS001");
  EXPECT_EQ(w.Trimmed(vendor_f::kName), "SYSCO");
  EXPECT_EQ(w.Text(vendor_f::kCode), "SY2");  // another vendor has SYS
  EXPECT_EQ(w.Trimmed(vendor_f::kCityStateZip), "");  // the master has no city
  EXPECT_EQ(w.Trimmed(vendor_f::kPhone), "");  // five digits: no phone
  EXPECT_EQ(con_->beeps(), 2);  // one for each choice
}

TEST_F(Qx0402Test, AFilledVendorGetsOnlyTheCodeAndLeavingTheListKeepsIt) {
  MakeVendors({{"MINE", "MIN", "1 MY ST", "MY CITY", "555-0000", "ME", "OLD0001"}});
  MakeGpMaster(kMaster);
  Script({
      {K("u", {Enter, Enter, '?', Esc}), [&] { EXPECT_EQ(At(6, 23, 7), "OLD0001"); }},
      {{F1}, nullptr},
      {K("u", {Enter, Enter, '?', Down, Enter}), [&] { EXPECT_EQ(At(6, 23, 7), "ACORN1 "); }},
      {{F1, F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  const Record v = Vendor(1);
  EXPECT_EQ(v.Trimmed(vendor_f::kApCode), "ACORN1");
  EXPECT_EQ(v.Trimmed(vendor_f::kName), "MINE");
  EXPECT_EQ(v.Trimmed(vendor_f::kPhone), "555-0000");
  EXPECT_EQ(v.Trimmed(vendor_f::kCityStateZip), "MY CITY");
}

TEST_F(Qx0402Test, ACodeFilledFromTheMasterCountsForLaterCodes) {
  MakeVendors({{"", "", "", "", "", "", ""}, {"TWO", "TWO", "", "", "", "", ""}});
  MakeGpMaster({{"acm9", "lower case", "", "", "", "", "", "5551234"}});
  Script({
      {K("u", {Enter, Enter, '?', Enter, F1}), nullptr},
      {K("nu", {Enter}), nullptr},
      {K("ACM", {}), [&] { EXPECT_NE(Row(14).find("Duplicate vendor found..."), std::string::npos); }},
      {{Esc, Enter, F1, F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(1).Text(vendor_f::kCode), "ACM");  // upper-cased from the master
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kPhone), "555-1234");
  EXPECT_EQ(Vendor(2).Text(vendor_f::kCode), "TWO");
}

TEST_F(Qx0402Test, AnEmptyMasterIsAnEmptyList) {
  MakeVendors({{"MINE", "MIN", "", "", "", "", "OLD0001"}});
  MakeGpMaster({});
  Script({
      {K("u", {Enter, 'Z', Enter, '?', Enter}), [&] { EXPECT_EQ(At(6, 23, 7), "OLD0001"); }},
      {{F1, F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kCode), "Z");  // the edit was kept
}

// The accounts-payable package removes a vendor while the list of the run
// still shows it: choosing it is refused, the edit goes on, and the next
// lookup reads the master again.
TEST_F(Qx0402Test, AVendorGoneFromTheMasterSinceTheListWasReadIsRefused) {
  MakeVendors({{"MINE", "MIN", "", "", "", "", "OLD0001"}});
  MakeGpMaster(kMaster);
  Script({
      {K("u", {Enter, 'Z', Enter, '?', Down, Esc}), [&] { MakeGpMaster({kMaster[0], kMaster[2]}); }},
      {{Up, '?', Enter}, [&] {
         EXPECT_NE(Row(14).find("Invalid selection"), std::string::npos) << Row(14);
         EXPECT_NE(Row(13).find("[ ACORN1 ]"), std::string::npos) << Row(13);
       }},
      {{Esc}, [&] { EXPECT_EQ(At(6, 23, 7), "OLD0001"); }},
      // Read again, and opened at its start.
      {{Up, '?'}, [&] { EXPECT_EQ(At(8, 36, 12), "ACME01  Acme"); }},
      {{Enter, F1}, nullptr},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kCode), "Z");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kApCode), "ACME01");
}

TEST_F(Qx0402Test, AMasterThatCannotBeOpenedEndsTheRun) {
  MakeVendors({{"MINE", "MIN", "", "", "", "", ""}});
  SetGpPath("no-such-dir/");
  Script({{K("u", {Enter, Enter, '?'}), nullptr}});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_NE(Row(10).find("Can not Access Vendor file"), std::string::npos);
  EXPECT_NE(Row(12).find("Run Aborted"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "no-such-dir"));
}

TEST_F(Qx0402Test, ADasiStoreTheStoreTableDoesNotListCannotBeLookedUp) {
  SetPackage("1");  // DASI
  RecordFile table = RecordFile::Open(SystemFileName("QXD050"), StoreTableLayout());
  Record t(StoreTableLayout());
  t.SetText(store_f::kStoreNumber, "002");
  t.SetText(store_f::kApUser, "018");
  table.Write(1, t);
  MakeVendors({{"MINE", "MIN", "", "", "", "", ""}});
  testkit::TempDir::Write(dir_ / "bterrors.dat", "12,File not found\r\n99,Not listed\r\n");
  Script({{K("u", {Enter, Enter, '?'}), [&] {
             EXPECT_NE(Row(10).find("File not found Operation= 0 Error= 12"), std::string::npos);
           }},
          {{'x'}, nullptr}});
  EXPECT_EQ(Run(), "QX0000");
}

}  // namespace
}  // namespace qx::qx0402
