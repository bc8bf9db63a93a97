// The maintenance screen: showing and walking, inquiry, codes, search,
// delete and add.
#include "qx0402_fixture.h"

namespace qx::qx0402 {
namespace {

using keys::Down;
using keys::Enter;
using keys::Esc;
using keys::F1;

// A script step feeds its keys, then its check looks at the screen and tones as those keys left
// them. The checks run inside Run, so whatever they use has to outlive the Script call.
TEST_F(Qx0402Test, ShowsTheVendorAndStopsWithALowToneAtBothEnds) {
  MakeVendors(kTwo);
  Script({
      {{'x'}, [&] {
         EXPECT_NE(Row(1).find("Vendor file maintenance"), std::string::npos);
         // The number is right-aligned, so one digit follows three blanks and the bracket closes
         // in column 19.
         EXPECT_EQ(At(3, 1, 19), "[Vendor number   1]");
         // The label with its dots and one blank takes columns 1 to 22 and the 20-character name
         // follows. That is why the checks of single fields read from column 23.
         EXPECT_EQ(At(4, 1, 42), "Vendor name.......... ALPHA FOODS         ");
         EXPECT_EQ(At(5, 23, 3), "AB ");
         EXPECT_EQ(At(6, 23, 7), "ALP0001");
         EXPECT_EQ(At(8, 23, 16), "OMAHA, NE  68107");
         EXPECT_EQ(TheScreen().RowText(20), std::string(79, '\xCD') + " ");
         EXPECT_EQ(At(21, 1, 79), "  [A]dd   [D]elete   [S]earch   [N]ext   [P]revious   [U]pdate    [F1] Exit    ");
       }},
      {{'p'}, [&] {
         // The tone count runs on through the run: P on the first vendor makes it 1, N on the last
         // makes it 2, and the N between them, which does move, adds nothing.
         EXPECT_EQ(TonesOf(100), 1);
         EXPECT_EQ(At(3, 1, 19), "[Vendor number   1]");
       }},
      {{'n'}, [&] { EXPECT_EQ(At(4, 23, 12), "Beta Produce"); }},
      {{'N'}, [&] {
         EXPECT_EQ(TonesOf(100), 2);
         EXPECT_EQ(At(3, 1, 19), "[Vendor number   2]");
       }},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  // Run set the mode to 1; the program has cleared it by the time it hands over.
  EXPECT_EQ(Ctx().CallerMode, 0);
}

TEST_F(Qx0402Test, InquiryChangesNothing) {
  MakeVendors(kTwo);
  // The whole file is compared byte for byte afterwards, so a change in a field not shown on the
  // screen would fail too.
  const std::string before = testkit::TempDir::Read(VendorPath());
  // Run sets just CallerMode, so this stays in force for the second inquiry below.
  Ctx().AccessMode = "I";
  Script({
      {{'x'}, [&] {
         EXPECT_EQ(At(21, 1, 79), "               [S]EARCH      [N]EXT      [P]REVIOUS       [F1] EXIT            ");
       }},
      {{'u', 'A', 'd'}, [&] { EXPECT_EQ(At(4, 23, 11), "ALPHA FOODS"); }},
      {{'n', 'U', 'X'}, [&] { EXPECT_EQ(At(4, 23, 12), "Beta Produce"); }},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(3), "QX0000");
  EXPECT_EQ(testkit::TempDir::Read(VendorPath()), before);
  EXPECT_EQ(Confirmations(), 0);

  // An empty vendor file stays empty in an inquiry.
  MakeVendors({});
  Script({{{'n', F1}, nullptr}});
  EXPECT_EQ(Run(3), "QX0000");
  // Maintenance would have appended a first vendor here; inquiry must not, even when N is pressed
  // with nothing to show.
  EXPECT_EQ(VendorCount(), 0);
}

TEST_F(Qx0402Test, AVendorCodeAnotherVendorHasIsRefused) {
  MakeVendors(kTwo);
  // The code is copied into the returned check because the check runs later, inside Run, when the
  // string passed in is gone. A reference would dangle.
  auto refused = [&](const std::string& code) {
    return [&, code] {
      EXPECT_NE(Row(13).find("Data entry error [ " + code + " ]"), std::string::npos);
      EXPECT_NE(Row(14).find("Duplicate vendor found..."), std::string::npos);
    };
  };
  Script({
      // Record 2 takes "AB" (record 1's two-character code): refused; "CD" is taken.
      {K("nu", {Enter}), nullptr},
      {K("AB", {Enter}), refused("AB")},
      {{Esc}, nullptr},
      {K("CD", {Enter, F1}), nullptr},
      // A new vendor may not take "CD", entered earlier in this run, nor "BET" (given up).
      {K("aNEW", {Enter}), nullptr},
      {K("CD", {Enter}), refused("CD")},
      {{Esc}, nullptr},
      {K("BET", {}), nullptr},
      {{F1}, nullptr},
      // Record 1 takes its own code again.
      {K("p", {}), nullptr},
      {K("p", {}), nullptr},
      {K("u", {Enter}), nullptr},
      {K("ab", {Enter, F1}), nullptr},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(2).Text(vendor_f::kCode), "CD ");
  // Record 2 gave up BET by taking CD, so the add may have it. The third character fills the field
  // and ends it without Enter, which the two-character codes need.
  EXPECT_EQ(Vendor(3).Text(vendor_f::kCode), "BET");
  EXPECT_EQ(Vendor(3).Trimmed(vendor_f::kName), "NEW");
  // Typed as "ab", stored in capitals and padded to three. A vendor's own code does not count as a
  // duplicate.
  EXPECT_EQ(Vendor(1).Text(vendor_f::kCode), "AB ");
  // Changes give no tick. The two refusals add 700 Hz tones of their own, which the helper takes
  // off: 7 at 700 Hz and 2 at 500 Hz give 7 - 3 * 2 = 1.
  EXPECT_EQ(Confirmations(), 1);  // the add
}

TEST_F(Qx0402Test, SearchByNumberOrByPartOfTheNameInAnyCase) {
  MakeVendors(kTwo);
  auto invalid = [&](const std::string& what) {
    return [&, what] { EXPECT_NE(Row(13).find("Data entry error [ " + what + " ]"), std::string::npos); };
  };
  // With two vendors, 0 and 3 lie just outside the valid numbers. After a refusal Esc closes the
  // pop-up and the prompt is still open, so the next entry is typed without another S. An empty
  // entry ends the search and leaves the vendor shown as it was.
  Script({
      {K("s"), [&] { EXPECT_EQ(At(22, 1, 33), "Enter Vendor name or number..... "); }},
      {K("PRODU", {Enter}), [&] {
         EXPECT_EQ(At(3, 1, 19), "[Vendor number   2]");
         EXPECT_EQ(Row(22), std::string(80, ' '));
       }},
      {K("s1", {Enter}), [&] { EXPECT_EQ(At(3, 1, 19), "[Vendor number   1]"); }},
      {K("s0", {Enter}), invalid("0")},
      {K("", {Esc}), nullptr},
      {K("3", {Enter}), invalid("3")},
      {K("", {Esc}), nullptr},
      {K("ZZZ", {Enter}), invalid("ZZZ")},
      {K("", {Esc}), nullptr},
      {K("", {Enter}), [&] {
         EXPECT_EQ(Row(22), std::string(80, ' '));
         EXPECT_EQ(At(3, 1, 19), "[Vendor number   1]");
       }},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
}

TEST_F(Qx0402Test, DeleteBlanksTheVendorAndFreesItsCode) {
  MakeVendors(kTwo);
  // The list opens on a blank item, so a stray Enter deletes nothing. One Down reaches the delete
  // and two Downs the item that keeps the vendor.
  Script({
      {{'d'}, [&] { EXPECT_NE(con_->Dump().find(" Delete record "), std::string::npos); }},
      {{Enter}, [&] { EXPECT_EQ(con_->beeps(), 1); }},  // the blank item asks again
      {{Down, Down, Enter}, [&] { EXPECT_EQ(At(4, 23, 11), "ALPHA FOODS"); }},  // retained
      {{'d', Down, Enter}, [&] { EXPECT_EQ(At(4, 23, 20), std::string(20, ' ')); }},
      // Record 2 may take the deleted vendor's code now.
      {K("nu", {Enter}), nullptr},
      {K("AB", {Enter, F1}), nullptr},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  // The record is blanked in place, not removed, so the second vendor is still number 2.
  EXPECT_EQ(Vendor(1).bytes().substr(0, 130), std::string(130, ' '));
  EXPECT_EQ(Vendor(2).Text(vendor_f::kCode), "AB ");
  EXPECT_EQ(Confirmations(), 2);
}

// An add left with nothing typed -- F1 at once, or Enter through every
// field -- leaves no empty vendor behind; the vendor shown before comes back.
// One with anything typed stays.
TEST_F(Qx0402Test, AnAddLeftWithNothingTypedLeavesNoEmptyVendor) {
  for (const std::vector<Key>& nothing : {std::vector<Key>{F1}, std::vector<Key>(7, Enter)}) {
    MakeVendors(kTwo);
    const int confirmed = Confirmations();  // by the runs before
    Script({
        {{'n', 'a'}, [&] {
           EXPECT_EQ(At(3, 1, 19), "[Vendor number   3]");
           // The new record is on file as soon as A is pressed, before anything is typed. Leaving
           // the add empty therefore has to take it off again.
           EXPECT_EQ(VendorCount(), 3);
         }},
        {nothing, [&] {
           EXPECT_EQ(VendorCount(), 2);
           EXPECT_EQ(At(3, 1, 19), "[Vendor number   2]");
           EXPECT_EQ(At(4, 23, 12), "Beta Produce");
           EXPECT_EQ(Confirmations() - confirmed, 0) << "no add to confirm";
         }},
        {{'a'}, nullptr},
        {K("GAMMA", {Enter, F1}), [&] { EXPECT_EQ(Confirmations() - confirmed, 1); }},
        {{F1}, nullptr},
    });
    EXPECT_EQ(Run(), "QX0000");
    // MakeVendors starts the second round from a new file of two, so GAMMA is number 3 in both.
    EXPECT_EQ(VendorCount(), 3);
    EXPECT_EQ(Vendor(3).Trimmed(vendor_f::kName), "GAMMA");
  }
}

TEST_F(Qx0402Test, AnEmptyFileGetsOneVendorAndAFullOneNoMore) {
  MakeVendors({});
  Script({{{F1}, nullptr}});
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(VendorCount(), 1);

  std::vector<V> full(kMaxVendors, V{"V", "", "", "", "", "", ""});
  // Distinct codes keep the duplicate check out of this test.
  for (int i = 0; i < kMaxVendors; ++i) full[static_cast<std::size_t>(i)].code = std::to_string(i);
  MakeVendors(full);
  Script({
      {K("a"), [&] { EXPECT_EQ(con_->beeps(), 1); }},
      {K("LAST ONE", {Enter, F1}), nullptr},  // the edit works on the current record
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(VendorCount(), kMaxVendors);
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kName), "LAST ONE");
}

TEST_F(Qx0402Test, OtherCallerModesReturnAtOnce) {
  for (int mode : {0, 4, 99}) {
    // With no keys scripted, a mode that waited for one would make Run return "" instead of the
    // menu's name.
    Script({});
    EXPECT_EQ(Run(mode), "QX0000") << mode;
    EXPECT_EQ(Ctx().CallerMode, 0);
    EXPECT_FALSE(std::filesystem::exists(VendorPath()));
  }
}

}  // namespace
}  // namespace qx::qx0402
