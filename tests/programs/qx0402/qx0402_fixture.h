// A small site in a temporary directory for QX0402 scenarios: the vendor
// file, the package switch, the GP path file and a GP vendor master built by
// code; the program run in-process on the headless console.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/frame.h"
#include "frame/printing.h"
#include "screen/window.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0402/qx0402.h"
#include "recman/btcall.h"
#include "recman/master_file.h"
#include "recman/vendor_master.h"
#include "support/key_script.h"
#include "support/program_site.h"
#include "tools/qxsite/site_data.h"

namespace qx::qx0402 {

// A vendor of QXDVEND: name, code, street, city/state/zip, phone, contact, A/P code.
using V = VendorRow;
// Two vendors: one with an A/P vendor code, one in mixed case without.
inline const std::vector<V> kTwo = {
    {"ALPHA FOODS", "AB", "1 MAIN ST", "OMAHA, NE  68107", "555-1234", "AL", "ALP0001"},
    {"Beta Produce", "BET", "2 ELM ST", "AMES, IA  50010", "555-9876", "BO", ""},
};
// A vendor of the GP master.
struct Gp {
  std::string id, name, contact, address, city, state, zip, phone;
};

class Qx0402Test : public testkit::ProgramSite {
 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    recman::ResetRecordManagerLayer();
    printer_ = &InstallRecordingPrinter();
    Ctx().PayrollPath = Ctx().DataPath;
    std::filesystem::create_directories(dir_.path() / "gp");
    SetGpPath("gp/");
    SetPackage("0");  // GP
  }
  void TearDown() override {
    recman::ResetRecordManagerLayer();
    ProgramSite::TearDown();
  }

  // The GP data directory named in gpdpath, and the package QXD010 selects.
  void SetGpPath(const std::string& dir) {
    RecordFile paths = RecordFile::Open(DataFileName(GpPathLayout()), GpPathLayout());
    Record p(GpPathLayout());
    p.SetText(gppath_f::kDataDir, dir);
    paths.Write(1, p);
  }
  void SetPackage(const std::string& package) {
    RecordFile pkg = RecordFile::Open(SystemFileName("QXD010"), PackageSwitchLayout());
    Record k(PackageSwitchLayout());
    k.SetText(package_f::kPackage, package);
    pkg.Write(1, k);
  }

  std::string VendorPath() const { return SystemFileName("QXDVEND"); }
  void MakeVendors(const std::vector<V>& vendors) {
    std::filesystem::remove(VendorPath());
    WriteVendorFile(VendorPath(), vendors);
  }
  Record Vendor(int n) const {
    return RecordFile::Open(VendorPath(), VendorLayout()).Read(n);
  }
  int VendorCount() const { return RecordFile::Open(VendorPath(), VendorLayout()).RecordCount(); }

  void MakeGpMaster(const std::vector<Gp>& vendors) {
    const recman::MasterLayout& l = recman::GpVendorLayout();
    std::vector<std::string> recs;
    for (const Gp& g : vendors) {
      std::string r(static_cast<std::size_t>(l.record_length), ' ');
      const std::pair<int, const std::string*> fields[] = {
          {recman::gp_f::kIdentifier, &g.id}, {recman::gp_f::kName, &g.name},
          {recman::gp_f::kContact, &g.contact}, {recman::gp_f::kAddress, &g.address},
          {recman::gp_f::kCity, &g.city},     {recman::gp_f::kState, &g.state},
          {recman::gp_f::kZip, &g.zip},       {recman::gp_f::kPhone, &g.phone}};
      for (const auto& [n, text] : fields) EXPECT_TRUE(recman::SetMasterText(r, *l.Field(n), *text)) << n;
      recs.push_back(r);
    }
    ASSERT_EQ(recman::StoreMasterRecords((dir_.path() / "gp/venmas.dat").string(), l, recs, true), 0);
  }

  // Runs the program over the scripted keys; returns the program a hand-over
  // started, or "" when the keys ran out first.
  std::string Run(int mode = 1) {
    Ctx().CallerMode = static_cast<float>(mode);
    return testkit::RunUntilHandOver("QX0402", Main);
  }
  int TonesOf(int hz) const {
    int n = 0;
    for (const auto& t : con_->tones()) n += t.hz == hz;
    return n;
  }

  // The 700 Hz tick that confirms an add or a delete (the error pop-up's
  // tunes, each opened by a 500 Hz tone, also hold three).
  int Confirmations() const { return TonesOf(700) - 3 * TonesOf(500); }

  RecordingPrinter* printer_ = nullptr;
};

}  // namespace qx::qx0402
