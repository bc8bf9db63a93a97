/*
 * Carries out the command line: lists layouts, or picks a layout for one file and hands the file
 * to the dump or load code for its kind. Run reads the options, chooses the layout, checks that
 * the path is a plain file and rolls back an unfinished update before the data is read. A load
 * then takes the update lock and opens its input. The status is 2 for a command line that cannot
 * be carried out and 1 for a failure met on the way, with the reason on `err`; a dump or load
 * returns its own status.
 */
#include "tools/qxdata/qxdata.h"

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>

#include "datafiles/layouts.h"
#include "datafiles/update_unit.h"
#include "platform/qxerror.h"
#include "tools/qxdata/csv.h"
#include "tools/qxdata/dump.h"
#include "tools/qxdata/load.h"
#include "tools/qxdata/master_data.h"

namespace qx::qxdata {
namespace {

constexpr const char* kUsage =
    "usage: qxdata layouts [NAME]\n"
    "       qxdata dump FILE [--layout NAME] [--csv|--json] [--masked] [--names]\n"
    "                        [--fields LIST] [--records RANGE]\n"
    "       qxdata load FILE --csv INPUT [--layout NAME]     (INPUT - reads standard input)\n";

// Prints a heading line and then a line for each field. An empty base name means the layout is
// tied to no particular file name, which the heading says in words.
void ListLayout(const Layout& l, std::ostream& out) {
  out << l.name() << ": " << l.title() << ", base name "
      << (l.base_name().empty() ? "(any, .TMP or .QXS)" : std::string(l.base_name())) << ", "
      << l.record_length() << "-byte records, " << l.field_count() << " fields\n";
  for (const FieldDef& f : l.fields()) {
    out << "  f" << f.number << "\toffset " << f.offset << "\tsize " << f.size << "\t"
        << static_cast<char>(f.type) << f.width;  // the type's letter
    out << "\t\"" << f.mask << "\"\t" << f.description << "\n";
  }
}

// The record layout for a file: a given name decides alone, otherwise the file's name does. On
// nullptr the reason is already on `err`, so the caller adds no message. A known text file gets
// its own message, since naming a layout would not help there.
const Layout* ChooseLayout(const std::string& file, const std::string& name, std::ostream& err) {
  if (!name.empty()) {
    const Layout* l = FindLayout(name);
    if (!l) err << "qxdata: no layout named \"" << name << "\" (see qxdata layouts)\n";
    return l;
  }
  const Layout* l = LayoutForFile(file);
  if (l) return l;
  if (const std::string_view kind = TextFileKind(file); !kind.empty())
    err << "qxdata: " << file << " is a text file (" << kind << "), not a record file: read it as text\n";
  else
    err << "qxdata: cannot tell the layout of " << file
        << " from its name; name one with --layout (see qxdata layouts)\n";
  return nullptr;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // Help that was asked for is a result and goes to `out` with status 0; a call without arguments
  // is a mistake and gets the same text on `err` with status 2.
  if (args.empty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    (args.empty() ? err : out) << kUsage;
    return args.empty() ? 2 : 0;
  }
  const std::string& command = args[0];
  if (command == "layouts") {
    if (args.size() > 2) {
      err << kUsage;
      return 2;
    }
    if (args.size() == 2) {
      const Layout* l = FindLayout(args[1]);
      // The name is looked up among both kinds of layout. If both know it, the record layout is
      // the one shown.
      if (const recman::MasterLayout* m = recman::FindMasterLayout(args[1]); m && !l) {
        ListMasterLayout(*m, out);
        return 0;
      }
      if (!l) {
        err << "qxdata: no layout named \"" << args[1] << "\"\n";
        return 1;
      }
      ListLayout(*l, out);
      return 0;
    }
    for (const Layout* l : AllLayouts()) ListLayout(*l, out);
    for (const auto* m : {&recman::GpVendorLayout(), &recman::DasiVendorLayout()}) ListMasterLayout(*m, out);
    return 0;
  }
  if (command != "dump" && command != "load") {
    err << "qxdata: unknown command \"" << command << "\"\n" << kUsage;
    return 2;
  }
  std::string file, layout_name, csv_input;
  DumpOptions options;
  bool csv_flag = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i onto it, so the loop does not read
    // it again as an option or file. The value may begin with "-", which lets "--csv -" stand for
    // standard input. False when no argument is left.
    auto value = [&](std::string* into) {
      if (i + 1 >= args.size()) return false;
      *into = args[++i];
      return true;
    };
    bool ok = true;
    if (a == "--layout") {
      ok = value(&layout_name);
    } else if (a == "--csv") {
      // --csv stands alone in a dump, where CSV is the default and the flag serves only to catch a
      // clash with --json. In a load it takes the input's name.
      csv_flag = true;
      if (command == "load") ok = value(&csv_input);
    } else if (a == "--json" && command == "dump") {
      options.json = true;
    } else if (a == "--masked" && command == "dump") {
      options.masked = true;
    } else if (a == "--names" && command == "dump") {
      options.names = true;
    } else if (a == "--fields" && command == "dump") {
      ok = value(&options.fields);
    } else if (a == "--records" && command == "dump") {
      // An option of the other command, such as --json in a load, fails the tests above and ends
      // here as unknown. A lone "-" is not taken for an option.
      ok = value(&options.records);
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      err << "qxdata: unknown option " << a << " for " << command << "\n" << kUsage;
      return 2;
    } else if (file.empty()) {
      file = a;
    } else {
      err << "qxdata: one file at a time (" << file << ", " << a << ")\n";
      return 2;
    }
    if (!ok) {
      err << "qxdata: " << a << " needs a value\n" << kUsage;
      return 2;
    }
  }
  if (file.empty()) {
    err << "qxdata: " << command << " needs a FILE\n" << kUsage;
    return 2;
  }
  if (command == "dump" && csv_flag && options.json) {
    err << "qxdata: --csv or --json, not both\n";
    return 2;
  }
  // The vendor masters are record manager files, not files of numbered records.
  const recman::MasterLayout* master = ChooseMasterLayout(file, layout_name);
  // Asked only when the file is no vendor master, because ChooseLayout writes an error when it
  // finds nothing. From here on exactly one of `master` and `layout` is set.
  const Layout* layout = master ? nullptr : ChooseLayout(file, layout_name, err);
  if (!layout && !master) return 2;
  // A data file is a plain file (a FIFO or a device would be waited on or
  // read for ever); a missing one is for dump and load to report or create.
  struct stat st;
  // stat follows links, so a link to a plain file passes. A path that stat cannot read goes on to
  // the dump or load, which deals with it.
  if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    err << "qxdata: " << file << (S_ISDIR(st.st_mode) ? " is a directory" : " is not a plain file")
        << ", not a data file\n";
    return 1;
  }
  // An update unit cut short leaves its journal beside the data: the files
  // are put back as they were before anything of them is read.
  try {
    // This runs for a dump too, so even a dump can change files in the directory when a journal is
    // found there.
    if (RecoverUpdates(DirectoryOf(file), "qxdata"))
      err << "qxdata: an unfinished update of " << DirectoryOf(file)
          << " was rolled back first (noted in QXDELOG)\n";
  } catch (const QxError& e) {
    err << "qxdata: " << DirectoryOf(file) << ": cannot roll back an unfinished update: " << e.what() << "\n";
    return 1;
  }
  if (command == "dump")
    return master ? DumpMaster(file, *master, options, out, err) : Dump(file, *layout, options, out, err);

