// A selection of more than a thousand items pages, searches and sorts like a
// small one; PgUp, PgDn and Home page as F9, F10 and F7 do.
#include "qx0502_fixture.h"

namespace qx::qx0502 {
namespace {

using namespace inventory_f;
using keys::Enter;
using keys::Esc;
using keys::F1;
using keys::F8;

TEST_F(Qx0502Test, AThousandAndMoreItemsPageSearchAndSort) {
  // Even records are due weekly: 1250 items, in the order of their numbers as text.
  MakeInventory(2500, [](Record& r, int i) { r.SetText(kInterval, i % 2 == 0 ? "W" : "P"); });
  MakePostingTemplate();
  Ctx().TemplateName = "INVPST2";
  Ctx().PostingInterval() = "W";
  testkit::ScriptKeys(*con_, {
      {{keys::PgDn}, [&] {
         EXPECT_EQ(At(3, 1, 4), "1024");  // 10 100 1000 1002 ... 1018 102 1020 1022, then 1024
       }},
      {{keys::Home}, [&] { EXPECT_EQ(At(3, 1, 4), "  10"); }},
      {{keys::PgUp}, [&] { EXPECT_EQ(At(17, 1, 4), " 998"); }},  // the last page ends on "998"
      {{F8}, nullptr},
      {testkit::KeysOf("2344", {Enter}), [&] { EXPECT_EQ(At(3, 1, 4), "2344"); }},
      {{F8}, nullptr},
      {testkit::KeysOf("2345", {Enter}), [&] { EXPECT_TRUE(Shows("Data entry error [ 2345 ]")); }},
      {{Esc, F1}, [&] { EXPECT_EQ(At(3, 1, 4), "2344"); }},
      {testkit::KeysOf("7", {Enter, F1}), nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_FLOAT_EQ(Item(2344).Single(kEndingPost), 7);
}

}  // namespace
}  // namespace qx::qx0502
