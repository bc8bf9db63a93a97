// Vendor masters: the packed phone, the phone formats, the fields of both
// layouts, and finding the site's master (package, GP path, DASI user).
#include <gtest/gtest.h>

#include "frame/context.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "recman/vendor_master.h"
#include "support/temp_dir.h"

namespace qx::recman {
namespace {

// Takes ints because a value such as 0x90 would be a narrowing error in a list of char. The string
// keeps zero bytes, which a plain literal would end at.
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s += static_cast<char>(c);
  return s;
}

// The eight bytes are read as 16 hex digits, leading zeros are dropped, and the number ends at the
// first letter: 00 00 08 00 55 51 23 4C gives 8005551234. A last digit of D means negative, C and
// F do not. All zeros give "0" and not an empty text, and a field of blanks reads as the digits
// 2020202020202020.
TEST(PackedPhoneTest, LeadingDecimalDigitsOfTheHexText) {
  struct Case {
    std::string packed;
    std::string digits;
    bool negative;
  } cases[] = {
      {Bytes({0x00, 0x00, 0x08, 0x00, 0x55, 0x51, 0x23, 0x4C}), "8005551234", false},
      {Bytes({0x00, 0x00, 0x08, 0x00, 0x55, 0x51, 0x23, 0x4D}), "8005551234", true},
      {Bytes({0x00, 0x00, 0x00, 0x00, 0x55, 0x51, 0x23, 0x4F}), "5551234", false},
      {Bytes({0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56}), "1234567890123456", false},
      {Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C}), "0", false},
      {Bytes({0x55, 0x5A, 0x12, 0x34, 0x00, 0x00, 0x00, 0x0C}), "555", false},  // stops at A
      {Bytes({0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}), "2020202020202020", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackedPhoneDigits(c.packed), c.digits) << c.digits;
    EXPECT_EQ(PackedPhoneIsNegative(c.packed), c.negative) << c.digits;
  }
}

TEST(PackedPhoneTest, FormatsBySize) {
  EXPECT_EQ(FormatPhone("8005551234"), "(800)555-1234");
  EXPECT_EQ(FormatPhone("5551234"), "555-1234");
  // Eleven digits are cut from the left as 3, 3 and the rest, so a leading 1 is not set apart.
  EXPECT_EQ(FormatPhone("18005551234"), "(180)055-51234");
  EXPECT_EQ(FormatPhone("55512"), "");
  EXPECT_EQ(FormatPhone(""), "");
}

TEST(MasterFieldsTest, PrefixedTextsAndPhonesGoBothWays) {
  const MasterLayout& gp = GpVendorLayout();
  std::string rec(505, ' ');
  ASSERT_TRUE(SetMasterText(rec, *gp.Field(gp_f::kIdentifier), "ACME01"));
  ASSERT_TRUE(SetMasterText(rec, *gp.Field(gp_f::kName), "ACME FOODS"));
  ASSERT_TRUE(SetMasterText(rec, *gp.Field(gp_f::kPhone), "8005551234"));
  // The first byte is the length of the text, 6, and blanks fill the other seven bytes. The
  // literal is in two pieces because the A and C of ACME would otherwise be read as part of the
  // hex escape.
  EXPECT_EQ(rec.substr(0, 8), "\x06" "ACME01 ");
  EXPECT_EQ(rec.substr(165, 8), Bytes({0x00, 0x00, 0x08, 0x00, 0x55, 0x51, 0x23, 0x4C}));
  EXPECT_EQ(MasterText(rec, *gp.Field(gp_f::kPhone)), "8005551234");
  ASSERT_TRUE(SetMasterText(rec, *gp.Field(gp_f::kPhone), "-5551234"));
  EXPECT_TRUE(PackedPhoneIsNegative(rec.substr(165, 8)));
  // A minus sign is taken only in front, as in the line above. This refusal and the next leave the
  // record as it was, which the values read back below confirm.
  EXPECT_FALSE(SetMasterText(rec, *gp.Field(gp_f::kPhone), "555-1234"));
  EXPECT_FALSE(SetMasterText(rec, *gp.Field(gp_f::kIdentifier), "TOOLONG1"));  // 7 after the prefix
  const MasterVendor v = ReadMasterVendor(Package::kGp, rec);
  // The text comes back at the full width of its field, 7, and not cut to the length 6 in its
  // prefix. The phone below loses its minus sign.
  EXPECT_EQ(v.identifier, "ACME01 ");
  EXPECT_EQ(v.name, std::string("ACME FOODS") + std::string(20, ' '));
  EXPECT_EQ(v.phone, "5551234");

  const MasterLayout& dasi = DasiVendorLayout();
  std::string d(640, ' ');
  // This layout keeps the phone as plain text, so blanks inside it are accepted and stored
  // unchanged.
  ASSERT_TRUE(SetMasterText(d, *dasi.Field(dasi_f::kPhone), "555 1234  "));
  ASSERT_TRUE(SetMasterText(d, *dasi.Field(dasi_f::kContact), "JO"));
  EXPECT_EQ(d.substr(199, 10), "555 1234  ");
  EXPECT_EQ(ReadMasterVendor(Package::kDasi, d).phone, "555 1234");  // cut at the double blank
  EXPECT_EQ(ReadMasterVendor(Package::kDasi, d).contact.substr(0, 3), "JO ");
  int end = 0;
  // The fields must follow each other without a gap or overlap, so a changed width moves the
  // offset of each later field and the end at 492.
  for (const MasterField& f : dasi.fields) {
    EXPECT_EQ(f.offset, end) << f.number;
    end = f.offset + f.width;
  }
  EXPECT_EQ(end, 492);
}

