// The posting session as the context hands it over (PostingArgs and the
// posting run's own fields), read once at the start of a run.
#pragma once
#include <array>
#include <string>

#include "frame/context.h"

namespace qx::qx0405 {

struct Session {
  std::array<std::string, posting_arg::kMarkRows> marks;  // check-mark rows 0-5
  double today = 0;      // day number of the system date at set-up
  double post_date = 0;  // day number of the posting date
  bool restore = false;  // relocated posting fields are put back at the end
  bool orientation_a = false;
  std::string store;
  std::string printer_codes;

  // Character k (1-6) of row r is the check mark.
  bool Marked(std::size_t row, int segment) const;
};

Session SessionOf(const ProgramContext& ctx);
// A session is open when the context carries a posting date.
bool HasSession(const ProgramContext& ctx);

// The price field the recipe costs go to: 61, or 70 when the posting date
// lies in the previous week, 79 when in the previous period (79 wins).
int PriceField(const Session& s);

// The session fields emptied at the end of a run (the date row of the check
// marks stays), the session's store among them; Operation too, so that no posting screen opens on batch
// items or an old order review.
void EndSession(ProgramContext& ctx);

}  // namespace qx::qx0405
