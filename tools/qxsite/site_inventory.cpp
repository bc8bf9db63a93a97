// The demo store's stock: some eighty items over ten categories and eight
// vendors, seven batch items made from recipes (two of them from other batch
// items), and two projected orders.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "datafiles/layouts.h"
#include "datafiles/record_file.h"
#include "tools/qxsite/site_data.h"

namespace qx {

namespace {

// One vendor's offer for an item. A count of zero in the last member means there is no usable
// source: UnitCost divides by it only when it is above zero.
struct Source {
  const char* vendor;  // "" for none
  const char* stock;
  double price;        // per purchase unit
  const char* pu;      // purchase unit
  double cu_per_pu;    // count units in one purchase unit
};

// One row of the stock list. The row's position decides its record number, and a row holds only
// base figures: ItemRecordOf scales the stock for the store and derives the weekly and period
// figures from it.
struct Item {
  const char* description;
  char category;
  // The first source is the one that counts: UnitCost takes the item's cost from it, and
  // OrderLineText prints its stock number, unit and price. The second is only stored in the
  // record.
  Source first, second;
  const char* cu;     // count unit
  const char* interval;
  // Multiplied by the store's stock_scale and rounded to a whole number before it is stored; the
  // minimum below is stored unscaled.
  double on_hand;     // count units
  double minimum;
};

// Stands for a missing source. SetSource leaves the slot alone when it meets it, and as a first
// source it makes UnitCost fall back to its fixed cost.
constexpr Source kNone{"", "", 0, "", 0};

// Category letter -> storage place (the first three user flags, which order
// the posting list the way the manager walks the store).
const char* StoragePlace(char category) {
  // The places must stay three characters long to fill just the first three flags. A category
  // without a case of its own, such as 'C', ends up in CH1.
  switch (category) {
    case 'M': return "WI1";
    case 'P': return "WI2";
    case 'D': return "WI3";
    case 'K': return "WI4";
    case 'F': return "FR1";
    case 'B': return "DR1";
    case 'G': return "DR2";
    case 'V': return "BV1";
    case 'S': return "PA1";
    default: return "CH1";
  }
}

// Row i becomes record i + 1 of QXDINVT, so a row inserted in the middle renumbers all that
// follow. Recipes and orders name items by description and look the number up when the site is
// written, so they follow such a change. Descriptions must be unique, because the lookup stops at
// the first match.
const Item kItems[] = {
    {"GROUND BEEF 80/20", 'M', {"MEA", "10112", 52.80, "CS", 10}, {"SYS", "448210", 54.10, "CS", 10}, "LB", "D", 42, 20},
    {"BEEF PATTY 4OZ", 'M', {"SYS", "221340", 38.95, "CS", 40}, kNone, "EA", "D", 160, 80},
    {"CHICKEN BREAST", 'M', {"MEA", "10230", 46.50, "CS", 10}, {"SYS", "221410", 47.20, "CS", 10}, "LB", "D", 35, 20},
    {"CHICKEN WINGS", 'M', {"MEA", "10245", 61.20, "CS", 20}, kNone, "LB", "D", 48, 20},
    {"BACON SLICED", 'M', {"SYS", "302118", 44.75, "CS", 15}, kNone, "LB", "D", 22, 10},
    {"HAM SLICED", 'M', {"MEA", "10310", 29.90, "CS", 6}, kNone, "LB", "W", 12, 6},
    {"TURKEY BREAST", 'M', {"MEA", "10320", 33.60, "CS", 8}, kNone, "LB", "W", 16, 8},
    {"PORK RIBS", 'M', {"MEA", "10400", 72.00, "CS", 24}, kNone, "LB", "D", 30, 24},
    {"SAUSAGE LINKS", 'M', {"SYS", "302540", 27.40, "CS", 10}, kNone, "LB", "W", 14, 10},
    {"STEAK RIBEYE 12OZ", 'M', {"MEA", "10510", 96.00, "CS", 16}, kNone, "EA", "D", 24, 16},
    {"LETTUCE ICEBERG", 'P', {"PRO", "2001", 24.50, "CS", 24}, kNone, "HD", "D", 30, 24},
    {"TOMATOES 5X6", 'P', {"PRO", "2010", 28.75, "CS", 25}, kNone, "LB", "D", 40, 25},
    {"ONIONS YELLOW", 'P', {"PRO", "2020", 18.40, "BG", 50}, {"SYS", "150020", 19.10, "BG", 50}, "LB", "W", 60, 50},
    {"POTATOES IDAHO", 'P', {"PRO", "2030", 21.90, "CS", 50}, kNone, "LB", "W", 90, 50},
    {"CARROTS", 'P', {"PRO", "2040", 16.20, "BG", 25}, kNone, "LB", "W", 20, 10},
    {"CELERY", 'P', {"PRO", "2050", 22.80, "CS", 30}, kNone, "EA", "W", 18, 10},
    {"PEPPERS GREEN", 'P', {"PRO", "2060", 26.40, "CS", 25}, kNone, "LB", "D", 15, 10},
    {"MUSHROOMS", 'P', {"PRO", "2070", 19.50, "CS", 10}, kNone, "LB", "D", 8, 5},
    {"LEMONS", 'P', {"PRO", "2080", 31.00, "CS", 115}, kNone, "EA", "W", 90, 60},
    {"CABBAGE", 'P', {"PRO", "2090", 14.60, "CS", 50}, kNone, "LB", "W", 35, 25},
    {"JALAPENOS", 'P', {"PRO", "2095", 17.80, "CS", 10}, kNone, "LB", "W", 6, 4},
    {"CILANTRO", 'P', {"PRO", "2097", 12.90, "CS", 30}, kNone, "BU", "D", 14, 10},
    {"MILK 2% GALLON", 'D', {"DAI", "301", 3.10, "GL", 1}, kNone, "GL", "D", 12, 8},
    {"CHEESE AMERICAN", 'D', {"DAI", "310", 42.60, "CS", 20}, {"SYS", "520310", 43.90, "CS", 20}, "LB", "D", 28, 20},
    {"CHEESE CHEDDAR", 'D', {"DAI", "312", 48.30, "CS", 20}, kNone, "LB", "W", 18, 10},
    {"CHEESE MOZZARELLA", 'D', {"DAI", "314", 45.10, "CS", 20}, kNone, "LB", "W", 24, 20},
    {"BUTTER SOLIDS", 'D', {"DAI", "320", 58.80, "CS", 36}, kNone, "LB", "W", 30, 18},
    {"SOUR CREAM", 'D', {"DAI", "330", 19.70, "CS", 10}, kNone, "LB", "W", 9, 5},
    {"EGGS LARGE", 'D', {"DAI", "340", 34.50, "CS", 15}, kNone, "DZ", "D", 20, 15},
    {"CREAM HEAVY", 'D', {"DAI", "350", 24.00, "CS", 12}, kNone, "QT", "W", 10, 6},
    {"ICE CREAM VANILLA", 'D', {"DAI", "360", 21.50, "CS", 3}, kNone, "GL", "W", 7, 3},
    {"BUNS HAMBURGER", 'B', {"BAK", "501", 14.40, "CS", 96}, kNone, "EA", "D", 240, 192},
    {"BREAD WHITE", 'B', {"BAK", "510", 18.00, "CS", 12}, kNone, "LF", "D", 14, 12},
    {"BREAD WHEAT", 'B', {"BAK", "511", 19.20, "CS", 12}, kNone, "LF", "D", 10, 6},
    {"HOAGIE ROLLS", 'B', {"BAK", "520", 16.80, "CS", 48}, kNone, "EA", "D", 60, 48},
    {"TORTILLAS FLOUR", 'B', {"SYS", "610022", 22.40, "CS", 144}, kNone, "EA", "W", 200, 144},
    {"FLOUR ALL PURPOSE", 'G', {"SYS", "100210", 15.60, "BG", 50}, kNone, "LB", "P", 75, 50},
    {"SUGAR GRANULATED", 'G', {"SYS", "100220", 28.90, "BG", 50}, kNone, "LB", "P", 40, 25},
    {"SALT", 'G', {"SYS", "100230", 9.80, "CS", 24}, kNone, "LB", "P", 30, 12},
    {"RICE LONG GRAIN", 'G', {"SYS", "100240", 24.70, "BG", 50}, {"USF", "72240", 23.90, "BG", 50}, "LB", "W", 45, 25},
    {"OIL FRYER", 'G', {"SYS", "100300", 31.50, "CS", 35}, {"USF", "72300", 30.80, "CS", 35}, "LB", "W", 70, 35},
    {"KETCHUP", 'G', {"SYS", "100410", 26.10, "CS", 6}, kNone, "CN", "W", 9, 6},
    {"MUSTARD", 'G', {"SYS", "100420", 18.30, "CS", 4}, kNone, "GL", "P", 5, 2},
    {"MAYONNAISE", 'G', {"SYS", "100430", 32.40, "CS", 4}, kNone, "GL", "W", 6, 4},
    {"PICKLES DILL", 'G', {"SYS", "100440", 21.60, "CS", 4}, kNone, "GL", "W", 5, 2},
    {"BEANS PINTO", 'G', {"SYS", "100450", 27.20, "CS", 6}, kNone, "CN", "W", 8, 6},
    {"TOMATO SAUCE", 'G', {"SYS", "100460", 23.90, "CS", 6}, kNone, "CN", "W", 10, 6},
    {"CHILI POWDER", 'G', {"USF", "72010", 11.40, "CS", 6}, kNone, "LB", "P", 4, 2},
    {"SPICE BLACK PEPPER", 'G', {"USF", "72020", 16.80, "CS", 6}, kNone, "LB", "P", 3, 2},
    {"BBQ SAUCE", 'G', {"USF", "72030", 29.40, "CS", 4}, kNone, "GL", "W", 6, 4},
    {"SALAD DRESSING RNC", 'G', {"USF", "72040", 34.10, "CS", 4}, kNone, "GL", "W", 5, 4},
    {"COFFEE GROUND", 'G', {"USF", "72100", 56.00, "CS", 42}, kNone, "PK", "W", 30, 21},
    {"TEA BAGS ICED", 'G', {"USF", "72110", 22.50, "CS", 96}, kNone, "EA", "P", 60, 48},
    {"FRENCH FRIES", 'F', {"USF", "80110", 28.60, "CS", 30}, {"SYS", "801100", 29.40, "CS", 30}, "LB", "D", 120, 90},
    {"ONION RINGS", 'F', {"USF", "80120", 34.20, "CS", 16}, kNone, "LB", "W", 24, 16},
    {"CHICKEN TENDERS", 'F', {"USF", "80130", 52.40, "CS", 20}, kNone, "LB", "D", 40, 20},
    {"FISH FILLETS", 'F', {"USF", "80140", 61.80, "CS", 10}, kNone, "LB", "W", 15, 10},
    {"VEGETABLES MIXED", 'F', {"USF", "80150", 24.30, "CS", 24}, kNone, "LB", "W", 30, 24},
    {"PIE APPLE", 'F', {"USF", "80160", 38.40, "CS", 6}, kNone, "EA", "W", 8, 6},
    {"PEPSI SYRUP 5GAL", 'V', {"PEP", "9001", 62.50, "BX", 1}, kNone, "BX", "W", 4, 2},
    {"DIET PEPSI SYRUP", 'V', {"PEP", "9002", 62.50, "BX", 1}, kNone, "BX", "W", 3, 2},
    {"MTN DEW SYRUP", 'V', {"PEP", "9003", 64.00, "BX", 1}, kNone, "BX", "W", 2, 1},
    {"CO2 TANK", 'V', {"PEP", "9010", 24.00, "EA", 1}, kNone, "EA", "P", 2, 1},
    {"ORANGE JUICE", 'V', {"SYS", "400110", 27.60, "CS", 8}, kNone, "QT", "W", 12, 8},
    {"CUPS 16OZ", 'S', {"SYS", "500110", 48.20, "CS", 1000}, kNone, "EA", "P", 1500, 1000},
    {"LIDS 16OZ", 'S', {"SYS", "500120", 31.70, "CS", 1000}, kNone, "EA", "P", 1400, 1000},
    {"STRAWS WRAPPED", 'S', {"SYS", "500130", 19.80, "CS", 2000}, kNone, "EA", "P", 2500, 2000},
    {"NAPKINS", 'S', {"SYS", "500140", 26.40, "CS", 6000}, kNone, "EA", "P", 8000, 6000},
    {"FOAM CLAMSHELLS", 'S', {"SYS", "500150", 36.90, "CS", 200}, kNone, "EA", "P", 300, 200},
    {"FOIL WRAP", 'S', {"SYS", "500160", 41.20, "CS", 1}, kNone, "RL", "P", 2, 1},
    {"GLOVES VINYL", 'S', {"SYS", "500170", 22.60, "CS", 1000}, kNone, "EA", "P", 1200, 1000},
    {"DISH DETERGENT", 'C', {"ECO", "7001", 88.00, "CS", 2}, kNone, "EA", "P", 3, 2},
    {"SANITIZER", 'C', {"ECO", "7002", 64.50, "CS", 4}, kNone, "EA", "P", 5, 4},
    {"DEGREASER", 'C', {"ECO", "7003", 52.00, "CS", 4}, kNone, "EA", "P", 3, 2},
    {"CHILI (BAT)", 'K', kNone, kNone, "GL", "D", 3, 2},
    {"COLESLAW (BAT)", 'K', kNone, kNone, "LB", "D", 8, 5},
    {"SALSA (BAT)", 'K', kNone, kNone, "QT", "D", 6, 4},
    {"PIZZA DOUGH (BAT)", 'K', kNone, kNone, "EA", "D", 20, 15},
    {"SOUP VEG (BAT)", 'K', kNone, kNone, "GL", "D", 2, 2},
    // Made from other batch items: their costs pass on through two levels.
    {"PIZZA CHEESE (BAT)", 'K', kNone, kNone, "EA", "D", 10, 6},
    {"CHILI FRIES (BAT)", 'K', kNone, kNone, "LB", "D", 12, 8},
};

// Kept as an int so that the search in ItemRecord can count with the same type as the record
// numbers it returns.
constexpr int kItemCount = static_cast<int>(sizeof kItems / sizeof kItems[0]);

// The record number of an item by its description.
int ItemRecord(std::string_view description) {
  // Compares the whole text, so a name in kRecipes or kOrders must match its row in kItems
  // character for character, including the "(BAT)" ending.
  for (int i = 0; i < kItemCount; ++i)
    if (description == kItems[i].description) return i + 1;
  // No item has this number, since records count from 1. WriteInventory subtracts 1 from the
  // result to index the item list, so each name in kOrders has to exist in kItems.
  return 0;
}

// Rounds to two decimals, halves away from zero: 38.95 / 40 = 0.97375 becomes 0.97.
double Cents(double v) { return std::round(v * 100) / 100; }

// One line of a recipe; a null item marks the end of the list.
struct Ingredient {
  const char* item;
  double quantity;  // count units per batch
};
// A batch item with what goes into it. The item and its ingredients are all looked up in kItems,
// so an ingredient may itself be a batch item.
struct Recipe {
  const char* item;
  // Stored as it stands, unlike the ingredient quantities, which are stored in thousandths.
  double yield;
  // Slots not filled by the initializer have a null item, which ends the loop in WriteInventory. A
  // recipe may also use all six, as the vegetable soup does; then the array's end stops the loop.
  Ingredient ingredients[6];
};

// The order here gives the record numbers in QXDBRECP, from 1 up. They are independent of the item
// numbers, which are stored inside each record.
const Recipe kRecipes[] = {
    {"CHILI (BAT)", 4, {{"GROUND BEEF 80/20", 5}, {"BEANS PINTO", 1}, {"TOMATO SAUCE", 1}, {"ONIONS YELLOW", 2}, {"CHILI POWDER", 0.25}}},
    {"COLESLAW (BAT)", 10, {{"CABBAGE", 8}, {"CARROTS", 1}, {"MAYONNAISE", 0.5}, {"SUGAR GRANULATED", 0.25}}},
    {"SALSA (BAT)", 8, {{"TOMATOES 5X6", 6}, {"ONIONS YELLOW", 1}, {"JALAPENOS", 0.5}, {"CILANTRO", 1}, {"SALT", 0.05}}},
    {"PIZZA DOUGH (BAT)", 30, {{"FLOUR ALL PURPOSE", 10}, {"SALT", 0.2}, {"SUGAR GRANULATED", 0.3}, {"OIL FRYER", 0.5}}},
    {"SOUP VEG (BAT)", 3, {{"VEGETABLES MIXED", 4}, {"CARROTS", 1}, {"CELERY", 2}, {"ONIONS YELLOW", 1}, {"POTATOES IDAHO", 2}, {"TOMATO SAUCE", 1}}},
    {"PIZZA CHEESE (BAT)", 10, {{"PIZZA DOUGH (BAT)", 10}, {"SALSA (BAT)", 2}, {"CHEESE MOZZARELLA", 5}}},
    {"CHILI FRIES (BAT)", 20, {{"CHILI (BAT)", 1}, {"FRENCH FRIES", 15}, {"CHEESE CHEDDAR", 2}}},
};

// One line of an order, with a null item after the last one, as in the recipes.
struct OrderLine {
  const char* item;
  int quantity;  // purchase units
};
// A projected order. The marker and vendor code start its file name, and the lines make up its
// text.
struct Order {
  char marker;
  const char* vendor;
  OrderLine lines[5];
};

// The order of the rows sets the dates: the last is made the day before today, the one above it
// two days before. Each item's first source should be the order's own vendor, because the printed
// stock number and price are taken from there.
const Order kOrders[] = {
    {'P', "SYS", {{"BEEF PATTY 4OZ", 4}, {"BACON SLICED", 2}, {"KETCHUP", 3}, {"CUPS 16OZ", 1}, {"NAPKINS", 2}}},
    {'P', "PRO", {{"LETTUCE ICEBERG", 2}, {"TOMATOES 5X6", 3}, {"POTATOES IDAHO", 2}, {"LEMONS", 1}}},
};

// The cost of one count unit of an item.
double UnitCost(const Item& it) {
  // A case at 52.80 holding 10 pounds gives 5.28 a pound. The test also keeps items without a
  // source from dividing by zero.
  if (it.first.cu_per_pu > 0) return it.first.price / it.first.cu_per_pu;
  return 2.50;  // batch items: about what their recipes cost
}

using namespace inventory_f;

// Vendor source `slot` (0-2) of an item.
void SetSource(Record& r, int slot, const Source& s) {
  // With no vendor, the slot's fields stay as the new record has them.
  if (!*s.vendor) return;
  // The fields of each kind lie next to each other for the successive slots, so adding the slot to
  // the first field number reaches the right one: slot 1 writes the second vendor's code.
  r.SetText(kVendorCode1 + slot, s.vendor);
  r.SetText(kVendorStock1 + slot, s.stock);
  r.SetSingle(kVendorPrice1 + slot, s.price);
  r.SetText(kPurchaseUnit1 + slot, s.pu);
  r.SetSingle(kCountPerPurchase1 + slot, s.cu_per_pu);
}

// Builds an item's whole record in memory. The quantity on order is left for WriteInventory to
// add, so the record must not be written to the file before the orders are done.
Record ItemRecordOf(const Item& it, double scale) {
  Record r(InventoryLayout());
  r.SetText(kDescription, it.description);
  SetSource(r, 0, it.first);
  SetSource(r, 1, it.second);
  r.SetText(kCountUnit, it.cu);
  r.SetText(kServingUnit, it.cu);
  // Serving unit and count unit are the same text, so the conversion between them has to be 1.
  r.SetSingle(kServingToCount, 1);
  r.SetSingle(kMinimum, it.minimum);
  r.SetText(kInterval, it.interval);
  r.SetText(kCategory, std::string(1, it.category));
  r.SetText(kFlags, StoragePlace(it.category));
  // The later figures start from this rounded value, not from the table's. A table figure of 42 at
  // a scale of 0.9 gives 37.8, stored as 38.
  const double on_hand = std::round(it.on_hand * scale);
  const double cost = Cents(UnitCost(it));
  // Beginning figures of the segments; the previous week and period also
  // carry what was received and used in them.
  r.SetSingle(kCurDay + kBeginning, on_hand);
  // The factor is the same as for the previous week's ending figure, so one week begins with what
  // the last one ended with. The period's 1.5 matches the previous period's ending in the same
  // way.
  r.SetSingle(kCurWeek + kBeginning, std::round(on_hand * 1.2));
  r.SetSingle(kCurPeriod + kBeginning, std::round(on_hand * 1.5));
  // The factors balance: beginning 1.4 plus received 1.9 less ending 1.2 is usage 2.1. Change one
  // and another must follow. Each figure is rounded on its own, so the stored numbers can miss by
  // one: for 42 on hand they are 59, 80, 50 and 88, while 59 + 80 - 50 is 89.
  r.SetSingle(kPrevWeek + kBeginning, std::round(on_hand * 1.4));
  r.SetSingle(kPrevWeek + kEnding, std::round(on_hand * 1.2));
  r.SetSingle(kPrevWeek + kUsage, std::round(on_hand * 2.1));
  r.SetSingle(kPrevWeek + kReceived, std::round(on_hand * 1.9));
  // Balanced like the week: 1.6 + 8.2 - 1.5 = 8.3, again apart from the separate rounding.
  r.SetSingle(kPrevPeriod + kBeginning, std::round(on_hand * 1.6));
  r.SetSingle(kPrevPeriod + kEnding, std::round(on_hand * 1.5));
  r.SetSingle(kPrevPeriod + kUsage, std::round(on_hand * 8.3));
  r.SetSingle(kPrevPeriod + kReceived, std::round(on_hand * 8.2));
  // Each segment constant is a base field number to which the figure's offset is added. All five
  // segments get the same cost, so the demo shows no price change between them.
  for (int segment : {kCurDay, kCurWeek, kCurPeriod, kPrevWeek, kPrevPeriod})
    r.SetSingle(segment + kAveragePrice, cost);
  // Marks the ending count as not yet keyed in; a plain zero could be taken for a real count of
  // nothing.
  r.SetSingle(kEndingPost, NOT_ENTERED);
  return r;
}

// Formats one order line in fixed columns. Widths with precisions both pad and cut the texts, so a
// long description can't push the numbers to the right. Four cases of item 2 give stock number
// 221340, the description padded to 18, CS, then 38.95, 4 and 2 right-aligned.
std::string OrderLineText(const Item& it, int record, int quantity) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "%-6.6s %-18.18s %-2.2s %7.2f %4d %3d", it.first.stock,
                it.description, it.first.pu, it.first.price, quantity, record);
  return buf;
}

}  // namespace

