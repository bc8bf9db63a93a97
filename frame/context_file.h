// The context file: how the program context and the screen travel from one
// program to the next. The environment variable QX_CONTEXT names the file.
//
// Format (text, one field per line, readable by people):
//
//   QXCONTEXT 1
//   StartedFlag=2
//   Revision=6.0:008
//   PostingArgs.0=\xFB \xFB
//   ...
//   Cursor=1,1,1          row, column, shown
//   Colour=7,0,7          foreground, background, attribute byte
//   Row.01=<80 characters, escaped>
//   Attr.01=<160 hex digits, one attribute byte per cell>
//   ...
//   End
//
// A value is everything after the first "="; bytes 32-126 stand for
// themselves except "\", which is written "\\"; every other byte (NUL, CR,
// LF, 127-255) is "\xHH". Numbers are single-precision values in their
// shortest exact decimal form ("2", "-0", "0.1"); a NaN keeps its bits as
// "nan:0xHHHHHHHH". The file is accepted only whole: a missing header or
// "End", an unknown or malformed line gives no context at all.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "frame/context.h"
#include "platform/screen.h"

namespace qx {

inline constexpr const char* kContextEnv = "QX_CONTEXT";

struct HandOverState {
  ProgramContext context;
  std::optional<Screen> screen;  // the cells the previous program left
};

std::string FormatContextFile(const ProgramContext& ctx, const Screen* screen);
// nullopt for a garbled text.
std::optional<HandOverState> ParseContextFile(std::string_view text);

// The context file of this run: $QX_CONTEXT, or (when a program was started
// by hand) a file of this process in $TMPDIR or /tmp, then named in the
// environment so that the next program finds it.
std::string ContextFilePath();

// Writes atomically: a temporary file in the same directory, renamed over the
// old one (not flushed to the disk: see the .cpp).
// Throws QxError on failure, and QxError 15 (string too long) for a field
// longer than kMaxContextText, which the next program could not read.
void WriteContextFile(const std::string& path, const ProgramContext& ctx, const Screen* screen);

// A hand-over on a disk with no room for the context file: the same text
// goes in the environment variable QX_CONTEXT_TEXT of the next program,
// which takes it from there before the file (and removes it, so that it
// goes no further than the one hand-over). False when the text is too long
// for the environment (the caller's error stands then).
inline constexpr const char* kContextTextEnv = "QX_CONTEXT_TEXT";
bool PutContextInEnvironment(const ProgramContext& ctx, const Screen* screen);
std::optional<HandOverState> TakeContextFromEnvironment();

// The largest context file read; a context within kMaxContextText per field
// stays well below it.
inline constexpr std::size_t kMaxContextFileSize = 1 << 20;

// Never throws: a missing, unreadable or garbled file, one larger than
// kMaxContextFileSize or one that is no regular file (a FIFO, a device: it
// is never waited on) gives a default context (StartedFlag 0) and no screen.
HandOverState ReadContextFile(const std::string& path);

}  // namespace qx
