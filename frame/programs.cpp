#include "frame/programs.h"

namespace qx {

namespace {

constexpr ProgramSpec kPrograms[] = {
    {.name = "QX0403", .revision = "6.0:003", .job = "Purchase log"},
    {.name = "QX0402", .revision = "6.0:006", .job = "Vendor file maintenance"},
    {.name = "QX0500", .revision = "4.0:013 DIF2(256)", .job = "Payroll maintenance"},
    {.name = "QX0404", .revision = "6.0:001", .job = "Inventory posting"},
    {.name = "QX0502", .revision = "4.1:003", .plain_function_keys = true},
    {.name = "QX0405", .revision = "4.1:000"},
    {.name = "QX0501", .revision = "6.0:008", .plain_function_keys = true, .no_window_frame = true,
     .job = "Templates and file update utility"},
    {.name = "QX0406", .revision = "6.0:000", .job = "Manual close-out"},
    {.name = "ACCTS", .revision = "", .startup_checks = false, .job = "Inventory transfer accounts"},
    // The menu and the stand-ins.
    {.name = "QX0000", .revision = "", .startup_checks = false},
    {.name = "QX0204", .revision = "", .job = "Order review"},
    {.name = "QX0int", .revision = ""},
    {.name = "QX0close", .revision = ""},
    {.name = "QX0102A", .revision = ""},
};

}  // namespace

std::span<const ProgramSpec> SuitePrograms() { return kPrograms; }

const ProgramSpec* FindProgramSpec(std::string_view name) {
  for (const auto& p : kPrograms)
    if (p.name == name) return &p;
  return nullptr;
}

ProgramSpec ProgramSpecOf(std::string_view name) {
  const ProgramSpec* spec = FindProgramSpec(name);
  return spec ? *spec : ProgramSpec{name, ""};
}

}  // namespace qx