// Works in three steps whose order matters: build all item records in memory, write the order
// files while adding their quantities to those records, then write the items. Writing the items
// first would leave the on-order quantities out of QXDINVT. The file names are appended directly
// to data_path, so it must end with a separator.
void WriteInventory(const std::string& data_path, const SiteStore& store, const CivilDate& today) {
  const std::string ext = "." + store.number;
  std::vector<Record> items;
  for (const Item& it : kItems) items.push_back(ItemRecordOf(it, store.stock_scale));

  // Projected orders: "P" + vendor + month + day, extension "p" + the last
  // two characters of the store number; their quantities are on order.
  const std::string suffix = ".p" + store.number.substr(store.number.size() >= 2 ? store.number.size() - 2 : 0);
  // Starts at the number of orders and drops by one after each, so two orders fall two days and
  // one day before today.
  int days_before = static_cast<int>(std::size(kOrders));
  for (const Order& o : kOrders) {
    // Subtracting on the day number rather than on the day of the month carries correctly over the
    // start of a month or year.
    const CivilDate made = DateOfDay(DayOf(today) - days_before--);
    char base[16];
    // Eight characters for a three-letter vendor. With today as March 10 and store 001, the first
    // order becomes PSYS0308.p01.
    std::snprintf(base, sizeof base, "%c%s%02d%02d", o.marker, o.vendor, made.month, made.day);
    // Binary mode keeps the CR LF written below as it is; text mode on Windows would turn it into
    // CR CR LF.
    std::ofstream out(data_path + base + suffix, std::ios::binary | std::ios::trunc);
    for (const OrderLine& l : o.lines) {
      if (!l.item) break;
      const int rec = ItemRecord(l.item);
      out << OrderLineText(kItems[rec - 1], rec, l.quantity) << "\r\n";
      // A reference, not a copy: the change below has to reach the record that is written to
      // QXDINVT later.
      Record& r = items[static_cast<std::size_t>(rec - 1)];
      // Adds to what is there, so an item named in several orders would carry the sum. The unit is
      // the purchase unit, as in the order, not the count unit.
      r.SetSingle(kOnOrder, r.Single(kOnOrder) + l.quantity);
    }
  }

  const std::string inv_path = data_path + "QXDINVT" + ext;
  RecordFile inv = FreshRecordFile(inv_path, InventoryLayout());
  // The same shift by one as in ItemRecord, so the numbers stored in recipes and printed in orders
  // point at these records.
  for (std::size_t i = 0; i < items.size(); ++i) inv.Write(static_cast<int>(i + 1), items[i]);
  inv.Close();

  const std::string recipe_path = data_path + "QXDBRECP" + ext;
  RecordFile recipes = FreshRecordFile(recipe_path, RecipeLayout());
  int n = 0;
  for (const Recipe& rc : kRecipes) {
    Record r(RecipeLayout());
    int j = 0;
    for (const Ingredient& ing : rc.ingredients) {
      if (!ing.item) break;
      // Item numbers and quantities are two parallel runs of fields; the same j must be used for
      // both.
      r.SetInt(recipe_f::kIngredient1 + j, ItemRecord(ing.item));
      // The quantity is kept as a whole number of thousandths: 0.25 becomes 250 and 0.05 becomes
      // 50. Rounding first keeps a product just below a whole number from losing one.
      r.SetInt(recipe_f::kQuantity1 + j, std::round(ing.quantity * 1000));
      ++j;
    }
    r.SetInt(recipe_f::kItem, ItemRecord(rc.item));
    r.SetSingle(recipe_f::kYield, rc.yield);
    recipes.Write(++n, r);
  }
  recipes.Close();
}

}  // namespace qx
