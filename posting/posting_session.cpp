#include "posting/posting_session.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "datafiles/codes.h"
#include "datafiles/number_text.h"
#include "frame/chain_lock.h"
#include "frame/frame.h"
#include "platform/qxerror.h"
#include "platform/text.h"

namespace qx {

namespace {

constexpr std::string_view kHeader = "QXPOSTING 1";
constexpr std::string_view kSetUpRoute = "VIA02QX0404";

// The session fields of the context, in the order the file lists them.
const std::vector<std::string>& SessionFieldNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"PostingStore"};
    for (int i = 0; i < 10; ++i) n.push_back("PostingArgs." + std::to_string(i));
    for (const char* f : {"TemplateName", "ViaRoute", "BatchState", "OrientFlag"}) n.emplace_back(f);
    return n;
  }();
  return names;
}

std::string ThisTerminal() {
  const char* tty = ::isatty(STDIN_FILENO) ? ::ttyname(STDIN_FILENO) : nullptr;
  return tty ? tty : "";
}

std::optional<StoreSession> ReadSessionFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseStoreSession(text);
}

// The session file beside the lock file the chain holds ("" when none).
std::string HeldSessionPath() {
  const std::string& lock = ChainLockPath();
  const auto slash = lock.rfind('/') + 1;  // npos + 1 is 0
  if (lock.compare(slash, 8, "QXDPLCK.") != 0) return {};
  std::string path = lock;
  path.replace(slash, 8, "QXDPSES.");
  return path;
}

void RemoveFile(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  if (ec) ThrowErrno(ec.value(), __LINE__, path);
}

StoreSession SessionOfContext(const ProgramContext& ctx, const std::optional<StoreSession>& old) {
  StoreSession s;
  s.store = SessionStore(ctx);
  CopySessionFields(ctx, s.fields);
  s.fields.PostingStore = s.store;
  s.since = old ? old->since : std::time(nullptr);
  // The terminal that writes the session runs it (a session taken up from a
  // terminal that is gone names the one that goes on with it).
  const std::string here = ThisTerminal();
  s.terminal = here.empty() && old ? old->terminal : here;
  return s;
}

}  // namespace

std::string PostingSessionPath(const std::string& store) { return Ctx().DataPath + "QXDPSES." + store; }
std::string PostingLockPath(const std::string& store) { return Ctx().DataPath + "QXDPLCK." + store; }

double StoreSession::PostingDate() const { return Val(fields.PostingArgs[posting_arg::kPostingDate]); }

bool StoreSession::IsOpen() const {
  return PostingDate() > 0 && !SameIgnoringCase(TrimRight(fields.ViaRoute), kSetUpRoute);
}

void CopySessionFields(const ProgramContext& ctx, ProgramContext& into) {
  for (const std::string& name : SessionFieldNames())
    SetContextField(into, name, *GetContextField(ctx, name));
}

bool SameSession(const ProgramContext& ctx, const StoreSession& s) {
  if (!SameStoreNumber(SessionStore(ctx), s.store)) return false;
  for (std::size_t i = 0; i <= posting_arg::kPostingDate; ++i)
    if (ctx.PostingArgs[i] != s.fields.PostingArgs[i]) return false;
  return true;
}

std::string StoreSessionText(const StoreSession& s) {
  std::string out = std::string(kHeader) + "\n";
  out += "Since=" + std::to_string(static_cast<long long>(s.since)) + "\n";
  out += "Terminal=" + EscapeText(s.terminal) + "\n";
  ProgramContext fields = s.fields;
  fields.PostingStore = s.store;
  for (const std::string& name : SessionFieldNames()) out += name + "=" + *GetContextField(fields, name) + "\n";
  out += "End\n";
  return out;
}

