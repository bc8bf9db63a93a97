/*
 * Keeps the transfer's deduction amounts inside the employee record itself, behind a two-character
 * tag. Writing sets the tag, reading decodes the amounts only if it is there, and clearing blanks
 * both.
 */
#include "programs/qx0500/transfer_marks.h"

#include <cstring>

#include "datafiles/mbf.h"

namespace qx::qx0500 {
namespace {

constexpr std::size_t kTag = 238, kBar = 240, kWai = 244, kBarLeft = 248, kWaiLeft = 252, kEnd = 256;
constexpr char kTagText[] = "TD";

// Does not check the offset; callers first make sure the record reaches kEnd.
double SingleAt(const Record& r, std::size_t at) {
  return DecodeMbfSingle(reinterpret_cast<const std::uint8_t*>(r.bytes().data() + at));
}

void PutSingle(Record& r, std::size_t at, double v) {
  const MbfSingle b = EncodeMbfSingle(v);
  std::memcpy(&r.bytes()[at], b.data(), b.size());
}

}  // namespace

TransferMarks ReadTransferMarks(const Record& r) {
  if (r.bytes().size() < kEnd || r.bytes().compare(kTag, 2, kTagText) != 0) return {};
  return {true, SingleAt(r, kBar), SingleAt(r, kWai), SingleAt(r, kBarLeft), SingleAt(r, kWaiLeft)};
}

void WriteTransferMarks(Record& r, const TransferMarks& marks) {
  if (r.bytes().size() < kEnd) return;
  std::memcpy(&r.bytes()[kTag], kTagText, 2);
  PutSingle(r, kBar, marks.bar);
  PutSingle(r, kWai, marks.wai);
  PutSingle(r, kBarLeft, marks.bar_left);
  PutSingle(r, kWaiLeft, marks.wai_left);
}

// Blanking the tag makes the next read return the defaults, with set false and zero amounts.
void ClearTransferMarks(Record& r) {
  if (r.bytes().size() < kEnd) return;
  std::memset(&r.bytes()[kTag], ' ', kEnd - kTag);
}

}  // namespace qx::qx0500
