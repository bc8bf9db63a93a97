/*
 * Holds the constant table of the suite's programs and looks entries up by name. The frame takes
 * its start-up switches from an entry, and the menu takes the job title and the ways into the
 * program. Nothing here changes at run time, so the pointers and spans handed out stay valid for
 * the whole run.
 */
#include "frame/programs.h"

namespace qx {

namespace {

constexpr ProgramWay kPurchaseLogWays[] = {{"Enter or receive invoices", 1, ""},
                                           {"Delete invoices, back out orders", 2, ""},
                                           {"All purchase log functions", 0, ""}};
// Only the inquiry row brings an access mode of its own.
constexpr ProgramWay kVendorWays[] = {
    {"Vendor maintenance", 1, ""}, {"Vendor inquiry", 3, "I"}, {"Vendor listing", 2, ""}};
constexpr ProgramWay kPayrollWays[] = {{"Payroll menu", 0, ""},           {"Employee maintenance", 1, ""},
                                       {"Transfer payroll to DASI", 3, ""}, {"Hours adjust", 4, ""},
                                       {"Zero employee hours", 5, ""},      {"Print schedule form", 6, ""}};
// Neither way uses mode 1, which works on the one template TemplateName names.
constexpr ProgramWay kTemplateWays[] = {{"Custom templates", 0, ""}, {"System templates", 2, ""}};
constexpr ProgramWay kAccountsWays[] = {{"Inventory transfer accounts", 1, ""}};

// Names must stay unique, because the lookup returns the first match. The designated initialisers
// must follow the member order of ProgramTraits.
constexpr ProgramTraits kPrograms[] = {
    {.name = "QX0403", .revision = "6.0:003", .job = "Purchase log", .ways = kPurchaseLogWays},
    {.name = "QX0402", .revision = "6.0:006", .job = "Vendor file maintenance", .ways = kVendorWays},
    {.name = "QX0500", .revision = "4.0:013 DIF2(256)", .job = "Payroll maintenance", .ways = kPayrollWays},
    {.name = "QX0404", .revision = "6.0:001", .job = "Inventory posting"},
    {.name = "QX0502", .revision = "4.1:003", .plain_function_keys = true, .template_job = "posts through"},
    {.name = "QX0405", .revision = "4.1:000"},
    {.name = "QX0501", .revision = "6.0:008", .plain_function_keys = true, .no_window_frame = true,
     .job = "Templates and file update utility", .ways = kTemplateWays, .template_job = "edits"},
    {.name = "QX0406", .revision = "6.0:000", .job = "Manual close-out"},
    {.name = "ACCTS", .revision = "", .startup_checks = false, .job = "Inventory transfer accounts",
     .ways = kAccountsWays},
    // The menu and the stand-ins.
    {.name = "QX0000", .revision = "", .startup_checks = false},
    {.name = "QX0204", .revision = "", .job = "Order review"},
    {.name = "QX0int", .revision = ""},
    {.name = "QX0close", .revision = ""},
    {.name = "QX0102A", .revision = ""},
};

}  // namespace

std::span<const ProgramTraits> SuitePrograms() { return kPrograms; }

const ProgramTraits* FindProgramTraits(std::string_view name) {
  for (const auto& p : kPrograms)
    if (p.name == name) return &p;
  return nullptr;
}

ProgramTraits ProgramTraitsOf(std::string_view name) {
  const ProgramTraits* spec = FindProgramTraits(name);
  // An unknown name still gets the start-up checks, by the member default. Its entry only views
  // the caller's characters, which must outlive it.
  return spec ? *spec : ProgramTraits{name, ""};
}

}  // namespace qx
