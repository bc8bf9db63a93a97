#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "frame/context_file.h"
#include "platform/qxerror.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

std::string AllBytes() {
  std::string s;
  for (int c = 0; c < 256; ++c) s.push_back(static_cast<char>(c));
  return s;
}

// Every field set to a value that differs from its default, texts with
// awkward bytes, numbers that only survive bit-exact.
ProgramContext Awkward() {
  const float numbers[] = {2.0f,
                           -0.0f,
                           0.1f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::infinity(),
                           std::bit_cast<float>(std::uint32_t{0x7FC01234}),  // NaN with a payload
                           16777217.0f,
                           -123.456f,
                           31,
                           1e-30f,
                           3.4e38f};
  const std::string texts[] = {AllBytes(), "", " lead and trail ", "a=b=c", "\\x41 not an escape",
                               "\r\n", std::string("\0", 1), "\"quoted\" 'q'", "\xFB\xFE\x10\x11",
                               "line\nbreak", "QX0000", "VIA02QX0405"};
  ProgramContext ctx;
  int n = 0, t = 0;
  for (const auto& name : ContextFieldNames()) {
    std::string value;
    if (name == "StartedFlag" || name == "CallerMode" || name.find("Fg") != std::string::npos ||
        name.find("Bg") != std::string::npos || name == "HelpTopic" || name == "ReEntryFlag")
      value = FormatNumber(numbers[n++ % std::size(numbers)]);
    else
      value = EscapeText(texts[t++ % std::size(texts)] + name);
    EXPECT_TRUE(SetContextField(ctx, name, value)) << name;
  }
  return ctx;
}

void ExpectSame(const ProgramContext& a, const ProgramContext& b) {
  for (const auto& name : ContextFieldNames()) EXPECT_EQ(GetContextField(a, name), GetContextField(b, name)) << name;
}

TEST(ContextFile, EveryFieldArrivesUnchanged) {
  ProgramContext ctx = Awkward();
  EXPECT_EQ(std::bit_cast<std::uint32_t>(ctx.CallerMode), std::bit_cast<std::uint32_t>(-0.0f));
  auto back = ParseContextFile(FormatContextFile(ctx, nullptr));
  ASSERT_TRUE(back);
  ExpectSame(ctx, back->context);
  EXPECT_EQ(back->context.Revision, ctx.Revision);
  EXPECT_EQ(back->context.PostingArgs, ctx.PostingArgs);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(back->context.WindowFg), 0x7FC01234u);
  EXPECT_FALSE(back->screen);
}

// Set member by member, not through the list of names, so that a member the
// file leaves out shows.
TEST(ContextFile, EveryMemberOfTheContextIsInTheFile) {
  ProgramContext c;
  std::string ProgramContext::*texts[] = {
      &ProgramContext::Revision,     &ProgramContext::ExitKey,       &ProgramContext::HelpKey,
      &ProgramContext::DataPath,     &ProgramContext::ProgramPath,   &ProgramContext::StoreNumber,
      &ProgramContext::TemplateName, &ProgramContext::Operation,     &ProgramContext::ReturnProgram,
      &ProgramContext::OptionsText,  &ProgramContext::PayrollPath,   &ProgramContext::EditionMark,
      &ProgramContext::AccessMode,   &ProgramContext::PrinterCodes,  &ProgramContext::ViaRoute,
      &ProgramContext::OrientFlag,   &ProgramContext::BatchState,    &ProgramContext::PrinterDest,
      &ProgramContext::PostingStore, &ProgramContext::StatusText};
  float ProgramContext::*numbers[] = {
      &ProgramContext::StartedFlag, &ProgramContext::CallerMode,    &ProgramContext::TextFg,
      &ProgramContext::TextBg,      &ProgramContext::HighlightFg,   &ProgramContext::HighlightBg,
      &ProgramContext::WindowFg,    &ProgramContext::WindowBg,      &ProgramContext::WindowFrameFg,
      &ProgramContext::WindowFrameBg, &ProgramContext::HelpTopic,   &ProgramContext::ReEntryFlag};
  int n = 0;
  for (auto m : texts) c.*m = "text " + std::to_string(++n);
  for (auto m : numbers) c.*m = static_cast<float>(100 + ++n);
  for (auto& a : c.PostingArgs) a = "arg " + std::to_string(++n);
  auto back = ParseContextFile(FormatContextFile(c, nullptr));
  ASSERT_TRUE(back);
  for (auto m : texts) EXPECT_EQ(back->context.*m, c.*m);
  for (auto m : numbers) EXPECT_EQ(back->context.*m, c.*m);
  EXPECT_EQ(back->context.PostingArgs, c.PostingArgs);
}

