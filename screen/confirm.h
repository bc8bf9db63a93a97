// The question asked before a key destroys work typed (the abort of a
// posting session, backing out an order, deleting a template): a window with
// the question and "[Y] Yes   [N] No". Only Y goes on; No is the answer of
// Enter, N, F1 and Esc, so a stray Enter never destroys anything; any other
// key beeps and the question stays.
#pragma once
#include <string_view>

namespace qx {

bool AskBeforeDestroying(std::string_view question);

}  // namespace qx
