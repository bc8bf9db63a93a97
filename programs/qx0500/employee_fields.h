// Field numbers of the payroll file as this program uses them (the data
// dictionary's numbers of QXDPAY).
#pragma once

namespace qx::qx0500::pay_f {

constexpr int kName = 1, kTimeClock = 2, kPayrollNumber = 3, kSocialSecurity = 4, kPayType = 5;
constexpr int kRate1 = 6, kRate2 = 7, kRate3 = 8;
constexpr int kRegular1 = 9, kRegular2 = 10, kRegular3 = 11;
constexpr int kOvertime1 = 12, kOvertime2 = 13, kOvertime3 = 14;
constexpr int kFixed1 = 15, kFixed2 = 16, kMiscDescription = 17, kAccount = 18, kDeduction = 19;
constexpr int kFedCode = 20, kFedAmount = 21, kTips = 22, kBonus = 23, kMeals = 24;
constexpr int kGrossSales = 25, kMiscTotal1 = 26, kMiscTotal2 = 27, kMiscTotal3 = 28,
              kMiscTotal4 = 29, kFlags = 30;
// The fields this program keeps (bytes 0-159); the rest of a record is
// written back as it was read.
constexpr int kLastField = 30;
constexpr int kKeptBytes = 160;

}  // namespace qx::qx0500::pay_f