std::optional<StoreSession> ParseStoreSession(std::string_view text) {
  std::size_t at = 0;
  const auto next_line = [&](std::string_view& line) {
    if (at >= text.size()) return false;
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
  };
  std::string_view line;
  if (!next_line(line) || line != kHeader) return std::nullopt;
  StoreSession s;
  bool ended = false;
  while (next_line(line)) {
    if (line == "End") {
      ended = true;
      break;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string name(line.substr(0, eq));
    const std::string_view value = line.substr(eq + 1);
    if (name == "Since") {
      // Whole seconds as the clock gives them; anything else (a damaged
      // digit run too long for a moment) is no file of this system.
      if (value.size() > 15 || !IsDigits(value)) return std::nullopt;
      s.since = static_cast<std::time_t>(std::stoll(std::string(value)));
    } else if (name == "Terminal") {
      auto t = UnescapeText(value);
      if (!t) return std::nullopt;
      s.terminal = *t;
    } else if (std::find(SessionFieldNames().begin(), SessionFieldNames().end(), name) != SessionFieldNames().end()) {
      if (!SetContextField(s.fields, name, value)) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  if (!ended || at < text.size() || s.fields.PostingStore.empty()) return std::nullopt;
  s.store = s.fields.PostingStore;
  return s;
}

std::optional<StoreSession> ReadStoreSession(const std::string& store) {
  auto s = ReadSessionFile(PostingSessionPath(store));
  // A file naming another store (copied with that store's files) is none of
  // this store's sessions.
  if (s && !SameStoreNumber(s->store, store)) return std::nullopt;
  return s;
}

std::string SessionStore(const ProgramContext& ctx) {
  return ctx.PostingStore.empty() ? ctx.StoreNumber : ctx.PostingStore;
}

SessionCheck CheckStoreSession(const std::string& store) {
  const std::string lock = PostingLockPath(store);
  LockTry taken = TakeChainLock(lock);
  // A close-out or a calendar lay-out holds the lock for a moment and keeps
  // no session file: it is waited for (a second at most) rather than taken
  // for a session. A session file says a session (or its set-up) holds it.
  for (int i = 0; i < 20 && taken == LockTry::kBusy; ++i) {
    if (ReadStoreSession(store)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    taken = TakeChainLock(lock);
  }
  // Taken from a chain that is gone, the session may have been written by an
  // update of it cut short (a relocation killed in its commit): rolled back
  // first, as a program's start would, so that it is read as that chain
  // left it for good.
  if (taken == LockTry::kTaken) RecoverUpdates(Ctx().DataPath, ProgramName());
  SessionCheck c;
  c.store = store;
  c.session = ReadStoreSession(store);
  if (taken == LockTry::kBusy) c.state = SessionState::kElsewhere;
  else if (taken == LockTry::kHeldHere) c.state = SessionState::kHere;
  else c.state = c.session && c.session->IsOpen() ? SessionState::kLeft : SessionState::kNone;
  return c;
}

void SavePostingSession() {
  const ProgramContext& c = Ctx();
  const std::string store = SessionStore(c);
  // Only the chain holding the store's lock writes its session.
  if (!HoldsChainLock(PostingLockPath(store))) return;
  const std::string path = PostingSessionPath(store);
  const auto old = ReadStoreSession(store);
  const std::string text = StoreSessionText(SessionOfContext(c, old));
  if (old && StoreSessionText(*old) == text) return;
  WriteFileAtomically(path, text);
}

void SavePostingSession(UpdateUnit& unit, const ProgramContext& ctx) {
  const std::string store = SessionStore(ctx);
  if (!HoldsChainLock(PostingLockPath(store))) return;
  const std::string path = PostingSessionPath(store);
  unit.Replace(path, StoreSessionText(SessionOfContext(ctx, ReadStoreSession(store))));
}

void BeginPostingSession(const std::string& store) {
  if (!HoldsChainLock(PostingLockPath(store))) return;
  StoreSession s;
  s.store = store;
  s.fields.PostingStore = store;
  s.since = std::time(nullptr);
  s.terminal = ThisTerminal();
  WriteFileAtomically(PostingSessionPath(store), StoreSessionText(s));
}

void EndPostingSession() {
  const std::string store = SessionStore(Ctx());
  if (HoldsChainLock(PostingLockPath(store))) RemoveFile(PostingSessionPath(store));
  DropChainLock();
}

void EndPostingSession(UpdateUnit& unit) {
  const std::string store = SessionStore(Ctx());
  const std::string path = PostingSessionPath(store);
  if (HoldsChainLock(PostingLockPath(store)) && FileExists(path)) unit.Remove(path);
}

void LeavePostingSession() {
  const std::string path = HeldSessionPath();
  if (!path.empty()) {
    const auto s = ReadSessionFile(path);
    if (s && !s->IsOpen()) RemoveFile(path);
  }
  DropChainLock();
}

}  // namespace qx
