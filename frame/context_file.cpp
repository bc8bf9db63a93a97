#include "frame/context_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/qxerror.h"
#include "platform/text.h"
#include "platform/write_all.h"

namespace qx {

namespace {

constexpr std::string_view kHeader = "QXCONTEXT 1";
constexpr std::string_view kEnd = "End";

std::string RowKey(const char* kind, int row) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s.%02d", kind, row);
  return buf;
}

// "a,b,c" as whole numbers, exactly n of them.
bool ParseInts(std::string_view text, int* out, int n) {
  for (int i = 0; i < n; ++i) {
    std::size_t end = i + 1 < n ? text.find(',') : text.size();
    if (end == std::string_view::npos) return false;
    std::string_view part = text.substr(0, end);
    if (part.empty() || part.size() > 4) return false;
    int v = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    out[i] = v;
    text = i + 1 < n ? text.substr(end + 1) : std::string_view{};
  }
  return true;
}

// Applies one "Key=value" line of the screen part; false when garbled.
bool ApplyScreenLine(std::string_view key, std::string_view value, Screen& s,
                     std::array<Cell, Screen::kRows * Screen::kCols>& cells) {
  if (key == "Cursor") {
    int v[3];
    if (!ParseInts(value, v, 3) || v[0] < 1 || v[0] > Screen::kRows || v[1] < 1 ||
        v[1] > Screen::kCols || v[2] > 1)
      return false;
    s.Locate(v[0], v[1]);
    s.ShowCursor(v[2] == 1);
    return true;
  }
  if (key == "Colour") {
    int v[3];
    if (!ParseInts(value, v, 3) || v[0] > 31 || v[1] > 15 || v[2] > 255) return false;
    s.Color(v[0], v[1]);
    s.SetCurrentAttr(static_cast<std::uint8_t>(v[2]));
    return true;
  }
  bool is_row = key.starts_with("Row."), is_attr = key.starts_with("Attr.");
  if (!is_row && !is_attr) return false;
  std::string_view num = key.substr(is_row ? 4 : 5);
  int row = 0;
  if (num.size() != 2 || !ParseInts(num, &row, 1) || row < 1 || row > Screen::kRows) return false;
  Cell* line = &cells[static_cast<std::size_t>((row - 1) * Screen::kCols)];
  if (is_row) {
    auto text = UnescapeText(value);
    if (!text || text->size() != Screen::kCols) return false;
    for (int c = 0; c < Screen::kCols; ++c) line[c].ch = static_cast<std::uint8_t>((*text)[c]);
  } else {
    if (value.size() != 2 * Screen::kCols) return false;
    for (int c = 0; c < Screen::kCols; ++c) {
      int hi = HexDigit(value[2 * c]), lo = HexDigit(value[2 * c + 1]);
      if (hi < 0 || lo < 0) return false;
      line[c].attr = static_cast<std::uint8_t>(hi * 16 + lo);
    }
  }
  return true;
}

}  // namespace

std::string FormatContextFile(const ProgramContext& ctx, const Screen* screen) {
  std::string out;
  out.reserve(screen ? 8192 : 1024);
  out += kHeader;
  out += '\n';
  for (const auto& name : ContextFieldNames()) {
    out += name;
    out += '=';
    out += *GetContextField(ctx, name);
    out += '\n';
  }
  if (screen) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Cursor=%d,%d,%d\nColour=%d,%d,%d\n", screen->Row(), screen->Col(),
                  screen->CursorShown() ? 1 : 0, screen->Fg() & 31, screen->Bg() & 15,
                  screen->CurrentAttr());
    out += buf;
    for (int r = 1; r <= Screen::kRows; ++r) {
      out += RowKey("Row", r);
      out += '=';
      out += EscapeText(screen->RowText(r));
      out += '\n';
      out += RowKey("Attr", r);
      out += '=';
      for (int c = 1; c <= Screen::kCols; ++c) {
        std::uint8_t a = screen->AttrAt(r, c);
        out += kHexDigits[a >> 4];
        out += kHexDigits[a & 15];
      }
      out += '\n';
    }
  }
  out += kEnd;
  out += '\n';
  return out;
}

