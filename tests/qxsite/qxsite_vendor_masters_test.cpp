// The demo site's vendor masters: the GP master holds every A/P code of the
// vendor file, and the second store's DASI user has its master.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "recman/master_file.h"
#include "support/sample_site.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

// Creates the sample site in a temporary directory, then reads its vendor masters as raw records
// and checks them against the site's own files. The identifiers gathered from the GP master form
// the set in which each A/P code of the vendor file is looked up. The store table supplies the A/P
// user whose number ends the name of a DASI master.
TEST(SiteVendorMastersTest, GpForEveryStoreAndDasiForTheSecond) {
  testkit::TempDir dir;
  ASSERT_EQ(testkit::CreateSampleSite(dir.path().string()), "");

  std::vector<std::string> gp;
  ASSERT_EQ(recman::ReadMasterRecords(dir / "gp/data/venmas.dat", &gp), 0);
  EXPECT_GE(gp.size(), 30u);
  std::set<std::string> ids;
  std::set<std::size_t> phone_sizes;
  std::map<std::string, int> prefixes;
  for (const std::string& r : gp) {
    const recman::MasterVendor v = recman::ReadMasterVendor(recman::Package::kGp, r);
    // The field comes with its blank padding, so the cut at the first blank leaves the bare code
    // to compare with the trimmed A/P code below.
    ids.insert(std::string(v.identifier.substr(0, v.identifier.find(' '))));
    phone_sizes.insert(v.phone.size());
    ++prefixes[v.name.substr(0, 5)];
  }
  // Comparing whole sets demands that both lengths occur and no other: one vendor with an empty
  // phone would add 0 and fail.
  EXPECT_EQ(phone_sizes, (std::set<std::size_t>{7, 10}));
  EXPECT_GE(prefixes["SYSCO"], 3);
  RecordFile vend = RecordFile::OpenExistingReadOnly(dir / "data/QXDVEND", VendorLayout());
  for (int n = 1; n <= vend.RecordCount(); ++n)
    EXPECT_TRUE(ids.count(vend.Read(n).Trimmed(vendor_f::kApCode))) << n;

  RecordFile table = RecordFile::OpenExistingReadOnly(dir / "data/QXD050", StoreTableLayout());
  ASSERT_EQ(table.RecordCount(), 2);
  EXPECT_EQ(table.Read(2).Text(store_f::kStoreNumber), "002");
  std::vector<std::string> dasi;
  ASSERT_EQ(recman::ReadMasterRecords(dir / ("payroll/APD010." + table.Read(2).Text(store_f::kApUser)), &dasi), 0);
  EXPECT_GE(dasi.size(), 5u);
  EXPECT_FALSE(std::filesystem::exists(dir / ("payroll/APD010." + table.Read(1).Text(store_f::kApUser))));
}

}  // namespace
}  // namespace qx
