// The program context: the record of named fields that one program hands to
// the next. Numbers are single-precision values, texts are CP437 byte strings.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct ProgramContext {
  float StartedFlag = 0;
  std::string Revision;
  std::string ExitKey;   // key string of F1 (see KeyText)
  std::string HelpKey;   // key string of the help key
  float CallerMode = 0;
  std::string DataPath;     // with its final separator
  std::string ProgramPath;  // with its final separator
  float TextFg = 7, TextBg = 0;
  float HighlightFg = 15, HighlightBg = 1;
  float WindowFg = 0, WindowBg = 0;
  float WindowFrameFg = 0, WindowFrameBg = 0;
  std::string StoreNumber;
  std::string TemplateName;
  float HelpTopic = 0;
  std::string Operation;
  std::string ReturnProgram;
  std::string OptionsText;
  float ReEntryFlag = 0;
  std::array<std::string, 10> PostingArgs{};  // element 9 is PostingInterval
  std::string PayrollPath;
  std::string EditionMark;
  std::string AccessMode;
  std::string PrinterCodes;
  std::string ViaRoute;
  std::string OrientFlag;
  std::string BatchState;
  std::string PrinterDest;  // printer destination: a spool file, or "|command"

  std::string& PostingInterval() { return PostingArgs[9]; }
  const std::string& PostingInterval() const { return PostingArgs[9]; }
};

// The context of the running program.
ProgramContext& Ctx();

// Store files: DataPath + base + "." + StoreNumber.
inline std::string DataFileName(std::string_view base) {
  return Ctx().DataPath + std::string(base) + "." + Ctx().StoreNumber;
}
// System-wide files: DataPath + base, no store extension.
inline std::string SystemFileName(std::string_view base) {
  return Ctx().DataPath + std::string(base);
}

// Fields by name, for the context file and for "Field=value" settings. The
// value text is the context file's escaped form (see common/context_file.h);
// PostingArgs elements are "PostingArgs.0" .. "PostingArgs.9".
const std::vector<std::string>& ContextFieldNames();
std::optional<std::string> GetContextField(const ProgramContext& ctx, std::string_view name);
// False for an unknown name or a malformed value (the context is unchanged).
bool SetContextField(ProgramContext& ctx, std::string_view name, std::string_view value);

// The escaped text form and the number form of field values.
std::string EscapeText(std::string_view bytes);
std::optional<std::string> UnescapeText(std::string_view text);
std::string FormatNumber(float value);
std::optional<float> ParseNumber(std::string_view text);

}  // namespace qx
