// The data-number pick list: the field descriptions of a file, offered in
// the browse list so that a data number can be pasted.
#include <cstdio>
#include <string>
#include <vector>

#include "browse/browse_list.h"
#include "frame/context.h"
#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "programs/qx0501/qx0501.h"

namespace qx::qx0501 {
namespace {

constexpr const char* kFinancialExtras[] = {
    "D86  1 Char user definable alpha 1", "D87  1 Char user definable alpha 2",
    "D88  1 Char user definable alpha 3", "D89  10 Char user definable alpha 1",
    "D90  10 Char user definable alpha 2", "D91  Date YYYYMMDD",
    "D92  Financial period number",       "D93  Week number",
    "D94  Day of week",                    "D95  Current day marker",
    "D96  Future day flag",                "D97  GL post flag",
    "D98  Period flag C=curr P=prev"};

std::string Entry(int i, const std::string& description) {
  char num[8];
  std::snprintf(num, sizeof num, "D%02d  ", i % 100);
  return num + description;
}

// A missing description file is not created: it lists nothing, or blank
// descriptions where the list has a fixed length.
std::vector<std::string> Descriptions(const std::string& path, const Layout& layout, int wanted) {
  std::vector<std::string> out;
  const bool present = FileExists(path);
  if (!present && wanted == 0) return out;
  std::vector<std::string> texts;
  if (present) {
    RecordFile f = RecordFile::OpenExistingReadOnly(path, layout);
    for (int i = 1; i <= f.RecordCount(); ++i) texts.push_back(Record(layout, f.ReadBytes(i)).Text(1));
  }
  const int n = wanted > 0 ? wanted : static_cast<int>(texts.size());
  const std::string blank(static_cast<std::size_t>(layout.fields()[0].size), ' ');
  for (int i = 1; i <= n; ++i)
    out.push_back(Entry(i, i <= static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(i - 1)] : blank));
  return out;
}

std::vector<std::string> BuildList(int file_number) {
  static constexpr const char* kFiles[] = {"qxdfinv", "qxdfpay", "qxdfsls", "qxdfhr"};
  if (file_number >= 1 && file_number <= 4)
    return Descriptions(Ctx().ProgramPath + kFiles[file_number - 1] + ".", FieldDescLayout(), 0);
  if (file_number != 5) return {};
  std::vector<std::string> list =
      Descriptions(DataFileName(FinancialDescLayout()), FinancialDescLayout(), 85);
  for (const char* e : kFinancialExtras) list.emplace_back(e);
  list.emplace_back(52, ' ');
  return list;
}

}  // namespace

std::string PickDataNumber(int file_number) {
  // Built on first use and again for another file number.
  static std::vector<std::string> list;
  static std::string built_for;
  const std::string id = std::to_string(file_number) + ":" + Ctx().ProgramPath + ":" + Ctx().DataPath;
  if (id != built_for) {
    list = BuildList(file_number);
    built_for = id;
  }
  if (list.empty()) return {};
  std::vector<std::string> padded = PadBrowseList(list, 10);
  BrowseArgs args;
  args.row = 5;
  args.col = 40;
  args.height = 10;
  args.width = 35;
  args.start = 1;
  args.top = 1;
  args.window_open = false;
  // The template editor's list finds a description whatever its letter case.
  BROWS4(padded, args, {.case_blind_search = true});
  if (args.result.size() < 3) return {};
  std::string digits = args.result.substr(1, 2);
  if (digits.find_first_not_of(' ') == std::string::npos) return {};
  return digits;
}

}  // namespace qx::qx0501
