// Writes held by an update unit, seen through the record file: the held
// spans against a plain byte image, and the file's reads over them.
#include "datafiles/pending_writes.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <random>

#include "datafiles/record_file.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using testkit::TempDir;

// Random writes here and there, over, beside and across each other, some
// copied and some lent: the spans read as the image does, never overlap,
// and a byte never written stays as the file has it.
TEST(PendingWrites, HoldsWhatAPlainImageHolds) {
  std::mt19937 random(26);
  for (int round = 0; round < 200; ++round) {
    PendingWrites held;
    std::string image(300, '.');
    std::vector<bool> written(300, false);
    std::list<std::string> lent;  // the lender's bytes, in place until the end of the round
    for (int w = 0; w < 12; ++w) {
      const int at = static_cast<int>(random() % 280), n = 1 + static_cast<int>(random() % 20);
      std::string bytes(static_cast<std::size_t>(n), static_cast<char>('a' + w));
      if (random() % 3 == 0)
        held.Lend(at, lent.emplace_back(bytes));
      else
        held.Put(at, bytes);
      image.replace(static_cast<std::size_t>(at), bytes.size(), bytes);
      for (int i = at; i < at + n; ++i) written[static_cast<std::size_t>(i)] = true;
    }
    std::string seen(300, '.');
    held.Patch(seen.data(), 0, seen.size());
    ASSERT_EQ(seen, image) << "round " << round;
    // A window in the middle sees its part only.
    std::string window(50, '.');
    held.Patch(window.data(), 100, window.size());
    EXPECT_EQ(window, image.substr(100, 50));
    long long last_end = -1, end = 0;
    for (const auto& [at, bytes] : held.AllSpans()) {
      EXPECT_GE(at, last_end) << "spans overlapping";
      for (std::size_t i = 0; i < bytes.size(); ++i) EXPECT_TRUE(written[static_cast<std::size_t>(at) + i]);
      last_end = at + static_cast<long long>(bytes.size());
      end = last_end;
    }
    EXPECT_EQ(held.End(), end);
  }
}

// A long run of records is held in spans of bounded size, not in one
// string that doubles as it grows.
TEST(PendingWrites, ALongRunIsHeldInBoundedSpans) {
  PendingWrites held;
  const std::string record(380, 'r');
  for (int n = 0; n < 20000; ++n) held.Put(static_cast<long long>(n) * 380, record);
  std::size_t bytes = 0, room = 0;
  for (const auto& [at, span] : held.spans()) {
    bytes += span.size();
    room += span.capacity();
    EXPECT_LE(span.capacity(), PendingWrites::kSpan + 380);
  }
  EXPECT_EQ(bytes, 20000u * 380);
  EXPECT_LT(room, bytes + bytes / 8);
  EXPECT_EQ(held.End(), 20000LL * 380);
}

TEST(PendingWrites, ByteRangesGiveWhatIsMissing) {
  ByteRanges r;
  r.Add(10, 20);
  r.Add(30, 40);
  r.Add(20, 25);  // joins the first
  using Spans = std::vector<std::pair<long long, long long>>;
  EXPECT_EQ(r.Missing(0, 50), (Spans{{0, 10}, {25, 30}, {40, 50}}));
  EXPECT_EQ(r.Missing(12, 24), Spans{});
  EXPECT_EQ(r.Missing(24, 31), (Spans{{25, 30}}));
  r.Add(0, 100);
  EXPECT_EQ(r.Missing(0, 100), Spans{});
}

// A record file shown held writes reads them over its own bytes, counts
// the records held past its end (over a partial last record), and forgets
// them when they are cleared.
TEST(PendingWrites, ARecordFileReadsThemOverItsOwnBytes) {
  TempDir dir;
  const std::string path = dir / "QXDTEST";
  TempDir::Write(path, "AAAABBBBCCCCdd");
  RecordFile f = RecordFile::Open(path, 4);
  auto held = std::make_shared<PendingWrites>();
  ShowWrites(f.Id(), held);
  held->Put(4, "bbbb");
  held->Put(12, "DDDDEEEE");
  EXPECT_EQ(f.RecordCount(), 5);
  EXPECT_EQ(f.ReadBytes(2), "bbbb");
  EXPECT_EQ(f.ReadBytes(4), "DDDD");
  EXPECT_EQ(f.ReadRecords(1, 9), "AAAAbbbbCCCCDDDDEEEE");
  std::string walked;
  f.ForEachRecord([&](int, std::string_view bytes) { walked += bytes; });
  EXPECT_EQ(walked, "AAAAbbbbCCCCDDDDEEEE");
  EXPECT_EQ(TempDir::Read(path), "AAAABBBBCCCCdd") << "the file itself is untouched";
  held->Clear();
  EXPECT_EQ(f.RecordCount(), 3);
  HideWrites(f.Id(), held.get());
  EXPECT_FALSE(AnyWritesShown());
  EXPECT_EQ(f.ReadBytes(2), "BBBB");
}

}  // namespace
}  // namespace qx
