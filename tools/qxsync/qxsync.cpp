/*
 * Turns a command line into one action on the office database: pushing stores to it, setting up
 * its schema, granting roles, dumping a table or making a report. Run parses the words and
 * options, then picks the command by its name and exact word count. A push loads the site,
 * resolves the connection string and sends the stores one after another over a shared connection.
 * The other database commands go through WithDatabase, which opens the connection, runs the
 * command's body and turns database and schema errors into exit status 1. Both the push and the
 * printing of a report change the process's working directory to the site's.
 */
#include "tools/qxsync/qxsync.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include "datafiles/codes.h"
#include "frame/context.h"
#include "platform/printer.h"
#include "platform/qxerror.h"
#include "report/destination.h"
#include "report/pdf_printer.h"
#include "site/office_push.h"
#include "site/settings.h"
#include "tools/qxsync/central_dump.h"
#include "tools/qxsync/central_schema.h"
#include "tools/qxsync/chain_reports.h"
#include "tools/qxsync/pg_connection.h"
#include "tools/qxsync/store_push.h"

namespace qx::qxsync {

namespace {

constexpr const char* kUsage =
    "usage: qxsync push  [--site DIR] [--store NNN]... [--connect CONNINFO]\n"
    "       qxsync setup [--site DIR] [--connect CONNINFO]\n"
    "       qxsync grant store ROLE NNN | qxsync grant office ROLE  [--site DIR] [--connect CONNINFO]\n"
    "       qxsync dump inventory_item|invoice|vendor --store NNN [--site DIR] [--connect CONNINFO]\n"
    "       qxsync report purchases|value|usage [--period N|current|previous] [--store NNN]...\n"
    "                     [--csv] [--print] [--pdf DIR] [--site DIR] [--connect CONNINFO]\n"
    "The office database is the site's OfficeDatabase setting (a libpq connection string or\n"
    "service name) unless --connect names one; passwords come from libpq's password file or\n"
    "environment only. The site is --site, else $QX_SITE, else the current directory.\n";

// A store number as typed, "1" as "001".
std::string PaddedStore(std::string s) {
  // The size test also keeps the unsigned subtraction from wrapping. "12" gets one zero and
  // becomes "012"; an empty string becomes "000"; "1234" passes unchanged and is left to
  // IsStoreNumber.
  if (s.size() < 3) s = std::string(3 - s.size(), '0') + s;
  return s;
}

struct Args {
  std::vector<std::string> words;  // the command and its plain words
  // Empty stands for not given: the site then falls back to QX_SITE, and the period to "current".
  std::string site, connect, period;
  std::string pdf;  // --pdf: the directory of the report's PDF
  // The flag tells an empty --connect from a missing one, since the first still overrides the
  // site's setting.
  bool connect_given = false, csv = false, print = false;
  // Already padded and checked, in the order typed, repeats kept. For a push, empty means every
  // store of the site.
  std::vector<std::string> stores;
};

// Sorts the arguments into options and plain words, which may be mixed in any order. A repeated
// --site, --connect, --period or --pdf keeps its last value, while --store adds up. On a wrong
// argument the reason is written to err and nothing is returned, which Run makes status 2.
std::optional<Args> Parse(const std::vector<std::string>& in, std::ostream& err) {
  Args a;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const std::string& w = in[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= in.size()) {
        err << "qxsync: " << w << " needs a value\n";
        return false;
      }
      // Moving i on keeps the loop from reading the value again as an option or word. The value is
      // taken as it stands, so "--site --csv" names a directory "--csv".
      into = in[++i];
      return true;
    };
    if (w == "--site") {
      if (!value(a.site)) return std::nullopt;
    } else if (w == "--connect") {
      if (!value(a.connect)) return std::nullopt;
      a.connect_given = true;
    } else if (w == "--store") {
      std::string s;
      if (!value(s)) return std::nullopt;
      s = PaddedStore(s);
      if (!IsStoreNumber(s)) {
        err << "qxsync: \"" << s << "\" is not a store number\n";
        return std::nullopt;
      }
      a.stores.push_back(s);
    } else if (w == "--period") {
      if (!value(a.period)) return std::nullopt;
    } else if (w == "--csv") {
      a.csv = true;
    } else if (w == "--print") {
      a.print = true;
    } else if (w == "--pdf") {
      if (!value(a.pdf)) return std::nullopt;
      // Named from where the command was given, whatever directory the
      // printing goes on in.
      std::error_code ec;
      const auto full = std::filesystem::absolute(a.pdf, ec);
      if (!ec) a.pdf = full.string();
    } else if (w.rfind("--", 0) == 0) {
      // Just the "--" prefix is tested, so "-x" counts as a plain word and then fails the
      // commands' word counts or names.
      err << "qxsync: unknown option " << w << "\n";
      return std::nullopt;
    } else {
      a.words.push_back(w);
    }
  }
  return a;
}

