/*
 * Runs the payroll transfer through its screens and checks the files it leaves behind. A script of
 * keys chooses the current store or all stores; the program reads the store table and PAYTRANS,
 * then writes one PADQXS file per user number, named after it. Employee files, transfer files and
 * printer notes belong together: a transfer either completes or leaves the old files as they were.
 * The tests therefore start from known old contents and compare files after the run, including
 * after a failure, a recovery and a wait for a lock.
 */
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "datafiles/update_unit.h"
#include "qx0500_fixture.h"
#include "support/lock_holder.h"

namespace qx::qx0500 {
namespace {

namespace fs = std::filesystem;
using keys::Down;
using keys::Enter;
using keys::F1;

// Shared setting of four stores and three users' worth of table entries: 001 and 002 go to user 7,
// 003 has no user, 004 goes to user 9.
class TransferTest : public Qx0500Test {
 protected:
  void SetUp() override {
    Qx0500Test::SetUp();
    // User 7 is written once with blanks and once with zeros, and store 2 with blanks, so the
    // stores are joined only if the numbers are compared by value.
    MakeStoreTable({{"001", "  7"}, {"  2", "007"}, {"003", "   "}, {"004", "009"}});
    // BARNES has a BAR deduction of (10 + 1.5 x 2) x 0.1 = 1.30. The transfer stores it in the
    // employee file, which makes this file the one that shows whether a transfer took effect.
    MakeEmployees("001", {kPaid("ADAMS", "11"), [](Record& r) {
                            kPaid("BARNES", "12")(r);
                            r.SetText(f::kFlags, "BAR");
                            r.SetSingle(f::kRegular3, 10);
                            r.SetSingle(f::kOvertime3, 2);
                            r.SetSingle(f::kMiscTotal4, 0.1f);
                          }});
    // DAVIS has no payroll number: format one leaves him out with a note, format two sends him.
    MakeEmployees("002", {kPaid("CLARK", "21"), kPaid("DAVIS", "")});
    MakeEmployees("004", {kPaid("EVANS", "41")});
    testkit::TempDir::Write(Path("PAYTRANS"), "FIXED\r\n");
    // Old contents tell a file that was replaced from one that was not touched.
    testkit::TempDir::Write(Ctx().PayrollPath + "PADQXS.009", "OLD NINE");
    testkit::TempDir::Write(Ctx().PayrollPath + "PADQXS.007", "OLD SEVEN");
  }
  std::string TransferFile(const std::string& user) const {
    return testkit::TempDir::Read(Ctx().PayrollPath + "PADQXS." + user);
  }
  // Steps through 256-byte records and takes five characters after the six-digit payroll number,
  // so BARNES reads as "BARNE". A remainder shorter than a record is ignored, which is why a test
  // may also need to check the size.
  static std::vector<std::string> Names(const std::string& file) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at + 256 <= file.size(); at += 256) names.push_back(file.substr(at + 6, 5));
    return names;
  }
};

TEST_F(TransferTest, AllStoresSharingAUserGoIntoOneFileInTableOrder) {
  Script({{K("", {Down, Enter}), nullptr}});
  EXPECT_EQ(Run(0 + 3), "QX0000");
  // The screen as the transfer left it.
  EXPECT_EQ(At(1, 30, 20), "QXS PAYROLL TRANSFER");
  EXPECT_EQ(At(4, 1, 7), "001 007");
  EXPECT_EQ(At(5, 1, 7), "002 007");
  EXPECT_EQ(At(6, 1, 7), "003 000");
  EXPECT_EQ(At(8, 1, 39), "Store : 001  Transferring to user # 007");
  EXPECT_EQ(At(9, 1, 15), "000011  ADAMS  ");
  EXPECT_EQ(At(10, 1, 3), " 1 ");
  const std::string seven = TransferFile("007");
  ASSERT_EQ(seven.size(), 3u * 256);
  EXPECT_EQ(Names(seven), (std::vector<std::string>{"ADAMS", "BARNE", "CLARK"}));
  // The second record starts at 256, and fixed deduction 2 lies 173 bytes into it.
  EXPECT_EQ(seven.substr(256 + 173, 10), "      -130");  // the BAR deduction sent
  EXPECT_EQ(Names(TransferFile("009")), (std::vector<std::string>{"EVANS"}));
  EXPECT_NEAR(Employee(2).Single(f::kFixed2), -1.3, 1e-6);  // and kept in the employee file
  // The number in the first note is the employee's record number within store 002. Store 003 is
  // reported and the run goes on to store 004.
  EXPECT_EQ(Printed(), "No payroll # for :  2 DAVIS                     \r\n"
                       "Store : 003  ** Invalid user number **\r\n");
  EXPECT_TRUE(FileExists(Path("PAYTRANS")));
  // The new contents are prepared under this name and must not remain after a completed transfer.
  EXPECT_FALSE(FileExists(Ctx().PayrollPath + "PADQXS.007.qxnew"));

  // Run again in the same period: the same file, the deduction not added twice.
  Script({{K("", {Down, Enter}), nullptr}, {K("", {F1}), nullptr}});
  Run(3);
  EXPECT_EQ(TransferFile("007"), seven);
  EXPECT_NEAR(Employee(2).Single(f::kFixed2), -1.3, 1e-6);
}

