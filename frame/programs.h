// The programs of the suite, each named once: the delivered programs with
// their revision texts and start-up extras, then the main menu and the
// stand-ins of the programs outside the delivery. The frame starts a
// program by its entry, the site links every one of them into its program
// directory, and the main menu offers those with a job title, in this order.
#pragma once
#include <span>
#include <string_view>

namespace qx {

// A way into a program from the main menu other than its job's plain start
// (CallerMode 0 under the job's title).
struct ProgramWay {
  std::string_view title;        // as the menu's pick list shows it
  float caller_mode = 0;
  std::string_view access_mode;  // "I" for inquiry; empty keeps the site's
};

// What a program is and which start-up extras it takes.
struct ProgramTraits {
  std::string_view name;      // ProgramName, e.g. "QX0501"
  std::string_view revision;  // copied into Revision at start
  bool startup_checks = true;        // false for ACCTS and the menu: carry the context only
  bool plain_function_keys = false;  // QX0501, QX0502: HelpTopic 11, F1-F10 plain keys
  bool no_window_frame = false;      // QX0501: WindowFrameFg = WindowFrameBg = 0
  std::string_view job = {};         // its line of the main menu; empty: not offered there
  std::span<const ProgramWay> ways = {};  // the menu's ways into it; none: the plain start
  // With CallerMode 1 it works on the one template TemplateName names: what
  // it does with it ("edits"); empty when it needs none.
  std::string_view template_job = {};
};

std::span<const ProgramTraits> SuitePrograms();

// The table's entry, or nullptr for an unknown name.
const ProgramTraits* FindProgramTraits(std::string_view name);
// The table's entry, or for a name outside it one without a revision text.
ProgramTraits ProgramTraitsOf(std::string_view name);

}  // namespace qx
