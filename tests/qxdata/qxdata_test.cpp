/*
 * Runs the dump, load and layouts commands in-process on files in a temporary directory and checks
 * exit status, messages and the exact bytes left on disk. A typical test writes a file, calls the
 * fixture's Qx and reads out_ and err_, which the next call clears, so output needed later has to
 * be copied first. Loads are fed CSV as standard input, either written out in the test or taken
 * from an earlier dump. The layout comes from the file's name where that says enough, and from
 * --layout where it does not. Expected reals are spelled as MBF bytes, with the exponent in the
 * last byte.
 */
#include "tools/qxdata/qxdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "datafiles/layouts.h"
#include "datafiles/record.h"
#include "datafiles/record_file.h"
#include "qxdata_fixture.h"
#include "support/temp_dir.h"

namespace qx::qxdata {
namespace {

namespace fs = std::filesystem;

using testkit::TempDir;

class QxdataTest : public testkit::QxdataRun {};

// Random record bytes whose MBF exponent bytes are not 0 (exponent 0 reads
// as 0 whatever the rest holds, and 0 is written back as zero bytes).
std::string RandomRecords(const Layout& l, int count, unsigned seed) {
  // A fixed seed makes the same bytes on every run, and the loops below also fill whatever bytes
  // of a record no field covers.
  std::mt19937 rng(seed);
  std::string bytes;
  for (int n = 0; n < count; ++n) {
    std::string rec(l.record_length(), ' ');
    for (char& c : rec) c = static_cast<char>(rng());
    // The exponent is the last byte of an MBF number, so setting its lowest bit is enough to keep
    // it from being 0: a random 0x40 becomes 0x41, and a 0 becomes 1.
    for (const FieldDef& f : l.fields())
      if (f.type == FieldType::S || f.type == FieldType::D) rec[f.offset + f.size - 1] |= 1;
    bytes += rec;
  }
  return bytes;
}

TEST_F(QxdataTest, DumpAndLoadRoundTripEveryLayout) {
  for (const Layout* l : AllLayouts()) {
    SCOPED_TRACE(std::string(l->name()));
    // Neither name tells a layout, so every call in this test has to pass --layout.
    const std::string file = Path("F"), copy = Path("COPY");
    const std::string bytes = RandomRecords(*l, 3, 11);
    TempDir::Write(file, bytes);
    ASSERT_EQ(Qx({"dump", file, "--layout", std::string(l->name())}), 0) << err_.str();
    // Copied now because the load below clears out_; the same text feeds both loads.
    const std::string csv = out_.str();
    // Loaded back over itself: not one byte changes.
    ASSERT_EQ(Qx({"load", file, "--layout", std::string(l->name()), "--csv", "-"}, csv), 0) << err_.str();
    EXPECT_EQ(TempDir::Read(file), bytes);
    // Loaded into a new file: every field slice is the same.
    fs::remove(copy);
    // The copy left by the previous layout is removed first, so this load has to create the file
    // and build its three records from the CSV alone.
    ASSERT_EQ(Qx({"load", copy, "--layout", std::string(l->name()), "--csv", "-"}, csv), 0) << err_.str();
    const std::string got = TempDir::Read(copy);
    ASSERT_EQ(got.size(), bytes.size());
    // Only field slices are compared here: bytes that belong to no field are not in the CSV, so a
    // new file cannot get them back.
    for (int n = 0; n < 3; ++n)
      for (const FieldDef& f : l->fields())
        EXPECT_EQ(got.substr(n * l->record_length() + f.offset, f.size),
                  bytes.substr(n * l->record_length() + f.offset, f.size))
            << "record " << n + 1 << " f" << f.number;
  }
}

TEST_F(QxdataTest, RefusedInputLeavesTheFileAsItWas) {
  const std::string file = Path("QXDINVT.001");
  const std::string bytes = RandomRecords(InventoryLayout(), 2, 5);
  TempDir::Write(file, bytes);
  // Messages count rows in the input with the header as row 1, so the second data row is row 3.
  // Record numbers may run one past the end: with two records on file, 3 would append and 4 is
  // refused. A column may be named by number or by description, and f1 together with its
  // description counts as the same field twice.
  struct {
    const char* csv;
    const char* message;
  } cases[] = {
      {"record,f1,f99\n1,a,1\n", "row 1, column 3 (f99): unknown column"},
      {"record,f1,size\n1,a,1\n", "row 1, column 3 (size): unknown column"},
      {"f1,f2\na,b\n", "no \"record\" column"},
      {"record,f1,f1\n1,a,b\n", "row 1, column 3 (f1): field 1 appears twice"},
      {"record,f1,Item description.\n1,a,b\n", "row 1, column 3 (Item description.): field 1 appears twice"},
      {"record,f1,record\n1,a,1\n", "row 1, column 3 (record): the column appears twice"},
      {"record,f8\n1,2.5\n2,abc\n", "row 3, column 2 (f8): \"abc\" is not a number"},
      {"record,f8\n1,\n", "row 2, column 2 (f8): \"\" is not a number"},
      {"record,f8\n1,1e39\n", "row 2, column 2 (f8): 1e39 is beyond the range"},
      {"record,f1\n4,a\n", "row 2, column 1 (record): record 4 is out of range (1 to 3)"},
      {"record,f1\n0,a\n", "row 2, column 1 (record): record 0 is out of range"},
      {"record,f1\n1.5,a\n", "row 2, column 1 (record): \"1.5\" is not a record number"},
      {"record,f2\n1,ABCD\n", "row 2, column 2 (f2): text longer than the field's 3 characters"},
      {"record,f2\n1,\xE2\x82\xAC\n", "row 2, column 2 (f2): a character has no form"},
      {"record,f1,f2\n1,a\n", "row 2: 2 cells where the header has 3"},
      {"record,f1\n1,\"open\n", "row 2: a quoted field is not closed"},
      {"", "the input is empty"},
      // a good row first: nothing at all is written
      {"record,f1\n3,appended\n1,fine\n2,\"way too long for the description\"\n", "row 4, column 2 (f1)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Qx({"load", file, "--csv", "-"}, c.csv), 1) << c.csv;
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << c.csv << "\n" << err_.str();
    // The comparison covers refusals found in the header as well as those found after good rows;
    // the last case has an append and a valid change ahead of its bad cell, and neither may reach
    // the disk.
    EXPECT_EQ(TempDir::Read(file), bytes) << c.csv;
  }
  for (const auto& e : fs::directory_iterator(dir_.path()))
    EXPECT_EQ(e.path().filename(), "QXDINVT.001");  // no temporary left behind

  // Integers: the field's range, halves away from zero.
  const std::string pay = Path("QXDPAY.001");
  TempDir::Write(pay, Record::BlankBytes(PayrollLayout()));
  // f44 is a two-byte signed integer, so 32767 is the largest value it takes and 32768 is the
  // first one refused.
  EXPECT_EQ(Qx({"load", pay, "--csv", "-"}, "record,f44\n1,32768\n"), 1);
  EXPECT_NE(err_.str().find("row 2, column 2 (f44): 32768 does not fit"), std::string::npos) << err_.str();
  EXPECT_EQ(Qx({"load", pay, "--csv", "-"}, "record,f44,f45\n1,-2.5,32767\n"), 0) << err_.str();
  // f44 and f45 lie side by side from offset 207, low byte first: -2.5 rounds to -3, stored as FD
  // FF, and 32767 is stored as FF 7F.
  EXPECT_EQ(TempDir::Read(pay).substr(207, 4), std::string("\xfd\xff\xff\x7f", 4));
}

TEST_F(QxdataTest, LoadKeepsOtherBytesAndAppends) {
  const std::string file = Path("LABSTD.001");
  // A record here is three 4-byte reals. The filler 0x55 makes any byte that the load touches
  // without being asked stand out.
  std::string bytes(12, '\x55');
  TempDir::Write(file, bytes + "xyz");  // a partial record at the end is dropped, and said to be
  // The header also shows what is tolerated: other letter case, a blank after the comma, and CR LF
  // line ends.
  ASSERT_EQ(Qx({"load", file, "--csv", "-"}, "Record, F2\r\n1,1\r\n"), 0) << err_.str();
  // Only f2, the middle four bytes, may change: 1 in MBF is 00 00 00 81. The fields on either side
  // keep their filler and the three stray bytes are gone.
  EXPECT_EQ(TempDir::Read(file), std::string(4, '\x55') + std::string("\0\0\0\x81", 4) + std::string(4, '\x55'));
  EXPECT_NE(out_.str().find("1 rows loaded, 0 records appended; the partial last record (3 bytes) was dropped"),
            std::string::npos)
      << out_.str();
  // The file holds one record, so row 2 appends, and record 3 is in range only because the row
  // before it has already made record 2.
  ASSERT_EQ(Qx({"load", file, "--csv", "-"}, "record,f3\n2,-1\n3,0.5\n"), 0) << err_.str();
  const std::string got = TempDir::Read(file);
  ASSERT_EQ(got.size(), 36u);
  // In the appended records the fields not named are zero bytes. -1 has the bytes of 1 with the
  // sign bit set in the third byte, and 0.5 has an exponent one lower, 80.
  EXPECT_EQ(got.substr(12), std::string(8, '\0') + std::string("\0\0\x80\x81", 4) +
                                std::string(8, '\0') + std::string("\0\0\0\x80", 4));
  EXPECT_NE(out_.str().find("2 rows loaded, 2 records appended"), std::string::npos) << out_.str();

  // Reals with exponent 0 read 0 whatever their other bytes: a cell still
  // showing that 0 leaves those bytes alone; a changed cell is encoded.
  const std::string junk_zero = std::string("\x12\x34\x56\0", 4);
  TempDir::Write(file, junk_zero + junk_zero + junk_zero);
  // The cell is compared as text with what a dump would show. For f1 the cell 0 matches, so the
  // junk stays; for f2 the cell 0.0 is equal in value but not in text, so zero bytes are written;
  // f3 becomes 2, with exponent 82.
  ASSERT_EQ(Qx({"load", file, "--csv", "-"}, "record,f1,f2,f3\n1,0,0.0,2\n"), 0) << err_.str();
  EXPECT_EQ(TempDir::Read(file), junk_zero + std::string(4, '\0') + std::string("\0\0\0\x82", 4));
}

// Rows in any order over a file larger than the load's window of records:
// each lands in its record, the rest stays, an append follows the last.
TEST_F(QxdataTest, LoadInAnyOrderOverALargeFile) {
  const std::string file = Path("LABSTD.001");
  const int count = 20000;  // 240 000 bytes: several windows
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    Record r(LabourStandardsLayout());
    // Each record carries its own number in f1, so a record that ended up in the wrong place can
    // be told.
    r.SetSingle(1, n);
    bytes += r.bytes();
  }
  TempDir::Write(file, bytes);
  // The rows jump from the end to the start, to the middle, past the end and back, so records
  // already passed have to be reached again. 20001 is one past the last record and therefore an
  // append.
  ASSERT_EQ(Qx({"load", file, "--csv", "-"}, "record,f2\n20000,1\n1,2\n9000,3\n20001,4\n2,5\n9001,6\n"), 0)
      << err_.str();
  // The result is read through RecordFile instead of a dump, so that a mistake shared by load and
  // dump would not hide.
  RecordFile f = RecordFile::OpenExistingReadOnly(file, LabourStandardsLayout());
  ASSERT_EQ(f.RecordCount(), count + 1);
  const std::pair<int, float> changed[] = {{20000, 1}, {1, 2}, {9000, 3}, {20001, 4}, {2, 5}, {9001, 6}};
  for (const auto& [n, v] : changed) EXPECT_EQ(f.Read(n).Single(2), v) << n;
  // These are neighbours of the changed records, where a row written one place off would show.
  for (int n : {3, 8999, 9002, 19999}) {
    EXPECT_EQ(f.Read(n).Single(1), n);
    EXPECT_EQ(f.Read(n).Single(2), 0);
  }
  EXPECT_EQ(f.Read(20001).Single(1), 0);
  // A refused row anywhere leaves every record as it was.
  const std::string before = TempDir::Read(file);
  // The good row for record 5 comes first and the bad one is almost 15000 records further on, so
  // the load may not write what it has finished before the last row is accepted.
  EXPECT_EQ(Qx({"load", file, "--csv", "-"}, "record,f2\n5,7\n15000,x\n"), 1);
  EXPECT_EQ(TempDir::Read(file), before);
}

TEST_F(QxdataTest, DumpForms) {
  const std::string file = Path("QXDINVT.001");
  Record r(InventoryLayout());
  r.SetText(1, "Tomatoes, diced");
  // 2.675 and the NOT_ENTERED value tell the two forms of dump apart: the plain one prints 2.675
  // and -0.0001, the masked one rounds to two decimals and prints 2.68 and -0.00.
  r.SetFromText(8, "2.675");
  r.SetSingle(80, NOT_ENTERED);
  Record r2(InventoryLayout());
  r2.SetText(1, "Say \"cheese\"");
  TempDir::Write(file, r.bytes() + r2.bytes());

  ASSERT_EQ(Qx({"dump", file, "--fields", "1,8,80"}), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "record,f1,f8,f80\n1,\"Tomatoes, diced\",2.675,-0.0001\n2,\"Say \"\"cheese\"\"\",0,0\n");
  // With --masked the description keeps its full width of 18 characters, trailing blanks included,
  // where the plain dump cuts them off.
  ASSERT_EQ(Qx({"dump", file, "--fields", "1,8,80", "--records", "1", "--masked", "--names"}), 0);
  EXPECT_EQ(out_.str(),
            "record,Item description.,Vend price (1),ending invt post\n"
            "1,\"Tomatoes, diced   \",  2.68,   -0.00\n");
  // The range 2- runs to the end of the file. JSON escapes the quotes with backslashes, where CSV
  // doubles them.
  ASSERT_EQ(Qx({"dump", file, "--fields", "1,80", "--records", "2-", "--json"}), 0);
  EXPECT_EQ(out_.str(), "[\n  {\"record\": 2, \"f1\": \"Say \\\"cheese\\\"\", \"f80\": 0}\n]\n");
  // the hourly file's text fields with numeric masks show their value
  Record h(HourlyLayout());
  h.SetSingle(1, 5);
  h.SetText(3, "12.5");
  TempDir::Write(Path("QXDHOUR.001"), h.bytes());
  ASSERT_EQ(Qx({"dump", Path("QXDHOUR.001"), "--masked"}), 0);
  EXPECT_EQ(out_.str(), "record,f1,f2,f3,f4,f5,f6\n1,   5.00,   0.00,  12.50,   0.00,   0.00,  0.00\n");
  // an integer stored as two blanks shows 0 through its mask, as the browser
  // shows it; the plain dump shows the stored value
  TempDir::Write(Path("QXDITEM.001"), Record::BlankBytes(SalesItemLayout()).replace(22, 2, "  "));
  ASSERT_EQ(Qx({"dump", Path("QXDITEM.001"), "--fields", "3", "--masked"}), 0);
  EXPECT_EQ(out_.str(), "record,f3\n1, 0\n");
  // Two blanks are the bytes 20 20, which as an integer make 32 + 32 * 256 = 8224.
  ASSERT_EQ(Qx({"dump", Path("QXDITEM.001"), "--fields", "3"}), 0);
  EXPECT_EQ(out_.str(), "record,f3\n1,8224\n");
  // descriptions that repeat are told apart by their field numbers, and
  // such a dump loads back
  TempDir::Write(Path("QXDPAY.001"), Record::BlankBytes(PayrollLayout()));
  ASSERT_EQ(Qx({"dump", Path("QXDPAY.001"), "--names", "--fields", "1,26,44"}), 0);
  EXPECT_EQ(out_.str(), "record,EMPLOYEE NAME,MISC TOTAL 1 (f26),MISC TOTAL 1 (f44)\n1,,0,0\n");
  ASSERT_EQ(Qx({"load", Path("QXDPAY.001"), "--csv", "-"},
               "record,employee name,MISC TOTAL 1 (f26),MISC TOTAL 1 (f44)\n1,Ann,1.5,7\n"), 0)
      << err_.str();
  ASSERT_EQ(Qx({"dump", Path("QXDPAY.001"), "--fields", "1,26,44"}), 0);
  EXPECT_EQ(out_.str(), "record,f1,f26,f44\n1,Ann,1.5,7\n");
  // The bare description fits both f26 and f44, so the load refuses it instead of picking one.
  EXPECT_EQ(Qx({"load", Path("QXDPAY.001"), "--csv", "-"}, "record,MISC TOTAL 1\n1,2\n"), 1);
}

TEST_F(QxdataTest, DamagedFilesDumpAtEveryLength) {
  const std::string full = RandomRecords(FinancialLayout(), 2, 3);
  const std::string file = Path("QXDFIN.001");
  // A record is 430 bytes and the file two of them. Steps of 7 visit 0, 7, 14 and so on up to 854,
  // cutting the file inside many different fields; of these lengths only 0 is a whole number of
  // records, and the empty file must dump without the warning.
  for (std::size_t len = 0; len <= full.size(); len += 7) {
    TempDir::Write(file, full.substr(0, len));
    for (auto form : {"--csv", "--json", "--masked"}) {
      // A partial record is no failure: the status stays 0 in each form and the remark goes to the
      // error output.
      ASSERT_EQ(Qx({"dump", file, form}), 0) << len << form;
      const bool partial = len % 430 != 0;
      EXPECT_EQ(err_.str().find("not a whole record") != std::string::npos, partial) << len;
    }
  }
}

TEST_F(QxdataTest, CommandLine) {
  TempDir::Write(Path("README"), "x");
  // 160 blanks make exactly one vendor record, which the cases about --records below count on.
  TempDir::Write(Path("QXDVEND"), std::string(160, ' '));
  // Status 2 goes to a command line that cannot be carried out as written, 1 to a file or a layout
  // name that is not found, and 0 to a dump that asks for records past the end, which only gets a
  // remark. An unknown layout is therefore 2 after --layout but 1 as the argument of layouts.
  struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{}, 2, "usage"},
      {{"frob"}, 2, "unknown command"},
      {{"dump"}, 2, "needs a FILE"},
      {{"dump", Path("README")}, 2, "cannot tell the layout"},
      // The site's text files are named as such.
      {{"dump", Path("QXDAPACC.001")}, 2, "is a text file (the account table), not a record file"},
      {{"dump", Path("PAYTRANS")}, 2, "is a text file (the payroll transfer switch)"},
      {{"dump", Path("storenum.002")}, 2, "is a text file (the store number of the payroll transfer)"},
      {{"dump", Path("PSYS1228.p01")}, 2, "is a text file (a projected order)"},
      {{"dump", Path("PSYS12X8.p01")}, 2, "cannot tell the layout"},
      {{"dump", Path("QXDVEND"), "--layout", "nonesuch"}, 2, "no layout named"},
      {{"dump", Path("NOFILE"), "--layout", "vendor"}, 1, "no such file"},
      {{"dump", Path("QXDVEND"), "--records", "x"}, 2, "--records"},
      {{"dump", Path("QXDVEND"), "--fields", "3-1"}, 2, "--fields"},
      {{"dump", Path("QXDVEND"), "--fields", "1,9"}, 2, "layout vendor has fields 1 to 8"},
      {{"dump", Path("QXDVEND"), "--fields", "7-12"}, 2, "has fields 1 to 8"},
      {{"dump", Path("QXDVEND"), "--records", "1,5"}, 0, "holds 1 record; --records \"1,5\" asks"},
      {{"dump", Path("QXDVEND"), "--records", "3-"}, 0, "holds 1 record;"},
      {{"dump", Path("QXDVEND"), "--bogus"}, 2, "unknown option"},
      {{"load", Path("QXDVEND")}, 2, "needs --csv"},
      {{"layouts", "nonesuch"}, 1, "no layout named"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Qx(c.args), c.status) << c.message;
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
  }
  // The dump of a missing file must not create it on the way to its message.
  EXPECT_FALSE(fs::exists(Path("NOFILE")));
  // The category file: a code and a description.
  TempDir::Write(Path("QXD410"), "B BAKERY                      D DAIRY                       ");
  ASSERT_EQ(Qx({"dump", Path("QXD410")}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "record,f1,f2\n1,B,BAKERY\n2,D,DAIRY\n");
  ASSERT_EQ(Qx({"layouts", "inventory"}), 0);
  EXPECT_NE(out_.str().find("f86\toffset 344\tsize 21\tA21"), std::string::npos) << out_.str();
  ASSERT_EQ(Qx({"layouts"}), 0);
  // Without a name the command lists the layouts, and a layout added to AllLayouts has to turn up
  // here with no change to the test.
  for (const Layout* l : AllLayouts())
    EXPECT_NE(out_.str().find(std::string(l->name()) + ": "), std::string::npos) << l->name();
}

}  // namespace
}  // namespace qx::qxdata
