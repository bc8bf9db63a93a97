// The jobs of the main menu and the context each one is started with.
#include "common/frame.h"
#include "outside/qx0000/menu.h"
#include "platform/text.h"

namespace qx::menu {

const std::vector<Job>& Jobs() {
  static const std::vector<Job> jobs = {
      {"Purchase log",
       {{"Enter or receive invoices", "QX0403", 1, ""},
        {"Delete invoices, back out orders", "QX0403", 2, ""},
        {"All purchase log functions", "QX0403", 0, ""}}},
      {"Vendor file maintenance",
       {{"Vendor maintenance", "QX0402", 1, ""},
        {"Vendor inquiry", "QX0402", 3, "I"},
        {"Vendor listing", "QX0402", 2, ""}}},
      {"Payroll maintenance",
       {{"Payroll menu", "QX0500", 0, ""},
        {"Employee maintenance", "QX0500", 1, ""},
        {"Transfer payroll to DASI", "QX0500", 3, ""},
        {"Hours adjust", "QX0500", 4, ""},
        {"Zero employee hours", "QX0500", 5, ""},
        {"Print schedule form", "QX0500", 6, ""}}},
      {"Inventory posting", {{"Inventory posting", "QX0404", 0, ""}}},
      {"Templates and file update utility",
       {{"Custom templates", "QX0501", 0, ""}, {"System templates", "QX0501", 2, ""}}},
      {"Manual close-out", {{"Manual close-out", "QX0406", 0, ""}}},
      {"Inventory transfer accounts", {{"Inventory transfer accounts", "ACCTS", 1, ""}}},
      {"Order review", {{"Order review", "QX0204", 0, ""}}},
      {"Store set-up: define financial periods", {}},
  };
  return jobs;
}

void PrepareContext(const Variant& v, const SiteSettings& settings, ProgramContext& ctx) {
  ctx.CallerMode = v.caller_mode;
  ctx.ReturnProgram = "QX0000";
  ctx.ReEntryFlag = 0;
  ctx.HelpTopic = 0;
  ctx.Operation.clear();
  ctx.TemplateName.clear();
  ctx.AccessMode.clear();
  for (const auto& [name, value] : settings.fields)
    if (name == "AccessMode") SetContextField(ctx, name, value);
  if (!v.access_mode.empty()) ctx.AccessMode = v.access_mode;
  if (v.program == "QX0404") {
    // A new posting session: nothing of an earlier one is carried in.
    for (auto& a : ctx.PostingArgs) a.clear();
    ctx.ViaRoute.clear();
    ctx.BatchState.clear();
    ctx.OrientFlag.clear();
  }
}

std::string ContinuationProgram(const ProgramContext& ctx) {
  const std::string& via = ctx.ViaRoute;
  if (via.size() <= 5 || via.compare(0, 5, "VIA02") != 0) return {};
  return std::string(TrimRight(std::string_view(via).substr(5)));
}

}  // namespace qx::menu
