// Reading projected order files.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "programs/qx0403/qx0403.h"

namespace qx::qx0403 {

// The non-blank lines of an order file, without their line ends; nothing
// when the file is not there.
std::optional<std::vector<std::string>> ReadOrderLines(const std::string& path);
// The order's lines into the invoice's line table and its vendor code from
// the file name; false with a message for a file that has gone or holds more
// lines than an invoice can.
bool LoadOrder(const std::string& path, Invoice& inv, std::string& message);

}  // namespace qx::qx0403
