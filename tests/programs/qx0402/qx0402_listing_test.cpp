// The two-up vendor listing: blocks of seven lines, unused slots skipped, a
// lone vendor on either side, page breaks and the banner.
#include "qx0402_fixture.h"

namespace qx::qx0402 {
namespace {

// Builds most fields from the name, so a line printed under the wrong vendor shows up in the
// comparison: ALPHA gives "1 ALPHA ST" and A/P code "ALPHA1".
V Named(const std::string& name, const std::string& code) {
  return {name, code, "1 " + name + " ST", name + " CITY", "555-0000", "MR " + name, name + "1"};
}

// The left vendor is required; a null right one means a lone vendor, whose lines end without
// padding.
std::string Block(const V* left, const V* right) {
  auto lines = [](const V& v) {
    // Resizing cuts longer text as well as filling shorter text, as a fixed-width field does.
    auto pad = [](std::string s, std::size_t n) {
      s.resize(n, ' ');
      return s;
    };
    return std::vector<std::string>{
        "VENDOR NAME....... " + pad(v.name, 20), "VENDOR CODE....... " + pad(v.code, 3) + "-" + pad(v.ap_code, 7),
        "STREET ADDRESS.... " + pad(v.street, 30), "CITY/STATE/ZIP.... " + pad(v.city, 30),
        "PHONE NUMBER...... " + pad(v.phone, 20), "CONTACT........... " + pad(v.contact, 20),
        std::string(49, '=')};
  };
  std::string out;
  const auto l = lines(*left);
  for (std::size_t i = 0; i < 7; ++i) {
    std::string line = std::string(9, ' ') + l[i];
    if (right) {
      // The left half is 9 blanks plus 49 characters, 58 in all; blanks up to 69 start the right
      // half 60 columns after the left.
      line.resize(69, ' ');
      line += lines(*right)[i];
    }
    out += line + "\r\n";
  }
  return out;
}

const std::string kHeading = std::string(58, ' ') + " C O R V A N E\r\n" + std::string(53, ' ') +
                             "***VENDOR FILE LISTING***\r\n\r\n";

TEST_F(Qx0402Test, ListingPairsTheUsedVendorsAndSkipsTheRest) {
  const V a = Named("ALPHA", "AAA"), b = Named("BETA", "BBB"), c = Named("GAMMA", "CCC"),
          d = Named("DELTA", "DDD");
  // Neither the blank vendor nor the lower-case one may print or take up a side of a block.
  const V blank{"", "", "", "", "", "", ""}, lower{"lower", "abc", "", "", "", "", ""};
  struct Case {
    std::vector<V> file;
    std::string blocks;
  } cases[] = {
      {{a, blank, b, c}, Block(&a, &b) + Block(&c, nullptr)},
      {{blank, a, lower, b, blank, c, d, blank}, Block(&a, &b) + Block(&c, &d)},  // d on the right
      {{blank, a}, Block(&a, nullptr)},
  };
  for (const Case& k : cases) {
    MakeVendors(k.file);
    // A new recorder for each case, so the output holds one listing only.
    printer_ = &InstallRecordingPrinter();
    // With no keys scripted, a listing that waited for one would return "" instead of QX0000.
    Script({});
    EXPECT_EQ(Run(2), "QX0000");
    EXPECT_EQ(printer_->Output(), kHeading + k.blocks + "\f");
    EXPECT_NE(Row(3).find("Printing vendor list.  Please stand by..."), std::string::npos);
    EXPECT_EQ(Ctx().CallerMode, 0);
  }
}

TEST_F(Qx0402Test, ListingBreaksPagesAfterEightBlocksWithPrinterCodesAndBanner) {
  std::vector<V> file;
  // 17 vendors make nine blocks: eight full pairs and one vendor over.
  for (int i = 0; i < 17; ++i) file.push_back(Named("V" + std::to_string(i), "C" + std::to_string(i)));
  MakeVendors(file);
  Ctx().PrinterCodes = "<1><2>";
  Ctx().EditionMark = "\xFF";
  Script({});
  EXPECT_EQ(Run(2), "QX0000");
  const std::string out = printer_->Output();
  const std::string banner = std::string(40, ' ') + "       T a l l y W I S E  S y s t e m  R e p o r t\r\n";
  EXPECT_EQ(out.substr(0, 3 + banner.size()), "<1>" + banner);
  const std::size_t page2 = out.find("\f");
  ASSERT_NE(page2, std::string::npos);
  // The banner follows the form feed directly: the opening code "<1>" is sent once, not on each
  // page.
  EXPECT_EQ(out.substr(page2 + 1, banner.size()), banner);
  // Page 1 holds blocks 1-8 (vendors 0-15), page 2 the lone vendor 16.
  EXPECT_NE(out.find(Block(&file[14], &file[15]) + "\f"), std::string::npos);
  EXPECT_NE(out.find(Block(&file[16], nullptr) + "\f<2>"), std::string::npos);
  // Nothing may follow the closing code, which comes after the last form feed.
  EXPECT_EQ(out.substr(out.size() - 4), "\f<2>");
}

}  // namespace
}  // namespace qx::qx0402
