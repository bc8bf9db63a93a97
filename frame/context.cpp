/*
 * Keeps the one program context of the process and reaches its fields by name, in the text form
 * the context file uses. Tables pair a name with a pointer to a text or number member; TextOf and
 * NumberOf turn the name into that member's address in a given context, and the getter, the setter
 * and the checks build on them. Texts go out through EscapeText and come back through
 * UnescapeText, numbers through FormatNumber and ParseNumber. A setter parses first and assigns
 * last, so a refused value leaves the context as it was.
 */
#include "frame/context.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "datafiles/codes.h"
#include "platform/text.h"

namespace qx {

ProgramContext& Ctx() {
  static ProgramContext ctx;
  return ctx;
}

namespace {

// Every field of the context, in the order the context file lists them
// (PostingArgs.0-9 follow ReEntryFlag). A field is a text or a number.
struct Field {
  // Exactly one of the two member pointers is non-null, and that alone tells a text from a number.
  const char* name;
  std::string ProgramContext::*text;
  float ProgramContext::*number;
};
constexpr Field T(const char* name, std::string ProgramContext::*m) { return {name, m, nullptr}; }
constexpr Field N(const char* name, float ProgramContext::*m) { return {name, nullptr, m}; }

using C = ProgramContext;
constexpr Field kFields[] = {
    N("StartedFlag", &C::StartedFlag),     T("Revision", &C::Revision),
    T("ExitKey", &C::ExitKey),             T("HelpKey", &C::HelpKey),
    N("CallerMode", &C::CallerMode),       T("DataPath", &C::DataPath),
    T("ProgramPath", &C::ProgramPath),     N("TextFg", &C::TextFg),
    N("TextBg", &C::TextBg),               N("HighlightFg", &C::HighlightFg),
    N("HighlightBg", &C::HighlightBg),     N("WindowFg", &C::WindowFg),
    N("WindowBg", &C::WindowBg),           N("WindowFrameFg", &C::WindowFrameFg),
    N("WindowFrameBg", &C::WindowFrameBg), T("StoreNumber", &C::StoreNumber),
    T("TemplateName", &C::TemplateName),   N("HelpTopic", &C::HelpTopic),
    T("Operation", &C::Operation),         T("ReturnProgram", &C::ReturnProgram),
    T("OptionsText", &C::OptionsText),     N("ReEntryFlag", &C::ReEntryFlag),
};
// Searched after kFields; a name in both tables would resolve to the kFields entry.
constexpr Field kSingleProgramFields[] = {
    T("PayrollPath", &C::PayrollPath),   T("EditionMark", &C::EditionMark),
    T("AccessMode", &C::AccessMode),     T("PrinterCodes", &C::PrinterCodes),
    T("ViaRoute", &C::ViaRoute),         T("OrientFlag", &C::OrientFlag),
    T("BatchState", &C::BatchState),     T("PrinterDest", &C::PrinterDest),
    T("PostingStore", &C::PostingStore), T("StatusText", &C::StatusText),
};
constexpr std::string_view kArgsPrefix = "PostingArgs.";

const Field* FindField(std::string_view name) {
  for (const auto& f : kFields)
    if (name == f.name) return &f;
  for (const auto& f : kSingleProgramFields)
    if (name == f.name) return &f;
  return nullptr;
}

// The member a name stands for, in a context that is const or not.
template <typename Context>
auto TextOf(Context& ctx, std::string_view name) -> decltype(&ctx.Revision) {
  // The name of a number field falls through to nullptr, so callers can try one kind and then the
  // other.
  if (const Field* f = FindField(name); f && f->text) return &(ctx.*(f->text));
  // Exactly one character may follow the prefix: "PostingArgs.7" gives slot 7, while
  // "PostingArgs.10" fails on its length, which keeps the index within 0-9.
  if (name.size() == kArgsPrefix.size() + 1 && name.starts_with(kArgsPrefix)) {
    char d = name.back();
    if (d >= '0' && d <= '9') return &ctx.PostingArgs[static_cast<std::size_t>(d - '0')];
  }
  return nullptr;
}

template <typename Context>
auto NumberOf(Context& ctx, std::string_view name) -> decltype(&ctx.StartedFlag) {
  if (const Field* f = FindField(name); f && f->number) return &(ctx.*(f->number));
  return nullptr;
}

}  // namespace

const std::vector<std::string>& ContextFieldNames() {
  // Built once, in the order the context file is written. FormatContextFile dereferences
  // GetContextField for each name, so every name listed must resolve.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& f : kFields) v.emplace_back(f.name);
    for (int i = 0; i < 10; ++i) v.push_back(std::string(kArgsPrefix) + char('0' + i));
    for (const auto& f : kSingleProgramFields) v.emplace_back(f.name);
    return v;
  }();
  return names;
}