// The site is worked out from the global context and small tables on disk: the package switch
// first, then the store table for DASI or the path file for GP. The tests write those tables into
// a temporary data path and compare the resulting names.
class VendorMasterSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Ctx() = ProgramContext{};
    Ctx().DataPath = dir_.path().string() + "/";
    // The path needs its closing slash, since the file name is joined straight on: "/pay/" and
    // "APD010.017".
    Ctx().PayrollPath = "/pay/";
    Ctx().StoreNumber = "005";
  }
  // Writes record 1 of the switch file: "1" selects DASI and "0" GP. The method shares its name
  // with the enum, but Package::kDasi still finds the enum because a name before :: is looked up
  // only among types and namespaces.
  void Package(const char* p) {
    RecordFile f = RecordFile::Open(SystemFileName("QXD010"), PackageSwitchLayout());
    Record r(PackageSwitchLayout());
    r.SetText(package_f::kPackage, p);
    f.Write(1, r);
  }
  void Store(const char* number, const char* user) {
    RecordFile f = RecordFile::Open(SystemFileName("QXD050"), StoreTableLayout());
    Record r(StoreTableLayout());
    r.SetText(store_f::kStoreNumber, number);
    r.SetText(store_f::kApUser, user);
    // Record numbers start at 1, so count + 1 adds the store after those already there.
    f.Write(f.RecordCount() + 1, r);
  }
  testkit::TempDir dir_;
};

TEST_F(VendorMasterSiteTest, DasiUserOfTheStoreFoundByValue) {
  Package("1");
  Store("004", "016");
  Store("  5", "017");  // by value: the table's "  5" is store 005
  const VendorMasterSite site = ReadVendorMasterSite();
  EXPECT_EQ(site.package, Package::kDasi);
  EXPECT_EQ(site.FileName(), "/pay/APD010.017");
  Ctx().StoreNumber = "006";
  EXPECT_EQ(ReadVendorMasterSite().FileName(), "");  // not in the table: nothing to open
  // The blank after the user is dropped, giving APD010.18, and a user of blanks only gives no name
  // at all.
  Store("007", "18 ");
  Store("008", "   ");
  Ctx().StoreNumber = "007";
  EXPECT_EQ(ReadVendorMasterSite().FileName(), "/pay/APD010.18");
  Ctx().StoreNumber = "008";
  EXPECT_EQ(ReadVendorMasterSite().FileName(), "");  // listed without a user: nothing to open
}

TEST_F(VendorMasterSiteTest, GpDirectoryFromThePathFileWrittenBlankWhenEmpty) {
  Package("0");
  // This call comes before the file is read because it is what writes the 128 blanks. Without a
  // directory the name stands alone.
  EXPECT_EQ(ReadVendorMasterSite().FileName(), "venmas.dat");
  EXPECT_EQ(testkit::TempDir::Read(DataFileName(GpPathLayout())), std::string(128, ' '));
  RecordFile f = RecordFile::Open(DataFileName(GpPathLayout()), GpPathLayout());
  Record r(GpPathLayout());
  // The directory ends at its first blank, so the x after it does not reach the file name.
  r.SetText(gppath_f::kDataDir, "/gp/data/ x");
  f.Write(1, r);
  EXPECT_EQ(ReadVendorMasterSite().FileName(), "/gp/data/venmas.dat");
  EXPECT_EQ(ReadVendorMasterSite().package, Package::kGp);
}

}  // namespace
}  // namespace qx::recman
