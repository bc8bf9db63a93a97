#include "programs/qx0405/recipes.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "datafiles/layouts.h"

namespace qx::qx0405 {
namespace f = inventory_f;

namespace {

constexpr int kPasses = 5;
constexpr float kLeastYield = 0.01f;
constexpr int kNoIngredientBelow = 1;

float Quantity(const Recipe& r, int j) { return static_cast<float>(r.quantity[j]) / 1000.0f; }

}  // namespace

std::vector<Recipe> ReadRecipes(const RecordFile& file) {
  std::vector<Recipe> out;
  out.reserve(static_cast<std::size_t>(file.RecordCount()));
  file.ForEachRecord([&out](int i, std::string_view bytes) {
    const Record rec(RecipeLayout(), std::string(bytes));
    Recipe r;
    r.number = i;
    r.item = rec.Int(recipe_f::kItem);
    r.yield = rec.Single(recipe_f::kYield);
    for (int j = 0; j < kIngredients; ++j) {
      r.ingredient[j] = rec.Int(recipe_f::kIngredient1 + j);
      r.quantity[j] = rec.Int(recipe_f::kQuantity1 + j);
    }
    out.push_back(r);
  });
  return out;
}

int IngredientRecord(const Recipe& r, int j, const Stock& stock) {
  const int ing = r.ingredient[j];
  if (!stock.Holds(ing) || r.quantity[j] < kNoIngredientBelow) return 0;
  return ing;
}

float UnitCost(const Record& item, int price_field) {
  float price = item.Single(price_field);
  if (!(price > 0)) {
    float p[f::kVendorSources] = {0, 0, 0};
    int m = 0;
    for (int v = 0; v < f::kVendorSources; ++v) {
      const float units = item.Single(f::kCountPerPurchase1 + v);
      if (units > 0) p[v] = item.Single(f::kVendorPrice1 + v) / units;
      if (p[v] > 0) ++m;
    }
    if (m > 0) price = (p[0] + p[1] + p[2]) / static_cast<float>(m);
  }
  return item.Single(f::kServingToCount) > 0 ? price : 0.0f;
}

std::vector<int> RecalculateRecipeCosts(Stock& stock, const std::vector<Recipe>& recipes,
                                        int price_field) {
  // Only the batch items' prices change while the costs are worked out: the
  // unit cost of any other ingredient is taken once, not once a pass.
  std::vector<char> made(static_cast<std::size_t>(stock.count()) + 1, 0);
  for (const Recipe& r : recipes)
    if (stock.Holds(r.item)) made[static_cast<std::size_t>(r.item)] = 1;
  std::vector<float> unit_cost(made.size(), 0.0f);
  std::vector<char> known(made.size(), 0);
  auto cost_of = [&](int ing) {
    const auto i = static_cast<std::size_t>(ing);
    if (made[i]) return UnitCost(std::as_const(stock).at(ing), price_field);
    if (!known[i]) {
      unit_cost[i] = UnitCost(std::as_const(stock).at(ing), price_field);
      known[i] = 1;
    }
    return unit_cost[i];
  };
  std::vector<int> kept;
  for (int pass = 0; pass < kPasses; ++pass) {
    const bool last = pass == kPasses - 1;
    for (const Recipe& r : recipes) {
      if (!stock.Holds(r.item)) continue;
      float cost = 0;
      for (int j = 0; j < kIngredients; ++j)
        if (int ing = IngredientRecord(r, j, stock)) cost += cost_of(ing) * Quantity(r, j);
      Record& item = stock.at(r.item);
      if (r.yield < kLeastYield)
        item.SetSingle(price_field, 0.0);
      else if (!SetFigure(item, price_field, cost / r.yield) && last)
        kept.push_back(r.number);
    }
  }
  return kept;
}

void PostBatches(Stock& stock, const std::vector<Recipe>& recipes, BatchReport& report,
                 const std::vector<int>& price_kept) {
  for (const Recipe& r : recipes) {
    if (!stock.Holds(r.item)) continue;
    Record& item = stock.at(r.item);
    const float made = item.Single(f::kBatchesMade);
    const float actual = item.Single(f::kBatchYield);
    const bool charged = made != 0 && actual != 0;
    if (charged)
      report.Line(r.number, item.Text(f::kDescription), made, r.yield,
                  item.Text(f::kCountUnit), actual);
    if (std::find(price_kept.begin(), price_kept.end(), r.number) != price_kept.end())
      report.PriceKept(r.number, item.Text(f::kDescription));
    SetFigure(item, f::kTransInPost, item.Single(f::kTransInPost) + made * r.yield);
    item.SetSingle(f::kBatchesMade, 0.0);
    item.SetSingle(f::kBatchYield, 0.0);
    const std::string desc = item.Text(f::kDescription);
    if (desc.find("(BAT)") == std::string::npos) item.SetText(f::kDescription, "(BAT)" + desc);
    if (!charged) continue;
    for (int j = 0; j < kIngredients; ++j)
      if (int ing = IngredientRecord(r, j, stock)) {
        Record& used = stock.at(ing);
        SetFigure(used, f::kTransOutPost, used.Single(f::kTransOutPost) + made * Quantity(r, j));
      }
  }
}

}  // namespace qx::qx0405