TEST_F(TransferTest, TheCurrentStoreReplacesOnlyItsUsersFile) {
  Ctx().StoreNumber = "004";
  Script({{K("", {Enter}), nullptr}, {K("", {F1}), nullptr}});
  Run(3);
  EXPECT_EQ(Names(TransferFile("009")), (std::vector<std::string>{"EVANS"}));
  EXPECT_EQ(TransferFile("007"), "OLD SEVEN");
  // Nothing printed means stores 002 and 003 were not visited, since both would have caused a
  // note.
  EXPECT_EQ(Printed(), "");
}

TEST_F(TransferTest, ACurrentStoreMissingFromTheTableTransfersNothing) {
  Ctx().StoreNumber = "008";
  MakeNamed("008", 1);
  Script({{K("", {Enter}), nullptr}, {K("", {F1}), nullptr}});
  Run(3);
  EXPECT_EQ(Printed(), "Store :   ** Invalid user number **\r\n");
  EXPECT_EQ(TransferFile("007"), "OLD SEVEN");
  EXPECT_EQ(TransferFile("009"), "OLD NINE");
}

TEST_F(TransferTest, ATransferThatFailsHalfWayChangesNothing) {
  // The second transfer file cannot be put in place: the first is replaced
  // by then and must come back.
  fs::create_directories(Ctx().PayrollPath + "PADQXS.009.qxnew/in-the-way");
  const std::string store1 = testkit::TempDir::Read(PayPath("001"));
  Script({{K("", {Down, Enter}), nullptr}, {K("", {Enter}), nullptr}});
  Run(3);
  EXPECT_NE(testkit::TempDir::Read(Path("QXDELOG")).find("PROG QX0500"), std::string::npos);
  EXPECT_EQ(TransferFile("007"), "OLD SEVEN");
  EXPECT_EQ(TransferFile("009"), "OLD NINE");
  EXPECT_EQ(testkit::TempDir::Read(PayPath("001")), store1);  // no BAR deduction left behind
  // What the rollback could not tidy is finished by the next program's start.
  fs::remove_all(Ctx().PayrollPath + "PADQXS.009.qxnew");
  // The obstacle must be gone before this call. Recovery then removes the journal, and the checks
  // after it show that it restores the old state and does not complete the transfer.
  RecoverUpdates(Ctx().DataPath, "QX0500", {Ctx().PayrollPath});
  EXPECT_FALSE(FileExists(Path("QXDJRNL")));
  EXPECT_EQ(TransferFile("007"), "OLD SEVEN");
  EXPECT_EQ(TransferFile("009"), "OLD NINE");
  EXPECT_EQ(testkit::TempDir::Read(PayPath("001")), store1);
}

