// qxsite show and set: the payroll transfer's format kept where the payroll
// program reads it, the other settings in qxsite.cfg changed in place, and
// nothing written when any value is refused; qxsite help.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "site/settings.h"
#include "support/sample_site.h"
#include "support/temp_dir.h"
#include "tools/qxsite/site_command.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

class SiteSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(testkit::CreateSampleSite(site_), ""); }
  int Qxsite(std::vector<std::string> args) {
    out_.str(""), err_.str("");
    return RunSiteCommand(args, "", out_, err_);
  }
  std::string Read(const std::string& name) const { return testkit::TempDir::Read(site_ + "/" + name); }

  const testkit::TempDir tmp_;
  const std::string site_ = tmp_ / "site";
  std::ostringstream out_, err_;
};

TEST_F(SiteSettingsTest, ThePayrollTransferFormatIsShownAndSetInPaytrans) {
  ASSERT_EQ(Qxsite({"show", site_}), 0) << err_.str();
  EXPECT_NE(out_.str().find("Stores=001 002\n"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("DataPath=data/\n"), std::string::npos);
  EXPECT_NE(out_.str().find("PayrollTransfer=FIXED\n"), std::string::npos);

  // A second line of the file is the site's own and stays.
  testkit::TempDir::Write(site_ + "/data/PAYTRANS", "FIXED\r\nnote of the site\r\n");
  ASSERT_EQ(Qxsite({"set", site_, "PayrollTransfer=csv"}), 0) << err_.str();
  EXPECT_EQ(Read("data/PAYTRANS"), "CSV\r\nnote of the site\r\n");
  ASSERT_EQ(Qxsite({"show", site_}), 0);
  EXPECT_NE(out_.str().find("PayrollTransfer=CSV\n"), std::string::npos);
  ASSERT_EQ(Qxsite({"set", site_, "PayrollTransfer=FIXED"}), 0);
  EXPECT_EQ(Read("data/PAYTRANS"), "FIXED\r\nnote of the site\r\n");

  // A missing file reads as FIXED (as the payroll program reads it) and is
  // made by set.
  fs::remove(site_ + "/data/PAYTRANS");
  ASSERT_EQ(Qxsite({"show", site_}), 0);
  EXPECT_NE(out_.str().find("PayrollTransfer=FIXED\n"), std::string::npos);
  ASSERT_EQ(Qxsite({"set", site_, "PayrollTransfer=CSV"}), 0);
  EXPECT_EQ(Read("data/PAYTRANS"), "CSV\r\n");
}

TEST_F(SiteSettingsTest, OtherSettingsChangeInPlaceAndARefusalWritesNothing) {
  const std::string cfg = Read("qxsite.cfg");
  ASSERT_EQ(Qxsite({"set", site_, "TextFg=3", "PrinterDest=|lp -d kitchen"}), 0) << err_.str();
  const std::string changed = Read("qxsite.cfg");
  EXPECT_NE(changed.find("\nTextFg=3\nTextBg=0\n"), std::string::npos) << changed;  // in its place
  EXPECT_NE(changed.find("PrinterDest=|lp -d kitchen\n"), std::string::npos);
  EXPECT_EQ(changed.substr(0, 60), cfg.substr(0, 60));  // the comments stay
  std::string error;
  const auto loaded = LoadSiteSettings(site_, &error);
  ASSERT_TRUE(loaded) << error;

  const std::string paytrans = Read("data/PAYTRANS");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"TextBg=2", "PayrollTransfer=XML"}, "FIXED (records of 256 bytes) or CSV"},
      {{"PayrollTransfer=CSV", "HelpKey=F3"}, "set by the programs"},
      {{"Stores=001 2"}, "three digits"},
      {{"NoSuchField=1"}, ""},
      {{"TextFg"}, "expected Name=value"},
  };
  for (const Case& c : refused) {
    std::vector<std::string> args = {"set", site_};
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Qxsite(args), 2) << c.args.front();
    EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    EXPECT_EQ(Read("qxsite.cfg"), changed) << c.args.front();
    EXPECT_EQ(Read("data/PAYTRANS"), paytrans) << c.args.front();
  }
}

TEST_F(SiteSettingsTest, HelpPutsTheSuitesTextsBack) {
  testkit::TempDir::Write(site_ + "/programs/QXHELP.TXT", "[1] Ours\n");
  ASSERT_EQ(Qxsite({"help", site_}), 0) << err_.str();
  EXPECT_NE(Read("programs/QXHELP.TXT").find("[4031] Purchase log: the invoice header"), std::string::npos);
}

}  // namespace
}  // namespace qx