TEST(ContextFile, NumbersAreReadableAndBitExact) {
  EXPECT_EQ(FormatNumber(2), "2");
  EXPECT_EQ(FormatNumber(0.1f), "0.1");
  EXPECT_EQ(FormatNumber(-0.0f), "-0");
  for (std::uint32_t bits : {0x00000001u, 0x3DCCCCCDu, 0x4B800001u, 0x7F7FFFFFu, 0x80000000u, 0xFF800000u,
                             0x7FA00001u, 0xFFFFFFFFu}) {
    auto back = ParseNumber(FormatNumber(std::bit_cast<float>(bits)));
    ASSERT_TRUE(back) << std::hex << bits;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), bits);
  }
  for (const char* bad : {"", "x", "1x", "nan", "nan:0x3F800000", " 1"}) EXPECT_FALSE(ParseNumber(bad)) << bad;
}

TEST(ContextFile, CarriesTheScreenCellsCursorAndColours) {
  Screen s;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      s.Set(r, c, Cell{static_cast<std::uint8_t>(r * 80 + c), static_cast<std::uint8_t>(r * 7 + c)});
  s.Color(31, 4);
  s.Locate(25, 80);
  s.ShowCursor(false);
  auto back = ParseContextFile(FormatContextFile(ProgramContext{}, &s));
  ASSERT_TRUE(back && back->screen);
  EXPECT_EQ(back->screen->Cells(), s.Cells());
  EXPECT_EQ(back->screen->Row(), 25);
  EXPECT_EQ(back->screen->Col(), 80);
  EXPECT_FALSE(back->screen->CursorShown());
  EXPECT_EQ(back->screen->CurrentAttr(), AttrOf(31, 4));
  EXPECT_EQ(back->screen->Fg(), 31);
}

TEST(ContextFile, ACutOrDamagedFileGivesNoContext) {
  ProgramContext ctx;
  ctx.StartedFlag = 2;
  Screen s;
  const std::string good = FormatContextFile(ctx, &s);
  ASSERT_TRUE(ParseContextFile(good));
  for (std::size_t len = 0; len < good.size(); ++len) ASSERT_FALSE(ParseContextFile(good.substr(0, len))) << len;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  for (const std::string& bad : {
           replaced("QXCONTEXT 1", "QXCONTEXT 2"),
           replaced("StartedFlag=2", "StartedFlag=two"),
           replaced("StartedFlag=2", "Started=2"),
           replaced("StartedFlag=2", "StartedFlag 2"),
           replaced("Revision=", "Revision=\\q"),
           replaced("Revision=", "Revision=\\x4"),
           replaced("Revision=", "Revision=\t"),
           replaced("Row.01=", "Row.26="),
           replaced("Attr.03=07", "Attr.03=0"),
           replaced("Cursor=1,1,1", "Cursor=0,1,1"),
           good + "StartedFlag=2\n",
           std::string("\xEF\xBB\xBF") + good,
       })
    EXPECT_FALSE(ParseContextFile(bad)) << bad.substr(0, 60);
}

class ContextFileDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testkit::FreshDir("qx-ctx-");
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(ContextFileDir, WrittenWholeAndReadBack) {
  const std::string path = (dir_ / "context").string();
  ProgramContext ctx = Awkward();
  ctx.StartedFlag = 2;
  WriteContextFile(path, ctx, nullptr);
  ctx.StoreNumber = "2";
  WriteContextFile(path, ctx, nullptr);  // replaces the earlier file
  HandOverState back = ReadContextFile(path);
  EXPECT_EQ(back.context.StartedFlag, 2);
  EXPECT_EQ(back.context.StoreNumber, "2");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);  // no temporary left

  // A link planted where the temporary goes is not written through.
  std::ofstream(dir_ / "victim") << "keep";
  fs::create_symlink(dir_ / "victim", path + ".tmp");
  WriteContextFile(path, ctx, nullptr);
  EXPECT_EQ(ReadContextFile(path).context.StoreNumber, "2");
  std::ifstream victim(dir_ / "victim");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep");
  // Nor one at the file's own place: the link makes way for the file.
  fs::remove(path);
  fs::create_symlink(dir_ / "victim", path);
  WriteContextFile(path, ctx, nullptr);
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(ReadContextFile(path).context.StoreNumber, "2");
  std::ifstream still(dir_ / "victim");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(still), {}), "keep");
  // A directory in its place stays one, and the write fails.
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_THROW(WriteContextFile(path, ctx, nullptr), std::exception);
  EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(ContextFileDir, MissingUnreadableOrGarbledGivesStartedFlagNotTwo) {
  std::ofstream(dir_ / "garbled") << "StartedFlag=2\n";
  fs::create_directories(dir_ / "a-directory");
  for (const std::string& path : {(dir_ / "missing").string(), (dir_ / "garbled").string(),
                                  (dir_ / "a-directory").string(), std::string("/dev/zero")}) {
    HandOverState back = ReadContextFile(path);
    EXPECT_NE(back.context.StartedFlag, 2) << path;
    EXPECT_FALSE(back.screen) << path;
  }
  EXPECT_THROW(WriteContextFile((dir_ / "no-such-dir" / "ctx").string(), ProgramContext{}, nullptr), std::exception);
}

TEST_F(ContextFileDir, AFifoIsNeverWaitedOn) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // No writer ever opens it: a blocking open would wait for ever.
  EXPECT_NE(ReadContextFile(fifo).context.StartedFlag, 2);
}

// Every text field at the longest a field holds, in bytes that all need
// escaping, still makes a file the reader takes; one byte more is refused
// where it is set and by the writer, never written for the reader to drop.
TEST_F(ContextFileDir, WriterAndReaderAgreeOnTheLimits) {
  const std::string path = (dir_ / "context").string();
  ProgramContext ctx;
  ctx.StartedFlag = 2;
  const std::string longest(kMaxContextText, '\x01');
  for (const std::string& name : ContextFieldNames())
    SetContextField(ctx, name, EscapeText(longest));  // the texts take it, the numbers do not
  Screen screen;
  WriteContextFile(path, ctx, &screen);
  EXPECT_LT(fs::file_size(path), kMaxContextFileSize);
  HandOverState back = ReadContextFile(path);
  EXPECT_EQ(back.context.StartedFlag, 2);
  EXPECT_EQ(back.context.OptionsText, longest);

  const std::string over = EscapeText(longest + "x");
  EXPECT_FALSE(SetContextField(ctx, "OptionsText", over));
  EXPECT_EQ(ctx.OptionsText, longest);
  EXPECT_NE(ContextFieldRefusal("OptionsText", over).find("at most 4096"), std::string::npos);
  EXPECT_EQ(ContextFieldRefusal("OptionsText", "short"), "");
  EXPECT_NE(ContextFieldRefusal("NoSuchField", "x").find("not a field"), std::string::npos);
  ctx.OptionsText += "x";  // set in code past the limit
  try {
    WriteContextFile(path, ctx, nullptr);
    ADD_FAILURE() << "an over-long field was written";
  } catch (const QxError& e) {
    EXPECT_EQ(e.number(), err::StringTooLong);
    EXPECT_NE(std::string(e.what()).find("OptionsText"), std::string::npos);
  }
  EXPECT_EQ(ReadContextFile(path).context.OptionsText, longest) << "the earlier file stays";
}

}  // namespace
}  // namespace qx
