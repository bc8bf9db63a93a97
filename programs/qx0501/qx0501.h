// QX0501, "Edit Custom templates/File Update Utility": template selection,
// the template editor and the record browser over any master file of the
// data dictionary.
#pragma once
#include <string>

#include "screen/blank_rows.h"

namespace qx::qx0501 {

// The program body, after the common start-up.
void Main();

// The editor mode of CallerMode: 0 custom templates (".TMP"), 1 the one
// template named by TemplateName, 2 system templates (".QXS").
int EditorMode();
std::string TemplateExtension(int mode);

}  // namespace qx::qx0501

namespace qx::qx0501 {

// The template editor for name (the name prompt already answered); false
// when a new template was left with F1 before it got its file.
bool EditTemplate(const std::string& name, int mode);
// "Enter name of template to edit :" at row 22; empty when left with F1.
std::string AskTemplateName();
// The deletion prompt of the browser; in_use is the template being browsed.
void DeleteTemplates(const std::string& in_use, int mode);
// The data-number pick list of a file number: the two digits of the pasted
// entry, or empty when nothing was pasted or the file has no list.
std::string PickDataNumber(int file_number);

}  // namespace qx::qx0501
