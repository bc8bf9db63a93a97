// The program context: the record of named fields that one program hands to
// the next. Numbers are single-precision values, texts are CP437 byte strings.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/layout.h"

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
  std::array<std::string, 10> PostingArgs{};  // slots: see posting_arg below
  std::string PayrollPath;
  std::string EditionMark;
  std::string AccessMode;
  std::string PrinterCodes;
  std::string ViaRoute;
  std::string OrientFlag;
  std::string BatchState;
  std::string PrinterDest;  // printer destination: a spool file, or "|command"
  // The store a posting session was opened for (the session's files are that
  // store's, whichever store is logged on when the session goes on).
  std::string PostingStore;
  // What the last job did ("Invoice 45 posted and logged..."), for the next
  // screen to say; emptied when a screen has shown it (frame.h).
  std::string StatusText;

  std::string& PostingInterval();
  const std::string& PostingInterval() const;
};

// The slots of PostingArgs: the posting session that the posting set-up
// opens and the posting run reads and clears.
namespace posting_arg {
// Slots 0-5: the check-mark rows, one text of six characters per area;
// character k (1-6) is CHECK_MARK when the session changes that area of
// segment k (1 today, 2 current day, 3 current week, 4 previous week,
// 5 current period, 6 previous period).
constexpr std::size_t kDateRow = 0, kBeginRow = 1, kEndRow = 2, kTransInRow = 3,
                      kTransOutRow = 4, kRawWasteRow = 5;
constexpr std::size_t kMarkRows = 6;
constexpr std::size_t kToday = 6;        // the system date's day number as text (" 726483")
constexpr std::size_t kPostingDate = 7;  // the posting date's day number, same form
constexpr std::size_t kRestore = 8;      // "N", or "restore" when posting fields were relocated;
                                         // a posting run that posts adds its mark (" #" and digits)
constexpr std::size_t kInterval = 9;     // PostingInterval: "D", "W" or "P"
// The close-out is told through slot 1 that the synchronizer was chosen
// ("SYNC"); no posting session is open then.
constexpr std::size_t kCloseOutSync = 1;
}  // namespace posting_arg

// The check mark of the posting rows (CP437 251).
constexpr char CHECK_MARK = '\xFB';

inline std::string& ProgramContext::PostingInterval() { return PostingArgs[posting_arg::kInterval]; }
inline const std::string& ProgramContext::PostingInterval() const {
  return PostingArgs[posting_arg::kInterval];
}

// The context of the running program.
ProgramContext& Ctx();

// Store files: DataPath + base + "." + StoreNumber. A file with a layout is
// named from its layout, in the running store or in another one.
inline std::string DataFileName(std::string_view base) {
  return StoreFileName(Ctx().DataPath, base, Ctx().StoreNumber);
}
inline std::string DataFileName(const Layout& layout) {
  return StoreFileName(Ctx().DataPath, layout, Ctx().StoreNumber);
}
inline std::string StoreFileName(const Layout& layout, std::string_view store) {
  return StoreFileName(Ctx().DataPath, layout, store);
}
// System-wide files: DataPath + base, no store extension.
inline std::string SystemFileName(std::string_view base) {
  return Ctx().DataPath + std::string(base);
}

// Fields by name, for the context file and for "Field=value" settings. The
// value text is the context file's escaped form (see frame/context_file.h);
// PostingArgs elements are "PostingArgs.0" .. "PostingArgs.9".
const std::vector<std::string>& ContextFieldNames();
std::optional<std::string> GetContextField(const ProgramContext& ctx, std::string_view name);
// False for an unknown name, a malformed value or a text longer than
// kMaxContextText (the context is unchanged).
bool SetContextField(ProgramContext& ctx, std::string_view name, std::string_view value);
// Why SetContextField refuses the value ("" when it takes it), for the
// message of whoever sets it (a setting, a ./qx run field); a StoreNumber
// that is no store number (three digits) is refused here too, since it
// would name the store's files.
std::string ContextFieldRefusal(std::string_view name, std::string_view value);

// The longest text a field holds. A context within it always makes a context
// file below the size the reader takes (kMaxContextFileSize), so what one
// program writes the next one reads.
inline constexpr std::size_t kMaxContextText = 4096;
// The name of the first text field longer than kMaxContextText, or "".
std::string OverlongContextField(const ProgramContext& ctx);

// The escaped text form and the number form of field values.
std::string EscapeText(std::string_view bytes);
std::optional<std::string> UnescapeText(std::string_view text);
std::string FormatNumber(float value);
std::optional<float> ParseNumber(std::string_view text);

}  // namespace qx
