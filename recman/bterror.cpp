// The record manager's error screen.
#include <fstream>

#include "frame/frame.h"
#include "datafiles/number_text.h"
#include "platform/console.h"
#include "recman/btcall.h"
#include "platform/text.h"

namespace qx::recman {

namespace {
// The runtime's STR$: a blank before a number that is not negative.
std::string StrText(int v) { return (v < 0 ? "" : " ") + std::to_string(v); }
}  // namespace

std::string BtErrorText(int status, const std::string& path) {
  for (const std::string& line : ReadTextLines(path).value_or(std::vector<std::string>{})) {
    const std::size_t comma = line.find(',');
    const int number = static_cast<int>(Val(line.substr(0, comma)));
    if (number == status) return comma == std::string::npos ? "" : line.substr(comma + 1);
    if (number == 99) return "Not Found";
  }
  return {};  // no line for it and no 99 line: nothing is read past the end
}

std::string BtErrorLine(int status, int code, const std::string& text) {
  return text + " Operation=" + StrText(code) + " Error=" + StrText(status);
}

void BTERROR(int status, int code) {
  Screen& s = TheScreen();
  s.Cls();
  s.PrintAt(10, 1, CentreText(BtErrorLine(status, code, BtErrorText(status))));
  s.PrintAt(12, 30, "Press any key");
  TheConsole().ReadKey(true);
  BTCLOSEALL();
  StartProgram("QX0000");
}

}  // namespace qx::recman
