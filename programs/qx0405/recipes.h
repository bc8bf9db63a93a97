// Batch recipes (QXDBRECP, read only): recalculating the batch items' costs
// and posting the batches made into the batch items and their ingredients.
#pragma once
#include <array>
#include <vector>

#include "datafiles/record_file.h"
#include "programs/qx0405/reports.h"
#include "programs/qx0405/stock.h"

namespace qx::qx0405 {

constexpr int kIngredients = 20;

struct Recipe {
  int number = 0;  // record number in the recipe file
  int item = 0;    // inventory record of the batch item
  float yield = 0; // count units of the item one batch yields
  std::array<int, kIngredients> ingredient{};  // inventory record numbers
  std::array<int, kIngredients> quantity{};    // thousandths of a count unit per batch
};

// Every whole record of the recipe file.
std::vector<Recipe> ReadRecipes(const RecordFile& file);

// The ingredient's record, or 0 when the entry names no ingredient of this
// stock (record outside the file, quantity below one thousandth).
int IngredientRecord(const Recipe& r, int j, const Stock& stock);

// The cost of one count unit of an ingredient by the price field, falling
// back to the average vendor price per count unit when the field is not
// above 0; 0 when the item has no serving units per count unit.
float UnitCost(RecordView item, int price_field);

// Five passes over the recipes, each setting the batch item's price field
// to the recipe's cost per count unit of yield (0 for a yield below 0.01),
// so that a batch item used in another recipe passes its cost on through up
// to five levels; a batch item among its own ingredients (directly or
// through other recipes) is costed the same way, from its price of the pass
// before. A recipe whose cost of the last pass is not finite or leaves the
// range of a single leaves its item the price it had before the run: the
// numbers of those recipes are returned, in file order.
std::vector<int> RecalculateRecipeCosts(Stock& stock, const std::vector<Recipe>& recipes,
                                        int price_field);

// Posts the batches made: the batch item gets the theoretical yield as
// transfers in and its batch fields cleared, the ingredients of recipes
// with batches made and an actual yield get their usage as transfers out;
// those recipes get a line of the batch report, and the recipes of
// `price_kept` (from RecalculateRecipeCosts) a line saying their batch item
// kept its price. A batch with a figure no single holds (the item's
// transfers in, an ingredient's transfers out) is not posted: its item and
// ingredients stay as they were, batches made and actual yield included,
// and its report line says "NOT POSTED".
void PostBatches(Stock& stock, const std::vector<Recipe>& recipes, BatchReport& report,
                 const std::vector<int>& price_kept = {});

}  // namespace qx::qx0405