struct Site {
  SiteSettings settings;
  std::string data_path;
  std::string payroll_path;  // an interrupted payroll transfer's files lie there
  std::string printer_codes;  // PrinterCodes: set-up and reset of the printer
  std::string printer_dest;  // PrinterDest: "" the spool file QXPRINT.TXT of the site
};

// Finds the site directory, reads its settings and lets FillContext work out the paths and printer
// values from them. Either step failing writes its reason to err and returns nothing.
std::optional<Site> LoadSite(const Args& a, std::ostream& err) {
  std::string dir = a.site;
  if (dir.empty()) {
    const char* env = std::getenv("QX_SITE");
    // A QX_SITE that is set but empty counts as unset.
    dir = env && *env ? env : ".";
  }
  std::string why;
  auto s = LoadSiteSettings(dir, &why);
  if (!s) {
    err << "qxsync: " << why << "\n";
    return std::nullopt;
  }
  ProgramContext ctx;
  if (!FillContext(*s, ctx, &why)) {
    err << "qxsync: " << s->dir << kSiteSettingsFile << ": " << why << "\n";
    return std::nullopt;
  }
  return Site{*s, ctx.DataPath, ctx.PayrollPath, ctx.PrinterCodes, ctx.PrinterDest};
}

// The connection string: --connect, else the site's setting; refused when it
// holds a password. The text itself is never written anywhere.
std::optional<std::string> Conninfo(const Args& a, const std::optional<Site>& site, std::ostream& err) {
  // The site may be absent here when --connect was given, as WithDatabase does not load it then;
  // the last branch merely covers the remaining case with an empty string.
  std::string c = a.connect_given ? a.connect : site ? site->settings.office_database : std::string();
  if (!a.connect_given && c.empty()) {
    err << "qxsync: the site's settings name no office database (OfficeDatabase=)\n";
    return std::nullopt;
  }
  if (const std::string why = ConninfoRefusal(c); !why.empty()) {
    err << "qxsync: " << (a.connect_given ? "--connect" : "OfficeDatabase") << ": " << why << "\n";
    return std::nullopt;
  }
  return c;
}

// Pushes the named stores, or the site's whole list, and returns 0 when none failed. A failed
// store does not stop the ones after it.
int Push(const Args& a, std::ostream& out, std::ostream& err) {
  auto site = LoadSite(a, err);
  if (!site) return 1;
  // A site that names no office has nothing to push to: a status of its
  // own, so that the programs say no synchronizer is attached.
  if (!a.connect_given && site->settings.office_database.empty()) {
    // Tested ahead of Conninfo, which reports the same lack but would lead to status 1.
    err << "qxsync: the site's settings name no office database (OfficeDatabase=)\n";
    return kNoOfficeStatus;
  }
  auto conninfo = Conninfo(a, site, err);
  if (!conninfo) return 1;
  std::vector<std::string> stores = a.stores.empty() ? site->settings.stores : a.stores;
  // The whole list is checked before connecting, so one mistyped number ends the run with nothing
  // sent for the other stores either.
  for (const std::string& s : stores) {
    bool known = false;
    for (const std::string& t : site->settings.stores) known = known || t == s;
    if (!known) {
      err << "qxsync: store " << s << " is not a store of the site\n";
      return 2;
    }
  }
  // The site's directory, as for its programs: an interrupted update
  // rolled back on the way is noted in the site's error log.
  if (::chdir(site->settings.dir.c_str()) != 0) {
    err << "qxsync: cannot enter the site directory\n";
    return 1;
  }
  SnapshotOptions snapshot;
  snapshot.data_path = site->data_path;
  snapshot.payroll_hours = site->settings.office_payroll_hours;
  if (!site->payroll_path.empty()) snapshot.other_dirs.push_back(site->payroll_path);
  int status = 0;
  std::optional<PgConnection> db;
  for (const std::string& s : stores) {
    // Starts out as kFailed, so a connection that cannot be opened needs to set just the message.
    PushResult r;
    // Empty on the first store and after a failure; each later store then tries to connect again.
    if (!db) {
      try {
        db.emplace(*conninfo);
      } catch (const PgError& e) {
        r.message = "store " + s + ": nothing pushed: the office database cannot be reached (" +
                    std::string(e.what()) + "); the next push catches up";
      }
    }
    if (db) r = PushStore(*db, snapshot, s);
    (r.outcome == PushResult::kFailed ? err : out) << "qxsync: " << r.message << "\n";
    // This covers failures that left the connection working too, such as a store that could not be
    // read. The status stays 1 even if later stores succeed.
    if (r.outcome == PushResult::kFailed) {
      status = 1;
      db.reset();  // a broken connection is not used for the next store
    }
  }
  return status;
}

