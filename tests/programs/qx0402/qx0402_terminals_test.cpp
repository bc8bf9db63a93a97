// QX0402 while another terminal changes the vendor file: an update writes
// the fields typed here into the vendor as it is now, an add takes the slot
// free at that moment and a code another terminal has given meanwhile is
// asked for again, a delete checks the vendor is still the one shown.
#include "qx0402_fixture.h"

#include <chrono>
#include <optional>

#include "support/lock_holder.h"

namespace qx::qx0402 {
namespace {

using keys::Down;
using keys::Enter;
using keys::Esc;
using keys::F1;

class Qx0402TerminalsTest : public Qx0402Test {
 protected:
  // What the other terminal writes: field `field` of vendor n (n beyond the
  // file appends).
  void Other(int n, int field, const std::string& text) {
    RecordFile f = RecordFile::Open(VendorPath(), VendorLayout());
    Record v = n <= f.RecordCount() ? f.Read(n) : Record(VendorLayout());
    v.SetText(field, text);
    f.Write(n, v);
  }
  bool Notice() const { return Row(22).find("Changed at another terminal meanwhile") != std::string::npos; }
};

TEST_F(Qx0402TerminalsTest, AnUpdateKeepsWhatTheOtherTerminalWroteMeanwhile) {
  MakeVendors(kTwo);
  Script({
      {{'u'}, [&] {
         Other(1, vendor_f::kName, "THEIRS");  // the field typed here next
         Other(1, vendor_f::kPhone, "555-0000");  // a field not typed here
       }},
      {K("MINE", {Enter, Enter, Enter}), nullptr},
      {K("9 OAK ST", {Enter, F1}), [&] {
         EXPECT_TRUE(Notice()) << Row(22);
         EXPECT_EQ(At(4, 23, 6), "THEIRS");
         EXPECT_EQ(At(9, 23, 8), "555-0000");
       }},
      {{'n'}, [&] { EXPECT_FALSE(Notice()); }},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kName), "THEIRS");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kStreet), "9 OAK ST");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kPhone), "555-0000");
}

TEST_F(Qx0402TerminalsTest, AnAddTakesTheFreeSlotAndACodeGivenMeanwhileIsAskedAgain) {
  MakeVendors(kTwo);
  Script({
      {{'a'}, [&] {
         EXPECT_EQ(At(3, 1, 19), "[Vendor number   3]");
         Other(4, vendor_f::kCode, "ZZZ");  // the other terminal's add, after this one's
       }},
      {K("NEW", {Enter}), nullptr},
      // A code the other vendor has on file is refused as it is typed...
      {K("ZZZ"), [&] { EXPECT_NE(Row(14).find("Duplicate vendor found..."), std::string::npos); }},
      {{Esc}, nullptr},
      {K("YYY"), [&] { Other(4, vendor_f::kCode, "YYY"); }},
      // ... and one given to it after it was typed here when the vendor is written.
      {{F1}, [&] {
         EXPECT_NE(Row(13).find("Data entry error [ YYY ]"), std::string::npos);
         EXPECT_NE(Row(14).find("Duplicate vendor found..."), std::string::npos);
         EXPECT_EQ(Vendor(3).Trimmed(vendor_f::kName), "NEW");
         EXPECT_EQ(Vendor(3).Trimmed(vendor_f::kCode), "");
       }},
      {{Esc}, nullptr},
      {K("XXX"), nullptr},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(VendorCount(), 4);
  EXPECT_EQ(Vendor(3).Trimmed(vendor_f::kName), "NEW");
  EXPECT_EQ(Vendor(3).Text(vendor_f::kCode), "XXX");
  EXPECT_EQ(Vendor(4).Text(vendor_f::kCode), "YYY");
}

TEST_F(Qx0402TerminalsTest, ADeleteOfAVendorChangedMeanwhileShowsItInstead) {
  MakeVendors(kTwo);
  Script({
      {{'n'}, [&] { Other(2, vendor_f::kContact, "NEW CONTACT"); }},
      {{'d', Down, Enter}, [&] {
         EXPECT_TRUE(Notice());
         EXPECT_EQ(At(10, 23, 11), "NEW CONTACT");
         EXPECT_EQ(Vendor(2).Trimmed(vendor_f::kName), "Beta Produce");
       }},
      {{'d', Down, Enter}, [&] { EXPECT_EQ(At(4, 23, 20), std::string(20, ' ')); }},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(2).bytes().substr(0, 130), std::string(130, ' '));
}

// The data files kept busy by another terminal past the wait: the vendor
// stays on the screen as typed and U and F1 save it later.
TEST_F(Qx0402TerminalsTest, AnUpdateRefusedTheLockIsKeptOnTheScreen) {
  MakeVendors(kTwo);
  testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  std::optional<testkit::LockHeldElsewhere> other(std::in_place, Ctx().DataPath);
  Script({
      {K("u"), nullptr},
      {K("KEPT", {Enter, F1}), [&] {
         EXPECT_NE(con_->Dump().find("The vendor is kept on the screen"), std::string::npos);
         EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kName), "ALPHA FOODS");
       }},
      {{' '}, [&] {
         EXPECT_EQ(At(4, 23, 4), "KEPT");
         other.reset();
       }},
      {{'u', F1}, nullptr},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kName), "KEPT");
}

}  // namespace
}  // namespace qx::qx0402