std::optional<HandOverState> ParseContextFile(std::string_view text) {
  HandOverState state;
  Screen screen;
  auto cells = screen.Cells();
  bool has_screen = false, ended = false, first = true;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos) return std::nullopt;  // cut short
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl + 1);
    if (ended) return std::nullopt;
    if (first) {
      if (line != kHeader) return std::nullopt;
      first = false;
      continue;
    }
    if (line == kEnd) {
      ended = true;
      continue;
    }
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (SetContextField(state.context, key, value)) continue;
    if (GetContextField(state.context, key)) return std::nullopt;  // known field, bad value
    if (!ApplyScreenLine(key, value, screen, cells)) return std::nullopt;
    has_screen = true;
  }
  if (!ended) return std::nullopt;
  if (has_screen) {
    screen.SetCells(cells);
    state.screen = screen;
  }
  return state;
}

void WriteContextFile(const std::string& path, const ProgramContext& ctx, const Screen* screen) {
  if (std::string field = OverlongContextField(ctx); !field.empty())
    throw QxError(err::StringTooLong, __LINE__,
                  "context field " + field + " is longer than " + std::to_string(kMaxContextText) + " characters");
  const std::string text = FormatContextFile(ctx, screen);
  const std::string temp = path + ".tmp";
  // A fresh file of this process only: a leftover (or a planted link, the
  // directory may be /tmp) is removed, never written through.
  ::unlink(temp.c_str());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) ThrowErrno(errno, __LINE__, "context file " + temp);
  if (int e = WriteAll(fd, text)) {
    ::close(fd);
    ::unlink(temp.c_str());
    ThrowErrno(e, __LINE__, "context file " + temp);
  }
  // No flush to the disk: the next program of this machine reads the file
  // from the page cache, and the rename alone makes it appear whole or not
  // at all. A power cut can lose it (an old, empty or no file afterwards);
  // a file that does not parse whole is no context, so the suite then starts
  // afresh from the main menu, and the data files hold nothing of it.
  if (::close(fd) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    ThrowErrno(e, __LINE__, "context file " + temp);
  }
  // The new file and the old one change places in one step, and the old one
  // goes: a rename over the old file would have the file system write the
  // new one out first (ext4 does, to keep a renamed-over file from reading
  // empty after a power cut), a tenth of a millisecond of every hand-over.
  // Only a plain file is exchanged; anything else (none yet, a directory)
  // is left to the rename, and so is a file system without exchanges.
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(temp.c_str());
    return;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int e = errno;
    ::unlink(temp.c_str());
    ThrowErrno(e, __LINE__, "context file " + path);
  }
}

bool PutContextInEnvironment(const ProgramContext& ctx, const Screen* screen) {
  // One string of the environment may hold 128 KiB; a context holds a few.
  constexpr std::size_t kMost = 64 * 1024;
  std::string text = FormatContextFile(ctx, screen);
  if (text.size() > kMost) text = FormatContextFile(ctx, nullptr);
  if (text.size() > kMost) return false;
  return ::setenv(kContextTextEnv, text.c_str(), 1) == 0;
}

std::optional<HandOverState> TakeContextFromEnvironment() {
  const char* text = std::getenv(kContextTextEnv);
  if (!text) return std::nullopt;
  std::optional<HandOverState> state = ParseContextFile(text);
  ::unsetenv(kContextTextEnv);
  return state;
}

std::string ContextFilePath() {
  const char* env = std::getenv(kContextEnv);
  if (env && *env) return env;
  // Started without one (from the command line by hand): a file of this
  // process, which the exec keeps, named in the environment for the next one.
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qx-context-" + std::to_string(::getpid());
  ::setenv(kContextEnv, path.c_str(), 1);
  return path;
}

HandOverState ReadContextFile(const std::string& path) {
  // Opened without waiting (a FIFO has no writer to wait for) and taken only
  // when it is a plain file: a device such as /dev/zero is never read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kMaxContextFileSize) {
    ::close(fd);
    return {};
  }
  std::string text;
  char chunk[16384];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
    if (text.size() > kMaxContextFileSize) break;
  }
  ::close(fd);
  if (text.size() > kMaxContextFileSize) return {};
  if (auto state = ParseContextFile(text)) return std::move(*state);
  return {};
}

}  // namespace qx
