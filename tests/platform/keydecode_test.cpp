#include "platform/keydecode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace qx {

namespace {

// The input as C escapes, for failure messages.
std::string Shown(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b == 0x1b) out += "\\e";
    else if (b < 32 || b >= 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", b);
      out += buf;
    } else out.push_back(c);
  }
  return out;
}

// Every key in bytes, as the console reads them when nothing more follows.
std::vector<Key> DecodeAll(std::string_view bytes) {
  std::vector<Key> out;
  while (!bytes.empty()) {
    DecodedKey d = DecodeKey(bytes, false);
    if (d.used == 0) break;
    if (d.key != keys::None) out.push_back(d.key);
    bytes.remove_prefix(d.used);
  }
  return out;
}

}  // namespace

TEST(KeyDecode, SequencesOfTheCommonTerminals) {
  struct Case {
    std::string bytes;
    std::vector<Key> keys;
  };
  using namespace keys;
  const std::vector<Case> cases = {
      // F1-F4: xterm/tmux (SS3), rxvt/putty (tilde), Linux console ([[A..E), modified xterm.
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", {F1, F2, F3, F4}},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {F1, F2, F3, F4}},
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F1, F2, F3, F4, F5}},
      {"\x1b[1;2P\x1b[1;5S", {F1, F4}},
      // F5-F10 as everybody sends them.
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {F5, F6, F7, F8, F9, F10}},
      // Arrows in normal and application mode, with a modifier.
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {Up, Down, Right, Left}},
      {"\x1bOA\x1bOB\x1bOC\x1bOD", {Up, Down, Right, Left}},
      {"\x1b[1;5C", {Right}},
      // Editing keys: xterm (H/F), SS3, VT220 tilde forms of tmux, screen, rxvt, Linux.
      {"\x1b[H\x1b[F\x1bOH\x1bOF", {Home, End, Home, End}},
      {"\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {Home, End, Home, End}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Ins, Del, PgUp, PgDn}},
      {"\x1b[Z\t", {ShiftTab, Tab}},
      // Enter as CR, LF and keypad Enter; Ctrl+letters.
      {"\r\n\x1bOM", {Enter, Enter, Enter}},
      {"\x01\x03\x1a", {Ctrl('a'), Ctrl('c'), Ctrl('z')}},
      // Plain and UTF-8 characters; those without a CP437 form are dropped.
      {"aZ 9", {'a', 'Z', ' ', '9'}},
      {"é½√", {0x82, 0xAB, 0xFB}},
      {"€x", {'x'}},
      {"☺►x", {'x'}},  // control-range glyphs are no Ctrl keys
      // Lone ESC, ESC ESC, ESC before a letter (no Alt keys on this keyboard).
      {"\x1b", {Esc}},
      {"\x1b\x1b", {Esc, Esc}},
      {"\x1bx", {Esc, 'x'}},
      // Unknown sequences and NUL vanish whole, the keys after them stay.
      {"\x1b[99~a\x1b[?1;2cb", {'a', 'b'}},
      {std::string("\0q", 2), {'q'}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeAll(c.bytes), c.keys) << "input: " << Shown(c.bytes);
}

// The terminal's erase byte is the Backspace key; the other of 8 and 127
// (Ctrl+Backspace, or Ctrl+H) is character 127, as Ctrl+Backspace gave on the PC.
TEST(KeyDecode, BackspaceFollowsTheTerminalsEraseByte) {
  struct Case {
    unsigned char erase;
    Key from_8, from_127;
  } cases[] = {{127, 127, keys::Backspace},
               {8, keys::Backspace, 127},
               {0, 127, keys::Backspace},
               {'#', 127, keys::Backspace}};
  for (const auto& c : cases) {
    EXPECT_EQ(DecodeKey("\x08", false, c.erase).key, c.from_8) << "erase " << int(c.erase);
    EXPECT_EQ(DecodeKey("\x7f", false, c.erase).key, c.from_127) << "erase " << int(c.erase);
  }
}

TEST(KeyDecode, WaitsForTheRestOfASequence) {
  // Starts of sequences: undecided while more may follow, the Esc key when not.
  for (std::string bytes : {"\x1b", "\x1b[", "\x1bO", "\x1b[1", "\x1b[1;5", "\x1b[[", "\xc3"}) {
    EXPECT_EQ(DecodeKey(bytes, true).used, 0u) << "input: " << Shown(bytes);
    DecodedKey d = DecodeKey(bytes, false);
    EXPECT_GT(d.used, 0u) << "input: " << Shown(bytes);
  }
  DecodedKey esc = DecodeKey("\x1b[", false);
  EXPECT_EQ(esc.key, keys::Esc);
  EXPECT_EQ(esc.used, 1u);
  // A complete key in front of a partial one is decoded at once.
  DecodedKey f1 = DecodeKey("\x1bOP\x1b[", true);
  EXPECT_EQ(f1.key, keys::F1);
  EXPECT_EQ(f1.used, 3u);
}

}  // namespace qx
