// The help key in program scenarios: the suite's help file in the program
// directory and F2 as the help key, then key-script steps that press F2
// where the script stands, check that the help window shows the section
// titled so, and that Esc puts the screen back cell for cell (cursor and
// colours too) before the script goes on.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "frame/context.h"
#include "platform/console.h"
#include "platform/key.h"
#include "site/help_text.h"
#include "support/key_script.h"

namespace qx::testkit {

// The suite's help texts in Ctx().ProgramPath, F2 the help key.
inline void InstallSuiteHelp() {
  ASSERT_EQ(WriteDefaultHelp(Ctx().ProgramPath, true), "");
  Ctx().HelpKey = KeyText(keys::F2);
}

struct ScreenShot {
  std::array<Cell, Screen::kRows * Screen::kCols> cells;
  int row = 0, col = 0;
  std::uint8_t attr = 0;
  bool cursor = false;
  static ScreenShot Take() {
    const Screen& s = TheScreen();
    return {s.Cells(), s.Row(), s.Col(), s.CurrentAttr(), s.CursorShown()};
  }
  bool operator==(const ScreenShot&) const = default;
};

// The rows of the screen that differ from the shot, for a failure message.
inline std::string RowsDiffering(const ScreenShot& shot) {
  std::string rows;
  const auto& now = TheScreen().Cells();
  for (int r = 0; r < Screen::kRows; ++r)
    for (int c = 0; c < Screen::kCols; ++c)
      if (!(now[static_cast<std::size_t>(r * Screen::kCols + c)] == shot.cells[static_cast<std::size_t>(r * Screen::kCols + c)])) {
        rows += " " + std::to_string(r + 1);
        break;
      }
  return rows.empty() ? " none (cursor or colours)" : rows;
}

// Three steps: the screen as it stands, F2 (the help titled `title` on the
// window's top frame, holding `text`), Esc (the screen as it stood).
inline std::vector<KeyStep> HelpSteps(const std::string& title, const std::string& text = {}) {
  auto shot = std::make_shared<ScreenShot>();
  return {
      {{}, [shot] { *shot = ScreenShot::Take(); }},
      {{keys::F2}, [title, text] {
         EXPECT_NE(TheScreen().RowText(2).find(" " + title + " "), std::string::npos)
             << "help title " << title << " not on row 2: " << TheScreen().RowUtf8(2);
         if (!text.empty()) {
           bool found = false;
           for (int r = 3; r <= 21; ++r) found = found || TheScreen().RowText(r).find(text) != std::string::npos;
           EXPECT_TRUE(found) << "help " << title << " does not say: " << text;
         }
       }},
      {{keys::Esc}, [shot, title] {
         EXPECT_TRUE(ScreenShot::Take() == *shot)
             << "the screen did not come back after the help " << title << "; rows" << RowsDiffering(*shot);
       }},
  };
}

// One step of keys (and its check), for Steps.
inline std::vector<KeyStep> Do(std::vector<Key> keys, std::function<void()> check = nullptr) {
  return {KeyStep{std::move(keys), std::move(check)}};
}

// Steps joined into one script.
inline std::vector<KeyStep> Steps(std::initializer_list<std::vector<KeyStep>> parts) {
  std::vector<KeyStep> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace qx::testkit
