/*
 * Checks the two forms in which an employee goes to payroll: a fixed 256-byte record and a CSV
 * line. The number forms come first, then whole fixed records with their refusals and deductions,
 * then the CSV line. TransferEmployee leaves BAR and WAI deductions in the employee record it is
 * given, so the tests look at the returned outcome and text and also at that record afterwards.
 * Where deductions are concerned the order of calls matters: transfer, transfer again in the same
 * period, ZeroEmployee for a new period, then transfer once more.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datafiles/layouts.h"
#include "programs/qx0500/employee_fields.h"
#include "programs/qx0500/transfer_csv.h"
#include "programs/qx0500/transfer_fixed.h"
#include "programs/qx0500/zero_hours.h"

namespace qx::qx0500 {
namespace {

namespace f = pay_f;
using Outcome = FixedTransfer::Outcome;

// A form gives nine characters, or nullopt for a value that cannot be sent. The float 7.005f lies
// slightly above 7.005, so it makes 700.50001 hundredths and rounds to 701. WholeForm takes a
// fraction up, not to the nearest: 12.2 becomes 13. The signed form already refuses 1e6, nine
// digits in hundredths, which would leave no place for a minus sign.
TEST(TransferNumberForms, DigitsOfTheThreeForms) {
  const struct {
    std::optional<std::string> (*form)(double);
    float value;
    std::optional<std::string> expected;
  } cases[] = {
      {HundredthsForm, 12.34f, "000001234"},
      {HundredthsForm, 0, "000000000"},
      {HundredthsForm, 7.005f, "000000701"},
      {HundredthsForm, -0.001f, "000000000"},  // rounds to nothing: not negative
      {HundredthsForm, -12.5f, std::nullopt},  // would wrap
      {HundredthsForm, 1e7f, std::nullopt},    // ten digits
      {WholeForm, 123456, "000123456"},
      {WholeForm, 12.2f, "000000013"},
      {WholeForm, -3, std::nullopt},
      {SignedHundredthsForm, -12.5f, "    -1250"},
      {SignedHundredthsForm, 3.456f, "      346"},
      {SignedHundredthsForm, 0, "        0"},
      {SignedHundredthsForm, 1e6f, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(c.form(c.value), c.expected) << c.value;
}

// A plain employee that transfers without a refusal: 40 hours at rate 10. Tests change single
// fields of it, so a new default here shifts the expected amounts below. The name is longer than
// the record's 15 characters and the payroll number has leading blanks, so both conversions are
// exercised.
Record Hourly() {
  Record r(EmployeeLayout());
  r.SetText(f::kName, "JONES, MARTHA ELIZABETH");
  r.SetText(f::kPayrollNumber, "  1234");
  r.SetText(f::kPayType, "H");
  r.SetSingle(f::kRate1, 10);
  r.SetSingle(f::kRegular1, 40);
  return r;
}

// Cuts one field out of a transfer record by the layout's own offset and size, so n must be a
// field number the layout defines. An amount comes back with its leading blank, ten characters in
// all.
std::string Field(const std::string& rec, int n) {
  const FieldDef* d = PayTransferLayout().Field(n);
  return rec.substr(static_cast<std::size_t>(d->offset), static_cast<std::size_t>(d->size));
}

TEST(FixedTransferRecord, TheRecordLaidOutByteForByte) {
  Record e = Hourly();
  e.SetText(f::kMiscDescription, "UNION DUES");
  e.SetSingle(f::kDeduction, 12.34f);
  e.SetSingle(f::kAccount, 123456);
  e.SetSingle(f::kFixed2, -12.5f);
  e.SetInt(f::kMeals, 50);
  e.SetText(f::kFedCode, "A");
  e.SetSingle(f::kFedAmount, 25);
  const FixedTransfer t = TransferEmployee(e);
  ASSERT_EQ(t.outcome, Outcome::kRecord);
  // The lengths add up to the full record: 6 + 15 + 1 + 11 = 33 for number, name, type and
  // description, 18 amounts of 10 make 213, the federal code 214, and 42 blanks 256. Fixed
  // deduction 2 is the fifteenth amount, at offset 33 + 14 x 10 = 173.
  const std::string expected = std::string("001234") + "JONES, MARTHA E" + "H" + "UNION DUES " +
                               " 000001234" + " 000123456" + " 000001000" + " 000000000" + " 000000000" +
                               " 000004000" + " 000000000" + " 000000000" + " 000000000" + " 000000000" +
                               " 000000000" + " 000000000" + " 000002000" + " 000000000" + "     -1250" +
                               " 000000000" + " 000000000" + " 000002500" + "A" + std::string(42, ' ');
  EXPECT_EQ(t.record, expected);
}

TEST(FixedTransferRecord, PayTypesAndFederalCodes) {
  // Types other than S go out as H here, even a blank one. Federal code A with an amount of 0 is
  // sent as C, and so is the unknown code Z.
  const struct {
    std::string type, fed;
    float fed_amount;
    char sent_type, sent_fed;
  } cases[] = {
      {"H", "A", 25, 'H', 'A'}, {"X", "A", 0, 'H', 'C'}, {" ", "O", 5, 'H', 'O'},
      {"S", "Z", 5, 'S', 'C'},  {"S", "C", 5, 'S', 'C'},
  };
  for (const auto& c : cases) {
    Record e = Hourly();
    e.SetText(f::kPayType, c.type);
    e.SetSingle(f::kOvertime1, 3);
    e.SetText(f::kFedCode, c.fed);
    e.SetSingle(f::kFedAmount, c.fed_amount);
    const FixedTransfer t = TransferEmployee(e);
    ASSERT_EQ(t.outcome, Outcome::kRecord) << c.type;
    EXPECT_EQ(Field(t.record, 3)[0], c.sent_type) << c.type;
    EXPECT_EQ(Field(t.record, 23)[0], c.sent_fed) << c.fed;
    // Salaried: no overtime sent.
    EXPECT_EQ(Field(t.record, 13), c.sent_type == 'S' ? " 000000000" : " 000000300") << c.type;
    EXPECT_FLOAT_EQ(e.Single(f::kOvertime1), 3) << "the employee file keeps its hours";
  }
}

TEST(FixedTransferRecord, TypeCBecomesSalariedWithTheOvertimePremium) {
  Record e = Hourly();
  e.SetText(f::kPayType, "C");
  e.SetSingle(f::kRate1, 880);
  e.SetSingle(f::kRegular1, 84);
  e.SetSingle(f::kOvertime1, 4);
  // A copy from before the call, because TransferEmployee may change its argument. Comparing the
  // whole byte string also catches a change in a field this test does not name.
  const Record stored = e;
  const FixedTransfer t = TransferEmployee(e);
  ASSERT_EQ(t.outcome, Outcome::kRecord);
  EXPECT_EQ(Field(t.record, 3), "S");
  EXPECT_EQ(Field(t.record, 7), " 000092000");   // 880 + (88 - 80) * 880 / 88 * 0.5
  EXPECT_EQ(Field(t.record, 10), " 000008800");  // 88 hours
  EXPECT_EQ(Field(t.record, 13), " 000000000");
  EXPECT_EQ(e.bytes(), stored.bytes());  // the pay-type step is not written back
}

TEST(FixedTransferRecord, SkippedAndRefusedEmployees) {
  // Only a name is filled in, so the employee is passed over without a refusal. The next one also
  // lacks a payroll number but has a pay type, rate and hours, and that is reported.
  Record blank(EmployeeLayout());
  blank.SetText(f::kName, "NEW EMPLOYEE");
  EXPECT_EQ(TransferEmployee(blank).outcome, Outcome::kSkipped);

  Record none = Hourly();
  none.SetText(f::kPayrollNumber, "      ");
  const FixedTransfer t = TransferEmployee(none);
  EXPECT_EQ(t.outcome, Outcome::kNoPayrollNumber);
  // The note shows the full name, not the 15 characters of the record, and takes it from the
  // result, so the result must carry it even when no record was made.
  EXPECT_EQ(FixedTransferNote(t, 7), "No payroll # for :  7 JONES, MARTHA ELIZABETH   ");

  Record negative = Hourly();
  // Tips may not be negative, while fixed deduction 2 may: it has the signed form in the record.
  negative.SetSingle(f::kTips, -4);
  const FixedTransfer n = TransferEmployee(negative);
  EXPECT_EQ(n.outcome, Outcome::kNegative);
  EXPECT_EQ(FixedTransferNote(n, 12).substr(0, 26), "Negative amount for :  12 ");
}

TEST(FixedTransferRecord, BarAndWaiDeductionsAreAddedOncePerPeriod) {
  // The digit before BAR picks the rate whose hours count: 2 takes rate 2, while no digit, or 9,
  // takes rate 3. BAR lowers fixed deduction 2, WAI raises the other deduction, here by 10 + 4 =
  // 14.
  const struct {
    std::string flags;
    float expected_fixed2;
  } cases[] = {
      {"BAR", -1.30f},    // hours of rate 3: (10 + 1.5 x 2) x 0.10
      {" BAR", -1.30f},
      {"2BAR", -0.45f},   // hours of rate 2: (3 + 1.5 x 1) x 0.10
      {"9BAR", -1.30f},
      {"WAI", 0},
  };
  for (const auto& c : cases) {
    Record e = Hourly();
    e.SetText(f::kFlags, c.flags);
    e.SetSingle(f::kRegular2, 3);
    e.SetSingle(f::kOvertime2, 1);
    e.SetSingle(f::kRegular3, 10);
    e.SetSingle(f::kOvertime3, 2);
    e.SetSingle(f::kMiscTotal4, 0.10f);
    e.SetSingle(f::kMiscTotal1, 200);  // WAI: 200 x 5 / 100 + tips 40 x 10 / 100
    e.SetSingle(f::kMiscTotal2, 5);
    e.SetSingle(f::kTips, 40);
    e.SetSingle(f::kMiscTotal3, 10);
    // The second run must find the first run's deduction and leave it. Adding again would give
    // -2.60 for BAR and 28 for WAI.
    for (int run = 1; run <= 2; ++run) {
      const FixedTransfer t = TransferEmployee(e);
      ASSERT_EQ(t.outcome, Outcome::kRecord) << c.flags;
      EXPECT_NEAR(e.Single(f::kFixed2), c.expected_fixed2, 1e-5) << c.flags << " run " << run;
      EXPECT_FLOAT_EQ(e.Single(f::kDeduction), c.flags == "WAI" ? 14 : 0) << c.flags << " run " << run;
    }
    // A new period starts the deductions over; the flag's place does not matter.
    ZeroEmployee(e);
    EXPECT_EQ(e.Single(f::kFixed2), 0) << c.flags;
    EXPECT_EQ(e.Single(f::kDeduction), 0) << c.flags;
    // ZeroEmployee clears the first total only for a WAI employee; for BAR the 200 survives the
    // period.
    EXPECT_EQ(e.Single(f::kMiscTotal1), c.flags == "WAI" ? 0 : 200) << c.flags;
    EXPECT_EQ(e.Single(f::kRegular3), 0);
    TransferEmployee(e);
    EXPECT_EQ(e.Single(f::kFixed2), 0) << "no hours, no deduction";
  }
}

TEST(FixedTransferRecord, ACorrectionTypedBetweenTwoTransfersKeepsTheDeductionOnTop) {
  Record e = Hourly();
  e.SetText(f::kFlags, "BARWAI");
  e.SetSingle(f::kRegular3, 10);
  e.SetSingle(f::kOvertime3, 2);
  e.SetSingle(f::kMiscTotal4, 0.10f);  // BAR: -1.30
  e.SetSingle(f::kMiscTotal1, 200);    // WAI: 200 x 5 / 100 = 10
  e.SetSingle(f::kMiscTotal2, 5);
  e.SetSingle(f::kDeduction, 50);  // the deduction typed in for the period
  TransferEmployee(e);
  EXPECT_FLOAT_EQ(e.Single(f::kDeduction), 60);
  // The clerk changes the deduction to 40 and transfers again: the WAI
  // amount goes on the corrected one; fixed deduction 2, untouched, keeps
  // its one BAR deduction.
  e.SetSingle(f::kDeduction, 40);
  // The first run adds 10 to the corrected 40, the second must recognize the 50 as already raised.
  // Adding to the old total would give 70, and adding per run would give 60 on run 2.
  for (int run = 1; run <= 2; ++run) {
    TransferEmployee(e);
    EXPECT_FLOAT_EQ(e.Single(f::kDeduction), 50) << "run " << run;
    EXPECT_NEAR(e.Single(f::kFixed2), -1.30, 1e-5) << "run " << run;
  }
}

TEST(CsvTransferLine, ALineByteForByte) {
  Record e(EmployeeLayout());
  e.SetText(f::kName, "O\"BRIEN, PATRICK JAMES");
  e.SetText(f::kTimeClock, "      1015");
  e.SetText(f::kPayrollNumber, "   123");
  e.SetText(f::kSocialSecurity, "900-00-0101");
  e.SetText(f::kPayType, "H");
  e.SetSingle(f::kRate1, 12.5f);
  e.SetSingle(f::kRegular1, 32);
  e.SetSingle(f::kOvertime1, 2.5f);
  e.SetSingle(f::kOvertime3, 1);
  std::string too_wide;
  // The double quote in the name becomes a blank, since it would end the quoted field early, and
  // the name is cut to 18 characters. The numbers after the pay type are three rates, three
  // regular hours and three overtime hours.
  EXPECT_EQ(CsvTransferLine(e, 1, 5, 5, too_wide),
            "  1,  5,     5.00,  1015.00,   123.00,\"900-00-0101\",\"O BRIEN, PATRICK J\",\"H\","
            "  12.50,   0.00,   0.00,  32.00,   0.00,   0.00,   2.50,   0.00,   1.00\r\n");
  EXPECT_EQ(too_wide, "");
  Record bad = e;
  // A social security number starting with byte 1 goes out as 11 blanks, which keeps the field's
  // width.
  bad.SetText(f::kSocialSecurity, std::string(1, '\x01') + "00-00-0101");
  EXPECT_NE(CsvTransferLine(bad, 1, 5, 105, too_wide)->find(",   105.00,  1015.00,   123.00,\"           \","),
            std::string::npos);
}

// A value too wide for its mask would go out after "%" ("%1234567890.00,"),
// which the payroll package cannot read: the employee gets no line, and the
// note names the value.
TEST(CsvTransferLine, AValueTooWideForItsMaskLeavesTheEmployeeOut) {
  Record e(EmployeeLayout());
  e.SetText(f::kName, "SMITH");
  e.SetText(f::kPayType, "H");
  e.SetText(f::kPayrollNumber, "     7");
  // One value per case is too wide. "1E9" is short as text but is read as 1000000000, so the check
  // must be on the number. For -1000 the minus sign takes a place too: "-1000.00" needs eight
  // characters where the hours have seven.
  const struct {
    const char* what;
    std::function<void(Record&)> set;
    int j;
  } cases[] = {
      {"Time clock number", [](Record& r) { r.SetText(f::kTimeClock, "1234567890"); }, 4},
      {"Payroll number", [](Record& r) { r.SetText(f::kPayrollNumber, "1E9"); }, 4},
      {"Record number", [](Record&) {}, 1000},
      {"Pay rate 2", [](Record& r) { r.SetSingle(f::kRate2, 10000); }, 4},
      {"Over hours 3", [](Record& r) { r.SetSingle(f::kOvertime3, -1000); }, 4},
  };
  for (const auto& c : cases) {
    Record r = e;
    c.set(r);
    std::string too_wide;
    EXPECT_EQ(CsvTransferLine(r, c.j, 5, 5, too_wide), std::nullopt) << c.what;
    EXPECT_EQ(too_wide, c.what);
  }
  // rfind with position 0 can match only at the start, so the padding after the name is left open.
  EXPECT_EQ(CsvTransferNote("Time clock number", 12, e).rfind("Time clock number too large for :  12 SMITH ", 0), 0u);
}

TEST(CsvTransferLine, PayrollStoreNumber) {
  // An empty text or a zero falls back to the store's own number, and a trailing carriage return
  // is ignored.
  EXPECT_EQ(PayrollStoreNumber("", 5), 5);
  EXPECT_EQ(PayrollStoreNumber("0\r", 5), 5);
  EXPECT_EQ(PayrollStoreNumber("105\r", 5), 105);
}

}  // namespace
}  // namespace qx::qx0500
