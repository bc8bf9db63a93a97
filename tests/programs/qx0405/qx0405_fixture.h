// Posting-run scenarios on a program site: the inventory and recipe files
// built by code, the session in the context, and QX0405 run in-process on the
// headless console with a recording printer.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "frame/context.h"
#include "frame/frame.h"
#include "frame/run_program.h"
#include "frame/printing.h"
#include "screen/window.h"
#include "datafiles/layouts.h"
#include "datafiles/record.h"
#include "datafiles/record_file.h"
#include "platform/headless.h"
#include "programs/qx0405/qx0405.h"
#include "support/program_site.h"

namespace qx::qx0405 {

namespace f = inventory_f;

inline const std::string kMark(1, CHECK_MARK);

// A check-mark row from a pattern: 'x' marks, anything else does not.
inline std::string Marks(std::string_view pattern) {
  std::string out;
  for (char c : pattern) out += c == 'x' ? CHECK_MARK : ' ';
  return out;
}

struct Ingredient {
  int record;
  int thousandths;
};

class Qx0405Test : public testkit::ProgramSite {
 public:
  // An untouched item: no count entered, nothing to post.
  static Record Item(std::string_view description) {
    Record r(InventoryLayout());
    r.SetText(f::kDescription, description);
    r.SetText(f::kCountUnit, "EA");
    r.SetSingle(f::kServingToCount, 1);
    r.SetSingle(f::kEndingPost, NOT_ENTERED);
    return r;
  }

 protected:
  void SetUp() override {
    ProgramSite::SetUp();
    printer_ = &InstallRecordingPrinter();
    PinSystemDate(CivilDate{2026, 12, 24});
    ProgramContext& c = Ctx();
    c.PrinterCodes = "<A>[Z]";
    c.ReturnProgram = "QX0000";
    c.ViaRoute = "VIA02QX0405";
  }
  void TearDown() override {
    InstallPrinter(nullptr);
    PinSystemDate(std::nullopt);
    ProgramSite::TearDown();
  }

  void WriteInventory(const std::vector<Record>& items) {
    RecordFile file = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
    for (std::size_t i = 0; i < items.size(); ++i) file.Write(static_cast<int>(i + 1), items[i]);
  }
  Record ReadItem(int n) const {
    return RecordFile::OpenExistingReadOnly(DataFileName(InventoryLayout()), InventoryLayout()).Read(n);
  }
  void AddRecipe(int item, float yield, std::vector<Ingredient> ingredients) {
    RecordFile file = RecordFile::Open(DataFileName(RecipeLayout()), RecipeLayout());
    Record r(RecipeLayout());
    r.SetInt(recipe_f::kItem, item);
    r.SetSingle(recipe_f::kYield, yield);
    for (std::size_t j = 0; j < ingredients.size(); ++j) {
      r.SetInt(recipe_f::kIngredient1 + static_cast<int>(j), ingredients[j].record);
      r.SetInt(recipe_f::kQuantity1 + static_cast<int>(j), ingredients[j].thousandths);
    }
    file.Write(file.RecordCount() + 1, r);
  }

  // The session: six check-mark rows, today and the posting date.
  void Session(std::vector<std::string> rows, CivilDate today, CivilDate post,
               std::string restore = "N") {
    ProgramContext& c = Ctx();
    for (std::size_t r = 0; r < 6; ++r) c.PostingArgs[r] = r < rows.size() ? rows[r] : Marks("      ");
    c.PostingArgs[posting_arg::kToday] = " " + std::to_string(static_cast<long>(DayOf(today)));
    c.PostingArgs[posting_arg::kPostingDate] = " " + std::to_string(static_cast<long>(DayOf(post)));
    c.PostingArgs[posting_arg::kRestore] = restore;
    c.PostingInterval() = "D";
  }
  // A past date in the current week and period: transfers and waste to the
  // day, week and period, the count to the day only.
  void MidWeekSession(std::string restore = "N") {
    Session({Marks(" xx x "), Marks("      "), Marks(" x    "), Marks(" xx x "), Marks(" xx x "), Marks(" xx x ")},
            {2026, 12, 24}, {2026, 12, 22}, restore);
  }

  // Runs the program until it starts another; returns that program's name.
  // The keys are given when the program first waits, and the screen it
  // waits on is kept in seen_.
  std::string RunWith(std::vector<Key> keys = {}) {
    seen_.clear();
    bool fed = false;
    con_->on_empty = [this, keys, fed](HeadlessConsole& con) mutable {
      if (fed) return;
      fed = true;
      seen_ = con.Dump();
      for (Key k : keys) con.PushKey(k);
    };
    EXPECT_THROW(RunInFrame("QX0405", Main), HandOver);
    return launcher_->launches().empty() ? "" : launcher_->last().program;
  }
  // The menu's "Post to Inventory" (the item before the last).
  std::string Post(bool with_recipes) {
    if (with_recipes) return RunWith({keys::Down, keys::Down, keys::Enter});
    return RunWith({keys::Down, keys::Enter});
  }

  std::string seen_;
  std::string Printed() const { return printer_->Output(); }

  RecordingPrinter* printer_ = nullptr;
};

}  // namespace qx::qx0405
