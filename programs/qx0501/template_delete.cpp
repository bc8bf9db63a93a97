// Deleting templates from the browser: by name, with "DIR" to list them.
#include <cerrno>
#include <cstdio>
#include <string>

#include "frame/colours.h"
#include "frame/context.h"
#include "screen/errbeep.h"
#include "frame/frame.h"
#include "screen/inkey.h"
#include "browse/directory_list.h"
#include "browse/file_picker.h"
#include "platform/console.h"
#include "screen/confirm.h"
#include "platform/qxerror.h"
#include "platform/text.h"
#include "programs/qx0501/qx0501.h"
#include "browse/template_file.h"
#include "frame/help_topics.h"

namespace qx::qx0501 {
namespace {

// Removes the template file of that name (in any letter case) and nothing
// else; false when there was none.
bool RemoveTemplate(const std::string& name, const std::string& ext) {
  bool removed = false;
  for (const std::string& file : ListDirectory(Ctx().DataPath + name + ext)) {
    const std::string path = Ctx().DataPath + file;
    if (std::remove(path.c_str()) != 0) ThrowErrno(errno, __LINE__, path);
    removed = true;
  }
  return removed;
}

}  // namespace

void DeleteTemplates(const std::string& in_use, int mode) {
  const std::string ext = TemplateExtension(mode);
  Ctx().HelpTopic = help_topic::kTemplateDeletion;
  BlankRows(3, 17);
  for (;;) {
    InkeyResult r = INKEY("Enter name of template to delete: ", PositionCode(22, 1), 8);
    if (r.exit_key == keys::F1 || r.text.empty()) break;
    if (SameIgnoringCase(r.text, in_use)) {
      ERRBEEP(r.text);
      continue;
    }
    if (r.text == "DIR") {
      BlankRows(3, 17);
      if (PickFile(Ctx().DataPath + "*" + ext, 3) == ExitKeyText()) ExitToMenu();
      continue;
    }
    if (!IsTemplateName(r.text)) {
      ERRBEEP(r.text);
      continue;
    }
    // A template deleted is gone with its columns: asked first, No unless Y.
    // A name not on file is no error: nothing is said of it.
    if (!ListDirectory(Ctx().DataPath + r.text + ext).empty() &&
        AskBeforeDestroying("Delete template " + r.text + "? Its columns will be lost") &&
        RemoveTemplate(r.text, ext))
      TellWhatHappened("Template " + r.text + ext + " deleted");
    BlankRows(22, 22);
    ShowWhatHappened(21);
  }
  BlankRows(22, 22);
  BlankRows(2, 2);
  BlankRows(3, 17);
}

}  // namespace qx::qx0501
