// Template selection and the browsing session over the chosen template.
#include <optional>
#include <string>

#include "frame/colours.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "browse/file_picker.h"
#include "browse/record_browser.h"
#include "datafiles/dictionary.h"
#include "platform/console.h"
#include "platform/qxerror.h"
#include "programs/qx0501/qx0501.h"
#include "browse/template_file.h"
#include "datafiles/layouts.h"
#include "frame/help_topics.h"

namespace qx::qx0501 {
namespace {

constexpr std::string_view kTitle = "Edit Custom templates/File Update Utility";
// The labour standards file always offers records 1-7.
constexpr int kLabourStandardsRecords = 7;

// Loads the template and browses through it until another template is asked
// for, an edit is chosen, or the user leaves (which never returns).
void Browse(const std::string& name, int mode) {
  const std::string ext = TemplateExtension(mode);
  const std::string path = TemplatePath(name, ext);
  // A name without a template goes to the editor; nothing is made on disk
  // until the new template is saved.
  std::optional<RecordFile> tmpl;
  if (FileExists(path)) tmpl.emplace(RecordFile::OpenExistingReadOnly(path, TemplateLayout()));
  if (!tmpl || tmpl->RecordCount() == 0) {
    tmpl.reset();
    // Mode 1 has no other template to offer: F1 at the new template's file
    // prompt leaves for the menu instead of opening the same editor again.
    if (!EditTemplate(name, mode) && mode == 1) ExitToMenu();
    return;
  }
  const Template head = ReadTemplate(*tmpl);
  const Layout* layout = EditorCatalogue().Section(head.file_number);
  if (!layout) throw QxError(err::SubscriptOutOfRange, __LINE__);
  std::optional<RecordFile> master(RecordFile::Open(DataFileName(layout->base_name()), *layout));
  if (head.file_number == file_no::kLabourStandards &&
      master->RecordCount() < kLabourStandardsRecords)
    master->Write(kLabourStandardsRecords, Record(*layout));

  BrowserSetup setup;
  setup.file = &*master;
  setup.layout = layout;
  setup.columns = UsableColumns(head);
  if (setup.columns.size() < 2) {
    if (mode == 1) ExitToMenu();
    master.reset();
    tmpl.reset();
    EditTemplate(name, mode);
    return;
  }
  setup.key_column = head.key_column;
  setup.mode = head.mode == 'C' ? kColumnarMode : kLinearMode;
  setup.template_keys = mode != 1;
  setup.template_name = name;
  RecordBrowser browser(std::move(setup));
  browser.BuildKeyIndex();
  browser.DrawScreen();
  for (;;) {
    switch (browser.Run()) {
      case BrowserExit::kExit: ExitToMenu();
      case BrowserExit::kGetTemplate: return;
      case BrowserExit::kEditTemplate: {
        const std::string edit = AskTemplateName();
        if (edit.empty()) {
          BlankRows(22, 22);
          continue;
        }
        // While a template is edited the master file is closed.
        master.reset();
        tmpl.reset();
        EditTemplate(edit, mode);
        return;
      }
      case BrowserExit::kDeleteTemplate:
        DeleteTemplates(name, mode);
        browser.DrawPage();
        continue;
    }
  }
}

}  // namespace

int EditorMode() {
  const int m = static_cast<int>(Ctx().CallerMode);
  return m == 1 || m == 2 ? m : 0;
}

std::string TemplateExtension(int mode) { return mode == 0 ? ".TMP" : ".QXS"; }

void Main() {
  const int mode = EditorMode();
  Screen& s = TheScreen();
  for (;;) {
    ShowTitleScreen(kTitle);
    ShowWhatHappened(12);
    Ctx().HelpTopic = help_topic::kTemplateSelection;
    std::string name;
    if (mode == 1) {
      name = Ctx().TemplateName;
      if (name.empty()) EndStartedWrongly(NoTemplateNameReason("QX0501"));
      ShowWaitStatus();
      // The name becomes a file name: nothing but a plain name is opened.
      if (!IsTemplateName(name)) throw QxError(err::BadFileName, __LINE__);
    } else {
      name = PickFile(Ctx().DataPath + "*" + TemplateExtension(mode), 3);
      if (name == ExitKeyText()) ExitToMenu();
      BlankRows(22, 22);
      ShowWaitStatus();
      s.PrintAt(2, 1, std::string(25, ' '));
      BlankRows(3, 17);
    }
    Browse(name, mode);
  }
}

}  // namespace qx::qx0501
