// The two vendor-master layouts and reading their fields.
#include "recman/vendor_master.h"

#include "platform/text.h"

namespace qx::recman {

namespace {

// Each row is number, offset from 0, width, kind and description. The fields follow one another
// without gaps and end at 183 + 322 = 505, the record length. A 'P' width includes the prefix
// byte, so the 31-byte name holds 30 characters.
constexpr MasterField kGpFields[] = {
    {1, 0, 8, 'P', "vendor identifier"},
    {2, 8, 31, 'P', "vendor name"},
    {3, 39, 31, 'P', "contact"},
    {4, 70, 31, 'P', "address line"},
    {5, 101, 31, 'P', "address line 2"},
    {6, 132, 16, 'P', "city"},
    {7, 148, 3, 'P', "state"},
    {8, 151, 11, 'P', "zip code"},
    {9, 162, 3, 'X', "not read"},
    {10, 165, 8, 'B', "phone number"},
    {11, 173, 10, 'X', "not read"},
    {12, 183, 322, 'X', "not read"},
};

// Key 2 is the vendor name: a file made here carries it at the name's
// position (10), so that it orders the vendors by name.
constexpr KeyDescription kGpKeys[] = {
    {2, 7, 'A', 'U', false},
    {10, 30, 'A', 'D', false},
};

// The rows are contiguous up to 491 + 1 = 492, while the record is 640 bytes long, so the last 148
// bytes belong to no field.
constexpr MasterField kDasiFields[] = {
    {1, 0, 7, 'T', "vendor identifier"},
    {2, 7, 30, 'T', "vendor name"},
    {3, 37, 35, 'T', "not read"},
    {4, 72, 35, 'T', "address line"},
    {5, 107, 35, 'T', "not read"},
    {6, 142, 20, 'T', "city"},
    {7, 162, 2, 'T', "state"},
    {8, 164, 10, 'T', "zip code"},
    {9, 174, 25, 'T', "contact"},
    {10, 199, 10, 'T', "phone number"},
    {11, 209, 35, 'T', "not read"},
    {12, 244, 35, 'T', "not read"},
    {13, 279, 35, 'T', "not read"},
    {14, 314, 20, 'T', "not read"},
    {15, 334, 2, 'T', "not read"},
    {16, 336, 10, 'T', "not read"},
    {17, 346, 25, 'T', "not read"},
    {18, 371, 10, 'T', "not read"},
    {19, 381, 1, 'T', "not read"},
    {20, 382, 6, 'T', "not read"},
    {21, 388, 15, 'T', "not read"},
    {22, 403, 1, 'T', "not read"},
    {23, 404, 1, 'T', "not read"},
    {24, 405, 6, 'T', "not read"},
    {25, 411, 80, 'T', "not read"},
    {26, 491, 1, 'T', "not read"},
};

// Positions count from 1, unlike the field offsets: 1 is the identifier at offset 0, 8 the name at
// 7, 165 the zip code at 164 and 337 field 16 at 336. Moving a field means moving its key too.
constexpr KeyDescription kDasiKeys[] = {
    {1, 7, 'A', 'U', false},
    {8, 30, 'A', 'D', false},
    {165, 10, 'A', 'D', false},
    {337, 10, 'A', 'D', false},
};

}  // namespace

// Searches by field number, not by index, and gives nullptr for a number the table lacks.
// ReadMasterVendor dereferences the result unchecked, so the gp_f and dasi_f constants must stay
// in step with the tables.
const MasterField* MasterLayout::Field(int number) const {
  for (const MasterField& f : fields)
    if (f.number == number) return &f;
  return nullptr;
}

// The layout is a function-local static over constant tables, so references and pointers to it
// stay valid while the program runs; MasterWriter keeps such a pointer.
const MasterLayout& GpVendorLayout() {
  static const MasterLayout l{"gpvendor", "GP vendor master", 505, kGpFields, kGpKeys};
  return l;
}

const MasterLayout& DasiVendorLayout() {
  static const MasterLayout l{"dasivendor", "DASI vendor master", 640, kDasiFields, kDasiKeys};
  return l;
}

const MasterLayout& LayoutOf(Package p) { return p == Package::kDasi ? DasiVendorLayout() : GpVendorLayout(); }

// Only the part after the last '/' counts, in either case: "/data/apd010.abc" becomes "APD010.ABC"
// and gives the DASI layout by its prefix, while the GP name must match in full.
const MasterLayout* MasterLayoutForFile(std::string_view path) {
  std::string_view file = path;
  if (auto slash = file.find_last_of('/'); slash != std::string_view::npos) file = file.substr(slash + 1);
  const std::string name = Upper(file);
  if (name == "VENMAS.DAT") return &GpVendorLayout();
  if (name.rfind("APD010.", 0) == 0) return &DasiVendorLayout();
  return nullptr;
}

const MasterLayout* FindMasterLayout(std::string_view name) {
  for (const MasterLayout* l : {&GpVendorLayout(), &DasiVendorLayout()})
    if (SameIgnoringCase(l->name, name)) return l;
  return nullptr;
}

// Spells up to eight bytes as hexadecimal digits and collects decimal ones until the first that is
// not. Bytes 00 00 08 00 55 51 23 4C spell 000008005551234C: the leading zeros are skipped, the C
// stops the loop, and the result is "8005551234". A number of zeros alone gives "0".
std::string PackedPhoneDigits(std::string_view packed) {
  std::string hex;
  for (unsigned char c : packed.substr(0, 8)) {
    hex += kHexDigits[c >> 4];
    hex += kHexDigits[c & 15];
  }
  std::string digits;
  for (char c : hex) {
    if (c < '0' || c > '9') break;
    if (digits.empty() && c == '0') continue;  // the number's value has no leading zeros
    digits += c;
  }
  return digits.empty() ? "0" : digits;
}

// The sign is the low half of the eighth byte; fewer than eight bytes count as not negative.
bool PackedPhoneIsNegative(std::string_view packed) {
  return packed.size() >= 8 && (static_cast<unsigned char>(packed[7]) & 15) == 0xD;
}

// Goes by length alone, without checking for digits, so the "0" that PackedPhoneDigits gives for
// an empty number comes out as an empty text.
std::string FormatPhone(std::string_view p) {
  if (p.size() == 7) return std::string(p.substr(0, 3)) + "-" + std::string(p.substr(3));
  if (p.size() > 7)
    return "(" + std::string(p.substr(0, 3)) + ")" + std::string(p.substr(3, 3)) + "-" +
           std::string(p.substr(6));
  return {};
}

std::string MasterText(std::string_view record, const MasterField& f) {
  const std::size_t at = static_cast<std::size_t>(f.offset);
  // Clamping the offset keeps substr from throwing on a record shorter than the layout; the field
  // then reads as short or empty.
  std::string_view bytes = record.substr(std::min(at, record.size()), static_cast<std::size_t>(f.width));
  // The prefix byte is skipped but its value is not used, so the padding blanks come back with the
  // text.
  if (f.kind == 'P') return std::string(bytes.substr(std::min<std::size_t>(1, bytes.size())));
  if (f.kind == 'B') return PackedPhoneDigits(bytes);
  return std::string(bytes);
}

bool SetMasterText(std::string& record, const MasterField& f, std::string_view text) {
  const std::size_t at = static_cast<std::size_t>(f.offset), width = static_cast<std::size_t>(f.width);
  // A short record grows with blanks to the end of the field, even when the text is then refused;
  // the field's own bytes change only on success.
  if (record.size() < at + width) record.resize(at + width, ' ');
  if (f.kind == 'B') {
    const bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    // Eight bytes hold sixteen half-bytes and the last is the sign, which leaves room for 15
    // digits.
    if (digits.size() > 15) return false;
    if (!digits.empty() && !IsDigits(digits)) return false;
    // 15 decimal digits and the sign digit, two to a byte.
    std::string nibbles = std::string(15 - digits.size(), '0') + std::string(digits);
    // For "-5551234" the half-bytes are eight zeros, 5551234 and D, packed as 00 00 00 00 55 51 23
    // 4D. An empty text packs as zero with the sign C.
    nibbles += negative ? 'D' : 'C';
    for (std::size_t i = 0; i < 8; ++i)
      record[at + i] = static_cast<char>((HexDigit(nibbles[2 * i]) << 4) | HexDigit(nibbles[2 * i + 1]));
    return true;
  }
  const std::size_t room = f.kind == 'P' ? width - 1 : width;
  // Text that is too long is refused, not shortened.
  if (text.size() > room) return false;
  std::string field(text);
  field.resize(room, ' ');
  // The prefix holds the length before padding: "ACME" in the 31-byte GP name is stored as the
  // byte 4, the four letters and 26 blanks.
  if (f.kind == 'P') field.insert(field.begin(), static_cast<char>(text.size()));
  record.replace(at, width, field);
  return true;
}

// Both packages fill the same MasterVendor from different field numbers; the contact, for one, is
// field 3 in GP and 9 in DASI. The GP phone arrives as digits unpacked from a 'B' field, the DASI
// phone as text passed through CutAtDoubleBlank. The other values keep their trailing blanks.
MasterVendor ReadMasterVendor(Package p, std::string_view record) {
  const MasterLayout& l = LayoutOf(p);
  auto text = [&](int n) { return MasterText(record, *l.Field(n)); };
  MasterVendor v;
  if (p == Package::kDasi) {
    v.identifier = text(dasi_f::kIdentifier);
    v.name = text(dasi_f::kName);
    v.contact = text(dasi_f::kContact);
    v.address = text(dasi_f::kAddress);
    v.city = text(dasi_f::kCity);
    v.state = text(dasi_f::kState);
    v.zip = text(dasi_f::kZip);
    v.phone = CutAtDoubleBlank(text(dasi_f::kPhone));
  } else {
    v.identifier = text(gp_f::kIdentifier);
    v.name = text(gp_f::kName);
    v.contact = text(gp_f::kContact);
    v.address = text(gp_f::kAddress);
    v.city = text(gp_f::kCity);
    v.state = text(gp_f::kState);
    v.zip = text(gp_f::kZip);
    v.phone = text(gp_f::kPhone);
  }
  return v;
}

}  // namespace qx::recman
