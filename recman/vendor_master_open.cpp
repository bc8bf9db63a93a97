// Finding, opening and reading the site's vendor master.
#include <algorithm>

#include "frame/context.h"
#include "frame/frame.h"
#include "datafiles/codes.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "platform/console.h"
#include "platform/text.h"
#include "recman/record_manager.h"
#include "recman/vendor_master.h"

namespace qx::recman {

namespace {

constexpr int kMasterFileNumber = 2;

// Text up to the first blank.
std::string CutAtBlank(std::string_view s) { return std::string(s.substr(0, s.find(' '))); }

void CannotAccess(const VendorMasterSite& site, int status, int code) {
  Screen& s = TheScreen();
  s.Cls();
  // The centred lines take the whole row, so they start in column 1.
  s.PrintAt(10, 1, CentreText("Can not Access Vendor file"));
  s.PrintAt(12, 1, CentreText("Run Aborted"));
  BTCLOSEALL();
  if (site.package == Package::kDasi) BTERROR(status, code);
  ExitToMenu();
}

}  // namespace

std::string VendorMasterSite::FileName() const {
  if (package == Package::kGp) return gp_data_dir + "venmas.dat";
  if (!dasi_user) return {};
  return Ctx().PayrollPath + "APD010." + *dasi_user;
}

Package ReadPackageChoice() {
  const std::string path = SystemFileName("QXD010");
  if (!FileExists(path)) return Package::kGp;
  RecordFile f = RecordFile::OpenExistingReadOnly(path, PackageSwitchLayout());
  if (f.RecordCount() < 1) return Package::kGp;
  return f.Read(1).Text(package_f::kPackage) == "1" ? Package::kDasi : Package::kGp;
}

VendorMasterSite ReadVendorMasterSite(Package package) {
  VendorMasterSite site;
  site.package = package;
  RecordFile paths = RecordFile::Open(DataFileName(GpPathLayout()), GpPathLayout());
  if (paths.RecordCount() == 0) paths.Write(1, Record(GpPathLayout()));
  site.gp_data_dir = CutAtBlank(paths.Read(1).Text(gppath_f::kDataDir));
  if (site.package == Package::kDasi && FileExists(SystemFileName("QXD050"))) {
    RecordFile table = RecordFile::OpenExistingReadOnly(SystemFileName("QXD050"), StoreTableLayout());
    bool found = false;
    table.ForEachRecord([&](int, std::string_view bytes) {
      if (found) return;  // the first record of the store counts
      const Record r(StoreTableLayout(), std::string(bytes));
      if (!SameStoreNumber(r.Text(store_f::kStoreNumber), Ctx().StoreNumber)) return;
      found = true;
      // A blank user number is no user (a file "APD010.   " would be made
      // and read); trailing blanks are no part of a file name.
      if (const std::string user = r.Trimmed(store_f::kApUser); !Trim(user).empty()) site.dasi_user = user;
    });
  }
  return site;
}

void OpenVendorMaster(const VendorMasterSite& site) {
  const MasterLayout& l = LayoutOf(site.package);
  FileDescription& d = CurrentFile();
  d.file_number = kMasterFileNumber;
  d.file_name = site.FileName();
  d.record_length = l.record_length;
  d.keys.assign(l.keys.begin(), l.keys.end());
  std::string key;
  int code = op::kOpen, status = status::kFileNotFound;
  // A store the store table does not list has no DASI master to open.
  if (!d.file_name.empty()) BTCALL(key, 1, "open", code, status);
  if (status != status::kOk) CannotAccess(site, status, code);
}

std::vector<std::string> ListVendorMaster(const VendorMasterSite& site) {
  OpenVendorMaster(site);
  const MasterLayout& l = LayoutOf(site.package);
  std::vector<std::string> list;
  std::string key;
  int code = 0, status = 0;
  BTCALL(key, 1, "get low", code, status);
  // An empty master ends at once with the end of the file: an empty list.
  if (status != status::kOk && status != status::kEndOfFile) BTERROR(status, code);
  while (status == status::kOk) {
    const std::string& rec = RecordBuffer(kMasterFileNumber);
    list.push_back(MasterText(rec, *l.Field(1)) + " " + MasterText(rec, *l.Field(2)));
    BTCALL(key, 1, "get next", code, status);
  }
  BTCLOSEALL();
  return list;
}

std::optional<std::string> FindMasterVendor(const VendorMasterSite& site, std::string_view line) {
  OpenVendorMaster(site);
  std::string key(line.substr(0, 7));
  key.resize(7, ' ');
  int code = 0, status = 0;
  BTCALL(key, 1, "get =", code, status);
  if (status != status::kOk && status != status::kKeyNotFound) BTERROR(status, code);
  std::optional<std::string> rec;
  if (status == status::kOk) rec = RecordBuffer(kMasterFileNumber);
  BTCLOSEALL();
  return rec;
}

}  // namespace qx::recman
