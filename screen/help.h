// The help key. Every screen of the suite reads its keys through NextKey,
// which answers the help key (the context's HelpKey) itself: a window with
// the help of the screen's HelpTopic from the site's help file (see
// screen/help_file.h) over the screen, closed with Esc, Enter, F1 or the help
// key again, after which the screen is back exactly as it was (every cell,
// the cursor and the colours) and the next key is read. A topic the file
// does not have, or no file, gets a short "No help for this screen" window.
//
// Screens whose help key does something of its own (the printer-not-ready
// screen's "PLEASE CONSULT YOUR OPERATORS MANUAL") read the console directly.
#pragma once
#include "platform/key.h"

namespace qx {

// The next key for a screen, the help key answered on the way. With wait
// false it returns keys::None when no key is waiting (and after a help).
Key NextKey(bool wait = true);

// The help window of Ctx().HelpTopic, until it is closed.
void ShowHelp();

}  // namespace qx
