// The posting session of a store. A session belongs to its store, not to a
// terminal: from the set-up (QX0404) through the posting and batch screens
// (QX0502) to the end of the posting run (QX0405) the chain of programs that
// runs it holds the store's session lock, a chain lock (frame/chain_lock.h)
// on "QXDPLCK." + store in the data directory, and what the session is lives
// beside the store's files in "QXDPSES." + store: the session fields of the
// program context, when the session was opened and at which terminal it runs.
//
// Session file (text, written atomically; an unreadable one is no session):
//
//   QXPOSTING 1
//   Since=1766400000            seconds since 1970 of the set-up's start
//   Terminal=/dev/pts/3         the terminal the session runs at
//   PostingStore=001
//   PostingArgs.0=\xFB\xFB ...  PostingArgs 0-9, TemplateName, ViaRoute,
//   ...                         BatchState, OrientFlag: as the context file
//   End                         writes them
//
// A session whose file names a posting date (PostingArgs 7) and does not
// say that the set-up is still under way (ViaRoute "VIA02QX0404": its
// relocation never reached the disk) is open: figures may have been typed
// in it. Another terminal that would change the store's posting figures or
// calendar is told that the session is open at another terminal and changes
// nothing; once the chain that held it is gone, the next one is offered to
// go on with it or to abort it, and the figures typed are still in the
// inventory records (and held figures in the pre-post save file).
//
// The calls (store numbers as the context holds them; files of DataPath):
//
//   CheckStoreSession(store)   takes the store's session lock for this chain
//                              when it can, and says what it found
//   SavePostingSession()       the session of the context to its store's file
//   EndPostingSession()        the session is over: file removed, lock dropped
//   LeavePostingSession()      the chain no longer runs it: lock dropped (a
//                              session not yet open is removed)
//
// The screens that tell and offer are in posting/session_screens.h.
#pragma once
#include <ctime>
#include <optional>
#include <string>

#include "datafiles/update_unit.h"
#include "frame/context.h"

namespace qx {

std::string PostingSessionPath(const std::string& store);
std::string PostingLockPath(const std::string& store);

// What a store's session file holds.
struct StoreSession {
  std::string store;
  ProgramContext fields;  // the session fields; the others as a new context has them
  std::time_t since = 0;
  std::string terminal;

  double PostingDate() const;
  // Figures may have been typed in it (see above).
  bool IsOpen() const;
};

// The session fields of `ctx` (and only those) in `into`.
void CopySessionFields(const ProgramContext& ctx, ProgramContext& into);
// Whether the context carries the session the file holds (the same store,
// dates and check marks).
bool SameSession(const ProgramContext& ctx, const StoreSession& s);

std::string StoreSessionText(const StoreSession& s);
std::optional<StoreSession> ParseStoreSession(std::string_view text);
// The store's session file; nullopt when there is none, it does not parse
// or it names another store.
std::optional<StoreSession> ReadStoreSession(const std::string& store);

enum class SessionState {
  kNone,       // no session of the store is open; this chain holds its lock now
  kHere,       // this chain holds the store's lock (its session, or one not yet open)
  kElsewhere,  // another terminal's chain holds it; nothing may be changed
  kLeft,       // an open session no chain runs (its terminal is gone, or it was
               // left); this chain holds the store's lock now
};
struct SessionCheck {
  SessionState state = SessionState::kNone;
  std::string store;
  std::optional<StoreSession> session;  // the store's file as found
};

// Takes the store's session lock for this chain, when no other holds it. A
// holder that keeps no session file (a close-out, a calendar lay-out: they
// hold the lock for a moment) is waited for a little before kElsewhere.
SessionCheck CheckStoreSession(const std::string& store);

// The store a context's session runs on: PostingStore, else StoreNumber.
std::string SessionStore(const ProgramContext& ctx);

// Writes the session of the context (SessionStore's file) when it differs
// from what the file holds; a new file gets this moment and this terminal.
void SavePostingSession();
// The same as one change of an update unit (made durable with the unit's
// other changes, or not at all).
void SavePostingSession(UpdateUnit& unit, const ProgramContext& ctx);
// Starts a session at the set-up: a file with no posting date yet, opened now
// at this terminal (the chain holds the store's lock).
void BeginPostingSession(const std::string& store);
// Removes the session file of SessionStore(Ctx()) and drops the lock.
void EndPostingSession();
// The session file's removal as one change of an update unit, made durable
// with the run's last update (its restore, its reports' removal) or not at
// all: a run killed after that update leaves no session for the next
// terminal to post a second time. EndPostingSession after the commit drops
// the lock.
void EndPostingSession(UpdateUnit& unit);
// Drops the session lock the chain holds; the session stays for a later
// terminal when it is open, and is removed when it is not.
void LeavePostingSession();

}  // namespace qx
