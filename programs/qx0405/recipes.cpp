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

namespace {

// What the unit cost takes from an item besides its price: whether it has
// servings, and the average of its vendors' unit prices above 0 (if any).
struct CostRule {
  bool servings = false;
  bool averaged = false;
  float average = 0;
};

CostRule CostRuleOf(RecordView item) {
  CostRule rule;
  float p[f::kVendorSources] = {0, 0, 0};
  int m = 0;
  for (int v = 0; v < f::kVendorSources; ++v) {
    const float units = item.Single(f::kCountPerPurchase1 + v);
    if (units > 0) p[v] = item.Single(f::kVendorPrice1 + v) / units;
    if (p[v] > 0) ++m;
  }
  if (m > 0) {
    rule.averaged = true;
    rule.average = (p[0] + p[1] + p[2]) / static_cast<float>(m);
  }
  rule.servings = item.Single(f::kServingToCount) > 0;
  return rule;
}

float CostOf(const CostRule& rule, float price) {
  if (!(price > 0) && rule.averaged) price = rule.average;
  return rule.servings ? price : 0.0f;
}

}  // namespace

float UnitCost(RecordView item, int price_field) {
  return CostOf(CostRuleOf(item), item.Single(price_field));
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
  // A batch item's cost follows its price, the rest of its rule stays.
  std::vector<CostRule> made_rule(made.size());
  for (std::size_t i = 1; i < made.size(); ++i)
    if (made[i]) made_rule[i] = CostRuleOf(std::as_const(stock).at(static_cast<int>(i)));
  auto cost_of = [&](int ing) {
    const auto i = static_cast<std::size_t>(ing);
    if (made[i]) return CostOf(made_rule[i], std::as_const(stock).at(ing).Single(price_field));
    if (!known[i]) {
      unit_cost[i] = UnitCost(std::as_const(stock).at(ing), price_field);
      known[i] = 1;
    }
    return unit_cost[i];
  };
  // A recipe whose last cost cannot be stored keeps the price its item had
  // before the run, not the one an earlier pass left.
  std::vector<float> before(made.size(), 0.0f);
  for (std::size_t i = 1; i < made.size(); ++i)
    if (made[i]) before[i] = std::as_const(stock).at(static_cast<int>(i)).Single(price_field);
  std::vector<int> kept;
  for (int pass = 0; pass < kPasses; ++pass) {
    const bool last = pass == kPasses - 1;
    for (const Recipe& r : recipes) {
      if (!stock.Holds(r.item)) continue;
      float cost = 0;
      for (int j = 0; j < kIngredients; ++j)
        if (int ing = IngredientRecord(r, j, stock)) cost += cost_of(ing) * Quantity(r, j);
      const RecordRef item = stock.at(r.item);
      if (r.yield < kLeastYield)
        item.SetSingle(price_field, 0.0);
      else if (!SetFigure(item, price_field, cost / r.yield) && last) {
        item.SetSingle(price_field, before[static_cast<std::size_t>(r.item)]);
        kept.push_back(r.number);
      }
    }
  }
  return kept;
}

void PostBatches(Stock& stock, const std::vector<Recipe>& recipes, BatchReport& report,
                 const std::vector<int>& price_kept) {
  // The items whose batches were left unposted: a later recipe of the same
  // item finds their batches made still there and leaves them too.
  std::vector<char> held(static_cast<std::size_t>(stock.count()) + 1, 0);
  for (const Recipe& r : recipes) {
    if (!stock.Holds(r.item)) continue;
    const RecordView item = std::as_const(stock).at(r.item);
    const float made = item.Single(f::kBatchesMade);
    const float actual = item.Single(f::kBatchYield);
    const bool charged = made != 0 && actual != 0;
    const bool price_was_kept =
        std::find(price_kept.begin(), price_kept.end(), r.number) != price_kept.end();
    if (held[static_cast<std::size_t>(r.item)]) {
      if (price_was_kept) report.PriceKept(r.number, item.Slice(f::kDescription));
      continue;
    }
    // Every figure of the batch first: one that no single holds leaves the
    // batch unposted, nothing of it applied, its line saying so.
    const float credit = item.Single(f::kTransInPost) + made * r.yield;
    std::vector<std::pair<int, float>> charges;  // ingredient, its new transfers out
    bool storable = Storable(credit);
    for (int j = 0; charged && j < kIngredients; ++j) {
      const int ing = IngredientRecord(r, j, stock);
      if (!ing) continue;
      auto it = std::find_if(charges.begin(), charges.end(), [ing](const auto& c) { return c.first == ing; });
      if (it == charges.end())
        it = charges.insert(charges.end(), {ing, std::as_const(stock).at(ing).Single(f::kTransOutPost)});
      it->second += made * Quantity(r, j);
      storable = storable && Storable(it->second);
    }
    if (!storable) {
      held[static_cast<std::size_t>(r.item)] = 1;
      report.NotPosted(r.number, item.Slice(f::kDescription), made, r.yield, item.Slice(f::kCountUnit), actual);
      if (price_was_kept) report.PriceKept(r.number, item.Slice(f::kDescription));
      continue;
    }
    if (charged)
      report.Line(r.number, item.Slice(f::kDescription), made, r.yield,
                  item.Slice(f::kCountUnit), actual);
    if (price_was_kept) report.PriceKept(r.number, item.Slice(f::kDescription));
    const RecordRef batch = stock.at(r.item);
    batch.SetSingle(f::kTransInPost, credit);
    batch.SetSingle(f::kBatchesMade, 0.0);
    batch.SetSingle(f::kBatchYield, 0.0);
    const std::string_view desc = batch.Slice(f::kDescription);
    if (desc.find("(BAT)") == std::string_view::npos) batch.SetText(f::kDescription, "(BAT)" + std::string(desc));
    for (const auto& [ing, transfers_out] : charges) stock.at(ing).SetSingle(f::kTransOutPost, transfers_out);
  }
}

}  // namespace qx::qx0405
