// Field entry of the invoice screens.
#include "frame/colours.h"
#include "platform/console.h"
#include "programs/qx0403/qx0403.h"

namespace qx::qx0403 {

InkeyResult LineField(int pos, int len) {
  InkeyOptions o;
  o.exit_keys = {keys::F3, keys::F4, keys::F5, keys::F8, keys::F9, keys::F10};
  // A user who types a quantity and presses F10 means the quantity.
  o.exit_keys_keep_text = true;
  return INKEY("", pos, len, o);
}

void ShowAt(int pos, const std::string& text) {
  UseNormalColours();
  TheScreen().PrintAt(PositionRow(pos), PositionCol(pos), text);
}


std::string InvoiceNumberText(const std::string& typed) {
  std::string t = typed.substr(0, 10);
  return std::string(10 - t.size(), '0') + t;
}

}  // namespace qx::qx0403