// Runs body over a new connection and returns its status. With --connect the site is not loaded,
// so the command works without a site directory. Exceptions other than PgError and SchemaError
// pass through to the caller.
template <class Body>
int WithDatabase(const Args& a, std::ostream& err, Body body) {
  std::optional<Site> site;
  if (!a.connect_given) {
    site = LoadSite(a, err);
    if (!site) return 1;
  }
  auto conninfo = Conninfo(a, site, err);
  if (!conninfo) return 1;
  try {
    PgConnection db(*conninfo);
    return body(db);
  } catch (const PgError& e) {
    err << "qxsync: the office database: " << e.what() << "\n";
  } catch (const SchemaError& e) {
    err << "qxsync: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace

// Word counts must match exactly: a missing or extra word falls through to the usage text and
// status 2. Options a command has no use for are accepted and ignored, as --csv is with push.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  auto parsed = Parse(args, err);
  if (!parsed) return 2;
  const Args& a = *parsed;
  if (a.words.empty()) {
    err << kUsage;
    return 2;
  }
  const std::string& command = a.words[0];
  if (command == "help") {
    out << kUsage;
    return 0;
  }
  if (command == "push" && a.words.size() == 1) return Push(a, out, err);
  if (command == "setup" && a.words.size() == 1)
    return WithDatabase(a, err, [&](PgConnection& db) {
      SetUpSchema(db, out);
      return 0;
    });
  if (command == "grant" && a.words.size() == 4 && a.words[1] == "store") {
    // The number is a plain word here, so Parse has not padded or checked it as it does for
    // --store.
    const std::string store = PaddedStore(a.words[3]);
    if (!IsStoreNumber(store)) {
      err << "qxsync: \"" << a.words[3] << "\" is not a store number\n";
      return 2;
    }
    return WithDatabase(a, err, [&](PgConnection& db) {
      GrantStore(db, a.words[2], store, out);
      return 0;
    });
  }
  if (command == "grant" && a.words.size() == 3 && a.words[1] == "office")
    return WithDatabase(a, err, [&](PgConnection& db) {
      GrantOffice(db, a.words[2], out);
      return 0;
    });
  // Exactly one --store is required; with none or two the command ends at the usage text.
  if (command == "dump" && a.words.size() == 2 && a.stores.size() == 1) {
    const std::string& table = a.words[1];
    // Checked before connecting, so a wrong table name costs no trip to the database.
    if (table != "inventory_item" && table != "invoice" && table != "vendor") {
      err << "qxsync: dump takes inventory_item, invoice or vendor\n";
      return 2;
    }
    return WithDatabase(a, err, [&](PgConnection& db) {
      CheckSchema(db);
      DumpCentral(db, table, a.stores[0], out);
      return 0;
    });
  }
  if (command == "report" && a.words.size() == 2) {
    ReportRequest req;
    req.kind = a.words[1];
    req.period = a.period.empty() ? "current" : a.period;
    req.stores = a.stores;
    req.csv = a.csv;
    if (const std::string why = ReportRequestRefusal(req); !why.empty()) {
      err << "qxsync: " << why << "\n";
      return 2;
    }
    // Also refused before the database is opened.
    if (a.csv && (a.print || !a.pdf.empty())) {
      err << "qxsync: --print and --pdf print the report; --csv writes it for a spreadsheet\n";
      return 2;
    }
    // Filled just for --print, so below its presence also means that the report goes to the
    // printer.
    std::optional<Site> site;
    if (a.print) {
      site = LoadSite(a, err);
      if (!site) return 1;
    }
    return WithDatabase(a, err, [&](PgConnection& db) {
      CheckSchema(db);
      // With neither --print nor --pdf the report goes to out as text or CSV. Otherwise it is read
      // once, and the PDF and the printer get the same figures.
      if (!site && a.pdf.empty()) return RunReport(db, req, out, err);
      const ChainReport rep = ReadReport(db, req);
      // Printer errors are caught inside the body because WithDatabase does not handle QxError.
      const auto failed = [&](const QxError& e) {
        err << "qxsync: the printer failed (error " << e.number() << ": " << e.what() << ")\n";
        return 1;
      };
      // With both options the PDF comes first, and if it fails the printer is not tried.
      if (!a.pdf.empty()) {
        try {
          report::PdfPrinter pdf(a.pdf, ReportJob(rep));
          report::PrinterSink sink(pdf);
          PrintReport(rep, sink);
          // Closed before the files are listed, so an error in finishing the PDF is reported
          // instead of a file name.
          pdf.Close();
          for (const std::string& file : pdf.Files()) out << "qxsync: the report is in " << file << "\n";
        } catch (const QxError& e) {
          return failed(e);
        }
      }
      if (site) {
        // The site's printer, as its programs print: a relative destination
        // lies in the site directory.
        if (::chdir(site->settings.dir.c_str()) != 0) {
          err << "qxsync: cannot enter the site directory\n";
          return 1;
        }
        try {
          std::unique_ptr<Printer> printer = report::OpenDestination(site->printer_dest, ReportJob(rep));
          report::PrinterSink sink(*printer);
          PrintReport(rep, sink, site->printer_codes);
          printer->Close();
        } catch (const QxError& e) {
          return failed(e);
        }
        out << "qxsync: the report is printed\n";
      }
      return 0;
    });
  }
  err << kUsage;
  return 2;
}

}  // namespace qx::qxsync
