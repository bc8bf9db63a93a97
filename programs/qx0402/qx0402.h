// QX0402, "Vendor file maintenance": the vendor file QXDVEND kept record by
// record on the vendor screen (with the accounts-payable lookup that fills
// a vendor from the package's vendor master), and the two-up vendor listing.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "screen/blank_rows.h"
#include "browse/browse_list.h"
#include "datafiles/record_file.h"
#include "recman/vendor_master.h"

namespace qx::qx0402 {

// The program body, after the common start-up.
void Main();

constexpr int kMaxVendors = 999;

// What one run keeps: the vendor file, the current record R, the name and
// code lists of every record, and the accounts-payable lookup list.
struct Session {
  explicit Session(RecordFile f);

  RecordFile file;
  Record rec;
  // Record R as this run last read or wrote it: what the screen showed
  // before the user typed into rec (another terminal may change the file).
  Record shown;
  int r = 1;
  std::vector<std::string> names, codes;  // entry n - 1 for record n
  bool inquiry = false;                   // AccessMode "I": nothing is written
  recman::Package package = recman::Package::kGp;
  std::optional<recman::VendorMasterSite> site;  // read at the first lookup
  std::vector<std::string> ap_list;              // padded for the browse list
  bool ap_loaded = false;
  // The last lookup found the master's code on another vendor and left the
  // vendor code blank.
  bool code_refused = false;
  BrowseArgs browse;

  int Count() const { return file.RecordCount(); }
  void Read(int n);
  // What the user changed of record R goes into the record as it is on disk
  // now; afterwards rec and shown hold the record as written.
  enum class Written {
    kAll,
    kChangedElsewhere,  // fields another terminal changed meanwhile kept its values
    kDuplicateCode,     // another vendor has taken the code meanwhile: the code was not written
  };
  Written Write();
  // Blanks record R when it is still the record shown; false when another
  // terminal changed it meanwhile (R then shows it as it is now).
  bool Delete();
  // Appends a blank record after the last one at this moment and makes it
  // current; false (and a beep) when the file holds its 999 records already.
  bool Add();
  // The vendor Add appended, when nothing was typed into it: removed again
  // if it is still blank and the file's last record (after another
  // terminal's add it stays, a blank slot), and record `back_to` becomes
  // current. True when it was removed.
  bool DropBlankAdd(int back_to);
  // Record R's name and code into the lists.
  void ListCurrent();
  // Another record than R has this code (blank-padded comparison) in the
  // file as it is now.
  bool CodeTakenElsewhere(const std::string& code) const;
};

// A vendor code that begins with a digit, an upper-case letter or "z".
bool IsUsedVendor(const Record& rec);

void Maintenance(Session& s);
// The record screen's update walk over record R, with the vendor checks.
void EditVendor(Session& s);
// "?" in the accounts-payable field: the chosen identifier, or `old` when
// the list is left without a choice.
std::string LookUpApVendor(Session& s, const std::string& old);
void Search(Session& s);
void PrintVendorList(Session& s);

}  // namespace qx::qx0402
