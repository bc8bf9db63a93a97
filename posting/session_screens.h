// What a terminal is told about a store's posting session that is not its
// own (posting/posting_session.h), and the offer of a session left open.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "posting/posting_session.h"

namespace qx {

// The Operation with which the offer's abort starts the posting run: it
// clears the session's figures at once (the question was asked already).
inline constexpr std::string_view kAbortSessionOperation = "ABORT SESSION";

// The question before a posting session's typed figures are cleared.
inline constexpr std::string_view kAbortSessionQuestion =
    "Abort this posting session? The figures typed will be cleared";

// The lines of the message that the store's session is open at another
// terminal (its posting date and since when), and that nothing was changed.
std::vector<std::string> SessionElsewhereLines(const SessionCheck& c);
// The message in a window until a key is pressed.
void TellSessionElsewhere(const SessionCheck& c);

// The offer of an open session that no terminal runs (its store and posting
// date shown): "Continue" and "Abort" (after the question) start the posting
// run on that session and do not return; "Return" drops the store's lock
// and returns.
void OfferLeftSession(const SessionCheck& c);

// For a job that changes the store's posting figures or calendar (the
// posting set-up, the close-out, the calendar's lay-out): true when no
// session of the store is open, this chain then holding the store's lock
// (LeavePostingSession drops it); otherwise the user has been told or
// offered as above, the lock is not held, and false.
bool ClaimStoreForJob(const std::string& store);

// For the programs of a session (the posting run, the posting screens): true
// when the context's session may go on here -- this chain runs it, or it is
// the store's open session, or the store has none (then it becomes the
// store's) -- with the store's lock held; otherwise told or offered as
// above, and false.
bool ClaimSessionOfContext();

}  // namespace qx
