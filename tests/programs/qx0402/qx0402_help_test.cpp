// The help key on the vendor screen and in its fields, Esc in the delete
// list, and the line that says what A, U and D did and that the listing
// was printed.
#include "qx0402_fixture.h"
#include "platform/text.h"
#include "support/help_steps.h"

namespace qx::qx0402 {
namespace {

using keys::Enter;
using keys::Esc;
using keys::F1;
using testkit::Do;
using testkit::HelpSteps;
using testkit::Steps;

class Qx0402HelpTest : public Qx0402Test {
 protected:
  void SetUp() override {
    Qx0402Test::SetUp();
    MakeVendors(kTwo);
    testkit::InstallSuiteHelp();
  }
  std::string Status() const { return std::string(TrimRight(Row(24))); }
};

TEST_F(Qx0402HelpTest, TheScreenAndItsFieldsShowTheirHelpAndComeBack) {
  Script(Steps({
      HelpSteps("Vendor file maintenance", "S    find a vendor"),
      Do({'u', 'Z'}),  // a name half typed
      HelpSteps("Vendor file maintenance: the vendor's fields", "A/P vendor code"),
      Do({Enter, Enter, '?'}),  // the A/P vendor list of the package
      HelpSteps("Vendor file maintenance: the vendor's fields"),
      Do({Esc, F1, F1}),
  }));
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kName), "Z");
}

TEST_F(Qx0402HelpTest, AddChangeAndDeleteAreSaid) {
  Script({
      {{'u', Enter, F1}, [&] { EXPECT_EQ(Status(), "Vendor AB (number 1): nothing changed"); }},
      {{'x'}, [&] { EXPECT_EQ(Status(), ""); }},  // said once, until the next key
      {{'u', 'A', 'L', 'F', 'A', Enter, F1}, [&] { EXPECT_EQ(Status(), "Vendor AB (number 1) changed"); }},
      {testkit::KeysOf("aNEW VENDOR\rNEW", {F1}), [&] { EXPECT_EQ(Status(), "Vendor NEW (number 3) added"); }},
      // Esc in the delete list keeps the vendor, as F1 does.
      {{'d', Esc}, [&] {
         EXPECT_EQ(Status(), "");
         EXPECT_EQ(At(5, 23, 3), "NEW");
       }},
      {{'d', keys::Down, Enter}, [&] { EXPECT_EQ(Status(), "Vendor NEW (number 3) deleted"); }},
      {{F1}, nullptr},
  });
  EXPECT_EQ(Run(), "QX0000");
  EXPECT_EQ(Vendor(1).Trimmed(vendor_f::kName), "ALFA");
  EXPECT_EQ(Vendor(3).Trimmed(vendor_f::kCode), "");
}

TEST_F(Qx0402HelpTest, TheListingSaysWhereItWent) {
  EXPECT_EQ(Run(2), "QX0000");
  EXPECT_EQ(Ctx().StatusText, "Vendor listing printed: 2 vendors\nPrinted to QXPRINT.TXT");
  // A destination of two parts takes the second line, not the end of the first.
  Ctx().PrinterDest = "QXPRINT.TXT;pdf:reports/";
  EXPECT_EQ(Run(2), "QX0000");
  EXPECT_EQ(Ctx().StatusText, "Vendor listing printed: 2 vendors\nPrinted to QXPRINT.TXT and PDF files in reports/");
}

}  // namespace
}  // namespace qx::qx0402
