// The vendor masters of the two accounts-payable packages a site may use,
// DASI and GP, kept in record manager files: which package the site has,
// where its master is, the record layouts, and reading the master as the
// vendor program does (a list of every vendor, one vendor by identifier).
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "recman/btcall.h"

namespace qx::recman {

enum class Package { kGp, kDasi };

// A field of a vendor-master record. Kinds: 'P' text after a one-byte
// length prefix (the width counts the prefix), 'T' plain text, 'B' a phone
// number packed as 16 hexadecimal digits, 'X' bytes the programs do not read.
struct MasterField {
  int number;
  int offset;
  int width;
  char kind;
  std::string_view description;
};

struct MasterLayout {
  std::string_view name;   // "gpvendor", "dasivendor"
  std::string_view title;
  int record_length;
  std::span<const MasterField> fields;
  std::span<const KeyDescription> keys;
  const MasterField* Field(int number) const;
};

const MasterLayout& GpVendorLayout();    // venmas.dat, 505 bytes, 2 keys
const MasterLayout& DasiVendorLayout();  // APD010.<user>, 640 bytes, 4 keys
const MasterLayout& LayoutOf(Package p);
// The layout a file's name implies (venmas.dat, APD010.*), or nullptr.
const MasterLayout* MasterLayoutForFile(std::string_view path);
const MasterLayout* FindMasterLayout(std::string_view name);

// Field numbers the vendor program reads.
namespace gp_f {
constexpr int kIdentifier = 1, kName = 2, kContact = 3, kAddress = 4, kCity = 6, kState = 7,
              kZip = 8, kPhone = 10;
}
namespace dasi_f {
constexpr int kIdentifier = 1, kName = 2, kAddress = 4, kCity = 6, kState = 7, kZip = 8,
              kContact = 9, kPhone = 10;
}

// A field's text as the program reads it ('P' from the second byte on,
// 'B' the digits of the packed number), blanks on the right kept.
std::string MasterText(std::string_view record, const MasterField& f);
// Writes text into the field (cut to its width; 'P' gets its length prefix;
// 'B' takes up to 15 digits, a leading "-" for a negative number). False
// when the text does not fit the kind.
bool SetMasterText(std::string& record, const MasterField& f, std::string_view text);

// The digits of a packed phone number: its 16 hexadecimal digits, the
// leading decimal ones read as a number; "D" as the last digit makes it
// negative, which the digits do not show.
std::string PackedPhoneDigits(std::string_view packed);
bool PackedPhoneIsNegative(std::string_view packed);
// "555-1234" for 7 characters, "(800)555-1234" for more, "" for fewer.
std::string FormatPhone(std::string_view digits);

// What the vendor program takes from a master record.
struct MasterVendor {
  std::string identifier, name, contact, address, city, state, zip, phone;
};
MasterVendor ReadMasterVendor(Package p, std::string_view record);

// Where the site's vendor master is, read at program start.
struct VendorMasterSite {
  Package package = Package::kGp;
  std::string gp_data_dir;  // the second directory of gpdpath.<store>
  std::optional<std::string> dasi_user;  // the store's DASI A/P user, when the store is listed
  std::string FileName() const;          // "" when the store has no DASI user
};
// The package choice alone: "1" at offset 142 of record 1 of QXD010 is DASI.
Package ReadPackageChoice();
// From QXD010 (the package, unless the caller read it already),
// gpdpath.<StoreNumber> (written with one blank record when empty) and QXD050
// (the store found by the value of its number).
VendorMasterSite ReadVendorMasterSite(Package package = ReadPackageChoice());

// Sets the file description (file number 2) and opens the master; when it
// cannot be opened: "Can not Access Vendor file" / "Run Aborted", every file
// closed, the error screen for DASI, and the main menu. Returns only when open.
void OpenVendorMaster(const VendorMasterSite& site);
// Every vendor of the master in identifier order, each line the identifier,
// a blank and the name; an empty master is an empty list.
std::vector<std::string> ListVendorMaster(const VendorMasterSite& site);
// The master record of the vendor whose identifier begins a list line;
// nothing when the master no longer holds that vendor (the accounts-payable
// package may have removed it since the list was read).
std::optional<std::string> FindMasterVendor(const VendorMasterSite& site, std::string_view line);

}  // namespace qx::recman