  if (csv_input.empty()) {
    err << "qxdata: load needs --csv INPUT\n" << kUsage;
    return 2;
  }
  // A load is a writer of the data directory: never in the middle of a
  // program's update unit.
  std::optional<UpdateLock> lock;
  try {
    // The lock is optional because a directory that does not exist cannot be locked; the load then
    // reports its own failure. Once taken it is held until Run returns, which covers the whole
    // load including its commit.
    if (::stat(DirectoryOf(file).c_str(), &st) == 0) lock.emplace(DirectoryOf(file));
  } catch (const QxError& e) {
    err << "qxdata: " << DirectoryOf(file) << ": " << e.what() << " Nothing loaded.\n";
    return 1;
  }
  std::ifstream f;
  // For "-" the stream f stays unopened and `in` is read instead. f is declared outside this block
  // because `input` refers to it until the load is done.
  if (csv_input != "-") {
    f.open(csv_input, std::ios::binary);
    if (!f) {
      err << "qxdata: " << csv_input << ": cannot read\n";
      return 1;
    }
  }
  std::istream& input = csv_input == "-" ? in : f;
  if (!master) return Load(file, *layout, input, out, err);  // streamed
  CsvReader reader(input);
  return LoadMaster(file, *master, reader, out, err);  // streamed too
}

}  // namespace qx::qxdata
