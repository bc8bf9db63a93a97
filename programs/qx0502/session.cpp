// One run: the job the caller asked for, its template, its selection, and
// the browser over it until the user leaves for ReturnProgram.
#include "screen/blank_rows.h"
#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "screen/errbeep.h"
#include "browse/record_browser.h"
#include "browse/template_file.h"
#include "datafiles/layouts.h"
#include "platform/console.h"
#include "posting/session_screens.h"
#include "programs/qx0502/qx0502.h"
#include "frame/help_topics.h"
#include "screen/help.h"

namespace qx::qx0502 {
namespace {

constexpr std::string_view kOrderReviewed = "ORDER REVIEWED";
constexpr std::string_view kPostBatches = "POST BATCHES";

[[noreturn]] void Return() { StartProgram(Ctx().ReturnProgram); }

// A selection that holds nothing: the reason on row 24 after "*WAIT*", the
// beeps, and (for the reasons the caller cannot foresee) a key to read it by.
[[noreturn]] void NothingToShow(std::string_view message, bool wait) {
  Console& con = TheConsole();
  UseNormalColours();
  con.Beep();
  TheScreen().PrintAt(24, 8, message);
  for (int i = 0; i < 3; ++i) con.Beep();
  if (wait) {
    TheScreen().PrintAt(25, 8, "Press any key to continue...");
    NextKey();
  }
  Return();
}

// System templates in modes 1 and 2, custom ones in every other mode.
std::string TemplateExtension() {
  const float m = Ctx().CallerMode;
  return m == 1 || m == 2 ? ".QXS" : ".TMP";
}

// The template name: TemplateName in mode 1, else typed at row 22.
std::string AskTemplateName() {
  if (Ctx().CallerMode == 1) {
    if (Ctx().TemplateName.empty()) EndStartedWrongly(NoTemplateNameReason("QX0502"));
    return Ctx().TemplateName;
  }
  Ctx().HelpTopic = help_topic::kTemplateSelection;
  for (;;) {
    const InkeyResult r = INKEY("Enter template name or [F1] to exit: ", PositionCode(22, 1), 8);
    if (r.exit_key == keys::F1 || (!r.text.empty() && r.text == ExitKeyText())) Return();
    if (r.text.empty() || r.exit_key != keys::None || r.back) continue;
    // The name becomes a file name: nothing but a plain name is opened.
    if (!IsTemplateName(r.text)) {
      ERRBEEP(r.text);
      continue;
    }
    BlankRows(22, 22);
    return r.text;
  }
}

// The columns of the template; empty when it has none the browser can show
// or one names a field outside the inventory section.
std::vector<BrowserColumn> TemplateColumns(const Template& tmpl) {
  std::vector<BrowserColumn> cols = UsableColumns(tmpl);
  for (std::size_t k = 1; k < cols.size(); ++k)
    if (!PostingInventoryLayout().Field(cols[k].data_number)) {
      NothingToShow("Template names fields outside the inventory file", true);
    }
  return cols;
}

// An ending count is what is on the shelf: a negative one would not be
// posted, so it is refused where it is typed. NOT_ENTERED (-0.0001) may be
// typed to take a count back.
bool EndingCountCheck(int data_number, double value, std::string_view typed) {
  if (data_number != inventory_f::kEndingPost || value >= 0) return true;
  if (static_cast<float>(value) == NOT_ENTERED) return true;
  ERRBEEP(typed, "An ending count cannot be negative...");
  return false;
}

void ShowJobTitle(const std::string& title) {
  ShowTitleScreen(title);
  ShowWaitStatus();
}

std::vector<int> Selection(const RecordFile& inventory, const std::string& vendor) {
  ProgramContext& c = Ctx();
  if (c.Operation == kOrderReviewed) {
    ShowWaitStatus();
    std::vector<int> s = VendorItems(inventory, vendor);
    if (s.empty()) NothingToShow("No items of vendor " + vendor + " are in the inventory file", true);
    return s;
  }
  if (c.Operation == kPostBatches) {
    ShowJobTitle("Batch posting/adjustment - Store " + c.StoreNumber);
    std::vector<int> s = BatchItems(inventory);
    if (s.empty()) NothingToShow("No batches items are setup in the inventory file", false);
    return s;
  }
  ShowJobTitle("Inventory posting - Store " + c.StoreNumber);
  std::vector<int> s = ItemsDue(inventory, c.PostingInterval());
  if (s.empty()) NothingToShow("No items are in the inventory file", true);
  return s;
}

// From the template to the end of browsing; returns for Ctrl+G.
void Browse(const std::string& vendor) {
  const std::string name = AskTemplateName();
  ShowWaitStatus();
  if (!IsTemplateName(name)) Return();
  const std::string path = TemplatePath(name, TemplateExtension());
  if (!FileExists(path)) Return();
  const RecordFile tmpl = OpenTemplate(path);
  if (tmpl.RecordCount() == 0) Return();
  const Template head = ReadTemplate(tmpl);
  std::vector<BrowserColumn> columns = TemplateColumns(head);
  if (columns.size() < 2) Return();

  const Layout& layout = PostingInventoryLayout();
  RecordFile inventory = RecordFile::Open(DataFileName(layout.base_name()), layout);
  BrowserSetup setup;
  setup.file = &inventory;
  setup.layout = &layout;
  setup.columns = std::move(columns);
  setup.key_column = head.key_column;
  setup.mode = head.mode == 'C' ? kColumnarMode : kLinearMode;
  setup.selection = Selection(inventory, vendor);
  setup.template_keys = Ctx().CallerMode != 1;
  setup.template_name = name;
  setup.f1_searches_key = true;
  setup.check_number = EndingCountCheck;
  RecordBrowser browser(std::move(setup));
  browser.BuildKeyIndex();
  UseNormalColours();
  TheScreen().Cls();
  browser.DrawScreen();
  for (;;) {
    switch (browser.Run()) {
      case BrowserExit::kExit: Return();
      case BrowserExit::kGetTemplate:
        BlankRows(3, 17);
        return;
      case BrowserExit::kEditTemplate:
      case BrowserExit::kDeleteTemplate:
        continue;  // offered on the help line, but not part of this program
    }
  }
}

}  // namespace

void Main() {
  ProgramContext& c = Ctx();
  c.ReturnProgram = "QX0000";
  std::string vendor;
  if (!c.Operation.empty() && c.Operation[0] == '*') {
    vendor = c.Operation.substr(c.Operation.size() > 3 ? c.Operation.size() - 3 : 0);
    c.TemplateName = "ORDER";
    c.CallerMode = 1;
    c.ReturnProgram = "QX0204";
    c.Operation = std::string(kOrderReviewed);
  }
  ShowTitleScreen("Please stand by...");
  // Posting figures are typed for the store's one posting session, at the
  // terminal that runs it.
  if (c.Operation != kOrderReviewed && !ClaimSessionOfContext()) {
    c.ViaRoute.clear();
    Return();
  }
  for (;;) Browse(vendor);
}

}  // namespace qx::qx0502
