// The jobs of the main menu and the context each one is started with.
#include "frame/frame.h"
#include "frame/programs.h"
#include "outside/qx0000/menu.h"
#include "platform/text.h"

namespace qx::menu {

namespace {

// A way into a program other than its job's plain start (CallerMode 0 under
// the job's title).
struct Way {
  const char* title;
  float caller_mode;
  const char* access_mode;
};

const std::vector<std::pair<std::string_view, std::vector<Way>>>& Ways() {
  static const std::vector<std::pair<std::string_view, std::vector<Way>>> ways = {
      {"QX0403",
       {{"Enter or receive invoices", 1, ""},
        {"Delete invoices, back out orders", 2, ""},
        {"All purchase log functions", 0, ""}}},
      {"QX0402", {{"Vendor maintenance", 1, ""}, {"Vendor inquiry", 3, "I"}, {"Vendor listing", 2, ""}}},
      {"QX0500",
       {{"Payroll menu", 0, ""},
        {"Employee maintenance", 1, ""},
        {"Transfer payroll to DASI", 3, ""},
        {"Hours adjust", 4, ""},
        {"Zero employee hours", 5, ""},
        {"Print schedule form", 6, ""}}},
      {"QX0501", {{"Custom templates", 0, ""}, {"System templates", 2, ""}}},
      {"ACCTS", {{"Inventory transfer accounts", 1, ""}}},
  };
  return ways;
}

}  // namespace

// The programs the suite's table gives a job title, in its order, and the
// store set-up, which the menu does itself.
const std::vector<Job>& Jobs() {
  static const std::vector<Job> jobs = [] {
    std::vector<Job> list;
    for (const ProgramSpec& p : SuitePrograms()) {
      if (p.job.empty()) continue;
      Job job{std::string(p.job), {}};
      for (const auto& [program, ways] : Ways())
        if (program == p.name)
          for (const Way& w : ways)
            job.variants.push_back({w.title, std::string(p.name), w.caller_mode, w.access_mode});
      if (job.variants.empty()) job.variants.push_back({job.title, std::string(p.name), 0, ""});
      list.push_back(std::move(job));
    }
    list.push_back({"Store set-up: define financial periods", {}});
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
