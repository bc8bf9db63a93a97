// Steps the scenarios of this folder take the same way at a real terminal.
// Each asserts what it waits for; call it under ASSERT_NO_FATAL_FAILURE.
#pragma once
#include <gtest/gtest.h>

#include "calendar/calendar.h"
#include "support/date_keys.h"
#include "support/tmux.h"

namespace qx::testkit {

// From the main menu: "4", the posting date `day` and the check marks taken
// as offered, to the posting screen INVPST2.
inline void OpenPostingScreen(Tmux& t, CivilDate day) {
  t.Type("4");
  ASSERT_TRUE(t.WaitFor("Enter posting date desired")) << t.Capture();
  t.Type(DateKeys(day));
  ASSERT_TRUE(t.WaitFor("Check marks")) << t.Capture();
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Template [INVPST2]")) << t.Capture();
}

// On the posting screen: 200 counted on the first item, F1, and the run's
// "Go to Batch posting screen".
inline void CountAndGoToBatches(Tmux& t) {
  t.Type("200");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("200.00")) << t.Capture();
  t.SendKeys({"F1"});
  ASSERT_TRUE(t.WaitFor("Go to Batch posting screen")) << t.Capture();
  t.SendKeys({"Down", "Enter"});
}

// On the batch posting screen: two chili batches made, 7.5 gallons counted,
// F1 and the run's last choice, back to the main menu after `menu_ms`.
inline void PostTwoChiliBatches(Tmux& t, int menu_ms) {
  ASSERT_TRUE(t.WaitFor("  75  CHILI (BAT)")) << t.Capture();
  t.Type("2");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("2.00")) << t.Capture();
  t.SendKeys({"Up", "Tab"});
  t.Type("7.5");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("7.50")) << t.Capture();
  t.SendKeys({"F1"});
  ASSERT_TRUE(t.WaitFor("Go back to Batch posting screen")) << t.Capture();
  t.SendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(t.WaitFor("Back-office main menu", menu_ms)) << t.Capture();
}

// At QX0403's first screen: a new invoice from SYSCO dated today, number
// 4711, NET 30, two cases of beef patties and 1.50 sales tax, balanced with
// F3.
inline void TypeSyscoInvoice(Tmux& t) {
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Vendor Code....")) << t.Capture();
  t.Type("SYS");  // three characters end the field
  ASSERT_TRUE(t.WaitFor("SYSCO FOOD SERVICES")) << t.Capture();
  t.SendKeys({"Enter", "Enter", "Enter"});  // today's date
  t.Type("4711");
  t.SendKeys({"Enter"});
  t.Type("NET 30");
  t.SendKeys({"Enter", "Enter", "Enter", "Enter"});  // due the same day
  t.Type("0");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("F4.post")) << t.Capture();
  t.Type("221340");  // BEEF PATTY 4OZ, 38.95 a case of 40
  ASSERT_TRUE(t.WaitFor("BEEF PATTY 4OZ")) << t.Capture();
  t.Type("2");
  t.SendKeys({"Enter", "Enter"});
  t.Type("TAX");
  t.SendKeys({"Enter"});
  t.Type("1.50");
  t.SendKeys({"Enter"});
  ASSERT_TRUE(t.WaitFor("      79.40")) << t.Capture();
  t.SendKeys({"F3"});
  ASSERT_TRUE(t.WaitFor("Invoice Amt.... $      79.40")) << t.Capture();
}

}  // namespace qx::testkit