std::optional<std::string> GetContextField(const ProgramContext& ctx, std::string_view name) {
  if (const float* n = NumberOf(ctx, name)) return FormatNumber(*n);
  if (const std::string* t = TextOf(ctx, name)) return EscapeText(*t);
  return std::nullopt;
}

bool SetContextField(ProgramContext& ctx, std::string_view name, std::string_view value) {
  if (float* n = NumberOf(ctx, name)) {
    auto v = ParseNumber(value);
    if (!v) return false;
    *n = *v;
    return true;
  }
  if (std::string* t = TextOf(ctx, name)) {
    auto v = UnescapeText(value);
    // The limit counts bytes after unescaping: 4096 bytes written as "\xFB" take 16384 characters
    // and still fit.
    if (!v || v->size() > kMaxContextText) return false;
    *t = std::move(*v);
    return true;
  }
  return false;
}

std::string ContextFieldRefusal(std::string_view name, std::string_view value) {
  // The value is tried on a scratch context, so asking for the reason never touches the running
  // one.
  ProgramContext probe;
  if (name == "StoreNumber") {
    // It names the store's files: three digits, as the files carry them.
    const auto v = UnescapeText(value);
    if (v && IsStoreNumber(*v)) return "";
    return "StoreNumber is a store number of three digits (001), not " + std::string(value.substr(0, 20));
  }
  if (SetContextField(probe, name, value)) return "";
  if (!NumberOf(probe, name) && !TextOf(probe, name)) return "not a field of the program context: " + std::string(name);
  if (TextOf(probe, name)) {
    // Unescaped again to tell a well-formed text that is too long from a malformed one, which gets
    // the general message below.
    auto v = UnescapeText(value);
    if (v && v->size() > kMaxContextText)
      return std::string(name) + " is " + std::to_string(v->size()) + " characters long; a field of the program context holds at most " +
             std::to_string(kMaxContextText);
  }
  return "not a value for " + std::string(name) + ": " + std::string(value.substr(0, 60));
}

std::string OverlongContextField(const ProgramContext& ctx) {
  // Code that assigns members directly bypasses the limit in SetContextField, so the lengths are
  // checked again here; number fields give nullptr and are skipped.
  for (const std::string& name : ContextFieldNames())
    if (const std::string* t = TextOf(ctx, name); t && t->size() > kMaxContextText) return name;
  return "";
}

std::string EscapeText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    // Where char is signed, a byte above 127 would be negative and index kHexDigits out of range.
    auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 32 && c <= 126) {
      out += ch;
    } else {
      out += "\\x";
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 15];
    }
  }
  return out;
}

std::optional<std::string> UnescapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      auto u = static_cast<unsigned char>(c);
      // Bytes that EscapeText would have escaped are refused in raw form.
      if (u < 32 || u > 126) return std::nullopt;
      out += c;
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x') {
      // Both digits are known to be present here; "\xFB" gives 15 * 16 + 11 = 251.
      int hi = HexDigit(text[i + 2]), lo = HexDigit(text[i + 3]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      // The loop's own step passes the fourth character of the escape.
      i += 3;
    } else {
      // A lone backslash at the end, an escape cut short or an unknown letter refuses the whole
      // text.
      return std::nullopt;
    }
  }
  return out;
}

std::string FormatNumber(float value) {
  if (std::isnan(value)) {
    char buf[24];
    // The bits are written out because the decimal form would not keep a NaN's payload.
    std::snprintf(buf, sizeof buf, "nan:0x%08X", std::bit_cast<std::uint32_t>(value));
    return buf;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating NUL, so the length comes from r.ptr.
  return std::string(buf, r.ptr);
}

std::optional<float> ParseNumber(std::string_view text) {
  // Six characters of prefix and eight hex digits make 14, so bits cannot overflow.
  if (text.starts_with("nan:0x") && text.size() == 14) {
    std::uint32_t bits = 0;
    for (char c : text.substr(6)) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      bits = bits * 16 + static_cast<std::uint32_t>(d);
    }
    float f = std::bit_cast<float>(bits);
    // This form is for NaNs only: "nan:0x3F800000" would be 1 and is refused.
    if (!std::isnan(f)) return std::nullopt;
    return f;
  }
  if (text.empty()) return std::nullopt;
  float f = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), f);
  // The number must use up the whole text: "7x" stops at the x and is refused. A plain "nan",
  // which from_chars accepts, is refused too, since it carries no bits.
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || std::isnan(f)) return std::nullopt;
  return f;
}

}  // namespace qx
