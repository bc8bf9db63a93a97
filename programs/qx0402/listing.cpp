// The vendor listing: the used vendors two to a block, seven lines each,
// eight blocks to a page.
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "frame/printing.h"
#include "datafiles/layouts.h"
#include "platform/console.h"
#include "programs/qx0402/qx0402.h"
#include "report/printer_codes.h"
#include "report/report.h"
#include "report/sink.h"
#include "frame/help_topics.h"
#include "report/destination.h"

namespace qx::qx0402 {

namespace {

constexpr int kPageLines = 64;
constexpr int kBlockLines = 7;
constexpr int kLeftColumn = 10, kRightColumn = 70;

// The text moved to a print column (1-based) as the printer's TAB does.
std::string AtColumn(std::string line, int column, const std::string& text) {
  // Column 10 pads to 9 characters, so the text starts in the tenth. A line already past the
  // column is not cut; the text follows it directly.
  if (static_cast<int>(line.size()) < column - 1) line.resize(static_cast<std::size_t>(column - 1), ' ');
  return line + text;
}

std::string Centred132(const std::string& text) {
  // Halves round up: the 25 characters of "***VENDOR FILE LISTING***" give 53.5 + 0.5 = 54, so 53
  // blanks precede them.
  const int tab = static_cast<int>((132 - static_cast<double>(text.size())) / 2 + 0.5);
  return AtColumn("", tab, text);
}

void PageHeading(report::Report& r) {
  const bool tally = report::TallyWiseEdition(Ctx().EditionMark);
  r.Plain(Centred132(tally ? "       T a l l y W I S E  S y s t e m  R e p o r t" : " C O R V A N E"));
  r.Plain(Centred132("***VENDOR FILE LISTING***"));
  r.Plain("");
}

// Eight blocks to a page: a block goes on the next page when the count + 7
// exceeds 64; the heading counts 4.
report::Paging ListingPaging() {
  report::Paging p;
  p.capacity = kPageLines;
  p.heading_count = 4;
  return p;
}

// Must return exactly kBlockLines entries, because the print loop indexes both columns by that
// count.
std::vector<std::string> BlockOf(const Record& v) {
  return {"VENDOR NAME....... " + v.Text(vendor_f::kName),
          "VENDOR CODE....... " + v.Text(vendor_f::kCode) + "-" + v.Text(vendor_f::kApCode),
          "STREET ADDRESS.... " + v.Text(vendor_f::kStreet),
          "CITY/STATE/ZIP.... " + v.Text(vendor_f::kCityStateZip),
          "PHONE NUMBER...... " + v.Text(vendor_f::kPhone),
          "CONTACT........... " + v.Text(vendor_f::kContact),
          std::string(49, '=')};
}

}  // namespace

void PrintVendorList(Session& s) {
  ShowTitleScreen("Vendor file maintenance");
  Ctx().HelpTopic = help_topic::kVendorListing;
  Screen& scr = TheScreen();
  const ProgramContext& c = Ctx();
  UseBlinkingColours();
  scr.PrintAt(3, 1, "Printing vendor list.  Please stand by...");
  UseNormalColours();
  TheConsole().Flush();

  report::Report r(report::RunPrinter(), report::JobOf("vendor-listing", 132), ListingPaging(), PageHeading);
  r.Codes(report::SetupCodes(c.PrinterCodes));
  r.Heading();
  // The used vendors in one pass over the file, then printed two by two.
  std::vector<Record> used;
  s.file.ForEachRecord([&](int, std::string_view bytes) {
    Record v(VendorLayout(), std::string(bytes));
    if (IsUsedVendor(v)) used.push_back(std::move(v));
  });
  for (std::size_t left = 0; left < used.size(); left += 2) {
    const bool right = left + 1 < used.size();
    const std::vector<std::string> l = BlockOf(used[left]);
    std::vector<std::string> rv;
    if (right) rv = BlockOf(used[left + 1]);
    std::vector<std::string> block;
    for (int i = 0; i < kBlockLines; ++i) {
      std::string line = AtColumn("", kLeftColumn, l[static_cast<std::size_t>(i)]);
      if (right) line = AtColumn(line, kRightColumn, rv[static_cast<std::size_t>(i)]);
      block.push_back(std::move(line));
    }
    r.Block(block);
  }
  r.FormFeed();
  r.Codes(report::ResetCodes(c.PrinterCodes));
  r.End();
  ClosePrinter();
  TellWhatHappened("Vendor listing printed: " + std::to_string(used.size()) +
                   (used.size() == 1 ? " vendor" : " vendors") + "\nPrinted to " +
                   report::DestinationText(c.PrinterDest));
}

}  // namespace qx::qx0402
