// The demo site's posting templates as a counter meets them: the cursor
// never starts on the item's own columns, and the labels stay apart.
#include <gtest/gtest.h>

#include "browse/template_file.h"
#include "datafiles/layouts.h"
#include "support/sample_site.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

TEST(SiteTemplates, ItemColumnsAreProtectedAndLabelsDoNotRunTogether) {
  testkit::TempDir dir;
  ASSERT_EQ(testkit::CreateSampleSite(dir.path().string()), "");
  using namespace inventory_f;
  const int item_fields[] = {kDescription, kCountUnit, kVendorCode1, kVendorStock1, kPurchaseUnit1};
  for (const char* name : {"INVPST1", "INVPST2", "BATCHPST", "BATCHADJ", "ORDER"}) {
    SCOPED_TRACE(name);
    const std::string path = dir / (std::string("data/") + name + ".QXS");
    RecordFile f = RecordFile::OpenExistingReadOnly(path, TemplateLayout());
    const std::vector<BrowserColumn> cols = UsableColumns(f);
    ASSERT_GE(cols.size(), 3u);
    int last_end = 0;
    for (std::size_t k = 1; k < cols.size(); ++k) {
      const BrowserColumn& c = cols[k];
      bool item_field = false;
      for (int f : item_fields) item_field = item_field || c.data_number == f;
      EXPECT_EQ(c.Protected(), item_field) << c.label;
      // The label as shown: a blank for the "*", trailing blanks not counted.
      std::string shown = c.label;
      if (shown[0] == '*') shown[0] = ' ';
      const int first = c.position + static_cast<int>(shown.find_first_not_of(' '));
      EXPECT_GT(first, last_end + 1) << c.label;
      last_end = c.position + static_cast<int>(shown.find_last_not_of(' '));
    }
  }
}

}  // namespace
}  // namespace qx
