// The jobs of the main menu and the context each one is started with.
#include "frame/frame.h"
#include "frame/programs.h"
#include "outside/qx0000/menu.h"
#include "platform/text.h"

namespace qx::menu {


// The programs the suite's table gives a job title, in its order, and the
// store set-up, which the menu does itself.
const std::vector<Job>& Jobs() {
  static const std::vector<Job> jobs = [] {
    std::vector<Job> list;
    for (const ProgramTraits& p : SuitePrograms()) {
      if (p.job.empty()) continue;
      Job job{std::string(p.job), {}};
      for (const ProgramWay& w : p.ways)
        job.variants.push_back(
            {std::string(w.title), std::string(p.name), w.caller_mode, std::string(w.access_mode)});
      if (job.variants.empty()) job.variants.push_back({job.title, std::string(p.name), 0, ""});
      list.push_back(std::move(job));
    }
    list.push_back({"Store set-up: define financial periods", {}, MenuJob::kDefinePeriods});
    list.push_back({"Send the figures to the head office", {}, MenuJob::kOfficePush});
    return list;
  }();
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