// The data files locked by another terminal past the wait: nothing is
// transferred, the pop-up says so and the choice of stores comes back.
TEST_F(TransferTest, ATransferKeptWaitingByAnotherProgramTransfersNothingAndAsksAgain) {
  // The short times keep the test from sitting through the normal wait; the object has to live
  // until the run is over.
  testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  // Held through a pointer so that the script can release the lock in the middle of the run.
  auto other = std::make_unique<testkit::LockHeldElsewhere>(Ctx().DataPath);
  const std::string store1 = testkit::TempDir::Read(PayPath("001"));
  Script({{K("", {Down, Enter}), [this] {
             EXPECT_TRUE(Shows("Another program is updating the data files."));
             EXPECT_TRUE(Shows("Nothing was transferred: choose the transfer"));
             EXPECT_EQ(TransferFile("007"), "OLD SEVEN");
           }},
          {K("", {Enter}), [&] {
             EXPECT_TRUE(Shows("All Stores")) << "the choice again";
             other.reset();
           }},
          {K("", {Down, Enter}), nullptr}});
  EXPECT_EQ(Run(3), "QX0000");
  EXPECT_EQ(Names(TransferFile("007")), (std::vector<std::string>{"ADAMS", "BARNE", "CLARK"}));
  // The employee file differs now because BARNES's deduction was stored.
  EXPECT_NE(testkit::TempDir::Read(PayPath("001")), store1);
  EXPECT_FALSE(FileExists(Path("QXDELOG")));
}

TEST_F(TransferTest, ControlFileWithCsvSelectsFormatTwoForEveryStore) {
  // The word CSV inside a longer text is enough to select the format.
  testkit::TempDir::Write(Path("PAYTRANS"), "use CSV lines\r\n");
  testkit::TempDir::Write(Path("storenum.002"), "102\r\n");
  Script({{K("", {Enter}), nullptr}});  // "Current Store": the choice does not matter
  EXPECT_EQ(Run(3), "QX0000");
  const std::string seven = TransferFile("007");
  EXPECT_EQ(seven.substr(0, 38), "  1,  1,     1.00,     0.00,    11.00,");
  // Store 002 sends 102 from its storenum file as payroll store number, while the second column
  // keeps 2.
  EXPECT_NE(seven.find("\r\n  1,  2,   102.00,     0.00,    21.00,\"           \",\"CLARK"), std::string::npos);
  EXPECT_EQ(std::count(seven.begin(), seven.end(), '\n'), 4);  // 2 + 2 (no payroll number is sent too)
  const std::string nine = TransferFile("009");
  EXPECT_EQ(std::count(nine.begin(), nine.end(), '\n'), 1);
  EXPECT_TRUE(FileExists(Path("storenum.001")));
  // The absent storenum file was created empty, and an empty one means the store's own number,
  // hence the 1.00 in the first line.
  EXPECT_EQ(testkit::TempDir::Read(Path("storenum.001")), "");
  EXPECT_EQ(Employee(2).Single(f::kFixed2), 0);  // no deductions in this format
}

// A 10-digit time-clock number does not fit "######.##,": the employee is
// left out with a printer line naming the value, the others go as usual.
TEST_F(TransferTest, FormatTwoLeavesOutAnEmployeeWithAValueTooWideAndPrintsWhy) {
  testkit::TempDir::Write(Path("PAYTRANS"), "CSV\r\n");
  MakeEmployees("001", {kPaid("ADAMS", "11"), [](Record& r) {
                          kPaid("BARNES", "12")(r);
                          r.SetText(f::kTimeClock, "1234567890");
                        }});
  Script({{K("", {Enter}), nullptr}});
  EXPECT_EQ(Run(3), "QX0000");
  const std::string seven = TransferFile("007");
  // A percent sign would mark a value that overflowed its mask.
  EXPECT_EQ(seven.find('%'), std::string::npos) << seven;
  EXPECT_EQ(seven.find("1234567890"), std::string::npos);
  EXPECT_EQ(std::count(seven.begin(), seven.end(), '\n'), 3);  // ADAMS, CLARK, DAVIS
  EXPECT_NE(Printed().find("Time clock number too large for :  2 BARNES"), std::string::npos) << Printed();
}

TEST_F(TransferTest, AMissingControlFileIsCreatedEmptyAndMeansFormatOne) {
  fs::remove(Path("PAYTRANS"));
  Script({{K("", {Down, Enter}), nullptr}, {K("", {F1}), nullptr}});
  Run(3);
  EXPECT_TRUE(FileExists(Path("PAYTRANS")));
  EXPECT_EQ(testkit::TempDir::Read(Path("PAYTRANS")), "");
  // One 256-byte record, EVANS, shows the fixed format was used.
  EXPECT_EQ(TransferFile("009").size(), 256u);
}

}  // namespace
}  // namespace qx::qx0500
