// The visit of the posting run: the menu, the same-day holding path, a run
// without a session, the abort, the restore of relocated posting fields and
// a run whose printer is left with F1.
#include <optional>

#include "qx0405_fixture.h"
#include "support/lock_holder.h"

namespace qx::qx0405 {
namespace {

// Every item made here also carries 2 batches made with a yield of 3, so a test can tell whether a
// run kept, cleared or posted the batch fields without setting them itself.
Record Counted(std::string_view description, float count, float received = 0) {
  Record r = Qx0405Test::Item(description);
  r.SetSingle(f::kEndingPost, count);
  r.SetSingle(f::kReceivedPost, received);
  r.SetSingle(f::kBatchesMade, 2);
  r.SetSingle(f::kBatchYield, 3);
  return r;
}

// Gives the raw bytes of one save record, so records can be joined with + into a save file with
// nothing between them.
std::string SaveRecord(int record, std::vector<float> fields) {
  Record r(PrePostSaveLayout());
  r.SetInt(prepost_f::kRecordNumber, record);
  // The values go into consecutive single fields in the order given. With {7, 1, 0, 0, 3, 0} the
  // restore test below finds 7 in kEndingPost, 1 in kTransInPost and 3 in kReceivedPost; the third
  // value comes back in kTransOutPost.
  for (std::size_t k = 0; k < fields.size(); ++k) r.SetSingle(prepost_f::kField80 + static_cast<int>(k), fields[k]);
  return r.bytes();
}

// Three visits in a row, each but the first starting from the context the one before handed over,
// so the route, the operation and the batch state build up as they do between programs.
TEST_F(Qx0405Test, MenuOffersBatchPostingOnlyWithRecipesAndSendsTheUserBack) {
  WriteInventory({Counted("Milk", 1)});
  MidWeekSession();
  // A leftover operation from other work, planted to show that going back to the posting screen
  // empties it.
  Ctx().Operation = "*ORDER 001";
  EXPECT_EQ(RunWith({keys::Enter}), "QX0502");
  EXPECT_NE(seen_.find("Go back to Inventory posting screen"), std::string::npos);
  EXPECT_EQ(seen_.find("Batch posting screen"), std::string::npos);
  ProgramContext c = launcher_->last().context;
  EXPECT_EQ(c.TemplateName, "INVPST2");
  EXPECT_EQ(c.Operation, "") << "the posting screen never opens on an old order review";
  EXPECT_EQ(c.ViaRoute, "VIA02QX0405");
  EXPECT_EQ(c.CallerMode, 1);

  // A recipe without ingredients is enough for the menu to offer batch posting. The new item takes
  // the second place, so Down and Enter now choose it; in the tests without recipes the same two
  // keys start the posting.
  AddRecipe(1, 1, {});
  Ctx() = c;
  EXPECT_EQ(RunWith({keys::Down, keys::Enter}), "QX0502");
  EXPECT_NE(seen_.find("      Go to Batch posting screen"), std::string::npos);
  c = launcher_->last().context;
  EXPECT_EQ(c.TemplateName, "BATCHADJ");
  EXPECT_EQ(c.Operation, "POST BATCHES");
  EXPECT_EQ(c.BatchState, "0000");

  Ctx() = c;
  // With kEndRow blank on top of the context from the batch visit, the item reads "Go back to"
  // instead of "Go to", and the same keys hand over BATCHPST instead of BATCHADJ.
  Ctx().PostingArgs[posting_arg::kEndRow] = Marks("      ");
  EXPECT_EQ(RunWith({keys::Down, keys::Enter}), "QX0502");
  EXPECT_NE(seen_.find("  Go back to Batch posting screen"), std::string::npos);
  EXPECT_EQ(launcher_->last().context.TemplateName, "BATCHPST");
  EXPECT_EQ(ReadItem(1).Single(f::kEndingPost), 1.0f) << "going back changes no record";
}

// The question is asked before any record is touched, so answering No must leave both the counts
// and the batch figures as entered.
TEST_F(Qx0405Test, F1AtTheMenuAsksFirstAndNoKeepsEveryFigure) {
  WriteInventory({Counted("Milk", 4, 6), Counted("Eggs", 0)});
  MidWeekSession();
  // Enter answers No: the menu again, whose Enter goes back to the screen.
  EXPECT_EQ(RunWith({keys::F1, keys::Enter, keys::Enter}), "QX0502");
  EXPECT_EQ(ReadItem(1).Single(f::kEndingPost), 4.0f);
  EXPECT_EQ(ReadItem(2).Single(f::kBatchesMade), 2.0f);
  // A stray key beeps and asks again; N, F1 and Esc answer No too.
  for (Key no : {Key('N'), keys::F1, keys::Esc}) {
    // Each answer starts from the context the last run handed over, which also shows that a
    // refused abort leaves a session the menu can go on with.
    Ctx() = launcher_->last().context;
    // The stray x uses up no answer: the next key is still read by the question, and the final
    // Enter is read by the menu.
    EXPECT_EQ(RunWith({keys::F1, Key('x'), no, keys::Enter}), "QX0502") << no;
    EXPECT_EQ(ReadItem(1).Single(f::kEndingPost), 4.0f);
  }
}

TEST_F(Qx0405Test, F1AtTheMenuAbortsAndClearsEveryPostingAndBatchField) {
  // Eggs has a real count of 0, which is not the same as no count. The abort has to turn it into
  // NOT_ENTERED just like the 4 of Milk.
  WriteInventory({Counted("Milk", 4, 6), Counted("Eggs", 0)});
  MidWeekSession();
  EXPECT_EQ(RunWith({keys::F1, Key('Y')}), "QX0000");
  for (int n : {1, 2}) {
    const Record r = ReadItem(n);
    // A cleared count is NOT_ENTERED, while the other posting and batch fields are cleared to 0. A
    // count left at 0 would read as an item counted and found empty.
    EXPECT_EQ(r.Single(f::kEndingPost), NOT_ENTERED);
    for (int field : {f::kTransInPost, f::kReceivedPost, f::kBatchesMade, f::kBatchYield})
      EXPECT_EQ(r.Single(field), 0.0f) << n << " " << field;
    EXPECT_EQ(r.Single(f::kCurDay + f::kEnding), 0.0f) << "nothing posted";
  }
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(launcher_->last().context.PostingArgs[posting_arg::kPostingDate], "");

  // Under orientation "A" the day's receipts stay.
  WriteInventory({Counted("Milk", 4, 6)});
  MidWeekSession();
  Ctx().OrientFlag = "A";
  // The answer is taken in lower case too. Only the receipts are spared under this orientation;
  // the batches made are still cleared.
  EXPECT_EQ(RunWith({keys::F1, Key('y')}), "QX0000");
  EXPECT_EQ(ReadItem(1).Single(f::kReceivedPost), 6.0f);
  EXPECT_EQ(ReadItem(1).Single(f::kBatchesMade), 0.0f);
}

TEST_F(Qx0405Test, TheEndOfARunRestoresRelocatedFieldsOnceAndSkipsStraySaveRecords) {
  WriteInventory({Counted("Milk", 4), Item("Eggs"), Item("Salt")});
  const std::string save = SystemFileName("QXDINVT.$$$");
  // Of the five pieces only those for records 2 and 3 can be restored: 0 and 300 name no item
  // among the three on file, and the last ten bytes are too short for a whole record. The stray
  // ones stand in the middle, so the restore must pass over them and go on to record 3.
  testkit::TempDir::Write(save, SaveRecord(2, {7, 1, 0, 0, 3, 0}) + SaveRecord(0, {9}) +
                                    SaveRecord(300, {9}) + SaveRecord(3, {NOT_ENTERED, 0, 2}) +
                                    std::string(10, 'x'));
  MidWeekSession("restore");

  EXPECT_EQ(Post(false), "QX0int");
  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kEnding), 4.0f);
  const Record eggs = ReadItem(2);
  EXPECT_EQ(eggs.Single(f::kEndingPost), 7.0f);
  EXPECT_EQ(eggs.Single(f::kTransInPost), 1.0f);
  EXPECT_EQ(eggs.Single(f::kReceivedPost), 3.0f);
  EXPECT_EQ(eggs.Single(f::kCurDay + f::kEnding), 0.0f) << "restored after the posting, not posted";
  EXPECT_EQ(ReadItem(3).Single(f::kTransOutPost), 2.0f);
  EXPECT_EQ(testkit::TempDir::Read(save), "") << "restored once: the save file is emptied";
  // The report covers what was posted. Eggs holds a count of 7 by the end of the run, but it came
  // back only after the posting and so has no line.
  EXPECT_NE(Printed().find("Milk"), std::string::npos);
  EXPECT_EQ(Printed().find("Eggs"), std::string::npos);
}

// The held batch figures come back after this session's batches are posted:
// they are neither credited nor charged by it, and are restored only once.
TEST_F(Qx0405Test, HeldBatchFiguresComeBackAfterTheSessionsBatchesArePosted) {
  // The description already has its (BAT) prefix, and the item has this session's own batch of 1
  // with an actual yield of 2. The held figures of 5 and 9 are for the same item, so a wrong order
  // of steps would mix the two.
  Record dough = Item("(BAT)Dough");
  dough.SetSingle(f::kBatchesMade, 1);
  dough.SetSingle(f::kBatchYield, 2);
  WriteInventory({Item("Flour"), dough});
  AddRecipe(2, 2, {{1, 1000}});
  Record held(PrePostBatchLayout());
  held.SetInt(prepost_batch_f::kRecordNumber, 2);
  held.SetSingle(prepost_batch_f::kBatchesMade, 5);
  held.SetSingle(prepost_batch_f::kBatchYield, 9);
  // Relocated posting fields and held batch figures are kept in two separate files. The first is
  // empty here, so only the batch figures have anything to restore.
  testkit::TempDir::Write(SystemFileName("QXDINVT.$$$"), "");
  testkit::TempDir::Write(SystemFileName("QXDINVT.$$B"), held.bytes());
  MidWeekSession("restore");

  EXPECT_EQ(Post(true), "QX0int");
  const Record d = ReadItem(2);
  // One batch times the recipe's yield of 2 credits 2, and the flour is charged 1 x 1000
  // thousandths = 1. Had the held figures been restored before the posting, the credit would be 5
  // x 2 = 10 and the charge 5.
  EXPECT_EQ(d.Single(f::kCurDay + f::kTransIn), 2.0f) << "this session's one batch of 2";
  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kTransOut), 1.0f);
  // Posting a batch sets both batch fields to 0, so the held 5 and 9 can only survive if they are
  // written after it.
  EXPECT_EQ(d.Single(f::kBatchesMade), 5.0f);
  EXPECT_EQ(d.Single(f::kBatchYield), 9.0f);
  EXPECT_EQ(testkit::TempDir::Read(SystemFileName("QXDINVT.$$B")), "");
}

// The data files follow the store number in the context. The run is started under store 001 with a
// session that belongs to 002, and must work on the files of 002.
TEST_F(Qx0405Test, TheSessionPostsAndRestoresInItsOwnStore) {
  Ctx().StoreNumber = "002";
  WriteInventory({Counted("Milk", 4), Item("Eggs")});
  testkit::TempDir::Write(SystemFileName("QXDINVT.$$$"), SaveRecord(2, {7}));
  // This file names the store that the saved fields belong to.
  testkit::TempDir::Write(SystemFileName("QXDINVT.$$S"), "002\r\n");
  Ctx().StoreNumber = "001";
  // Store 001 also has two items, so a posting or a restore that went to the wrong store would
  // find records 1 and 2 there and show up in the checks at the end.
  WriteInventory({Item("Other store"), Item("Other store")});
  Ctx().PostingStore = "002";
  MidWeekSession("restore");

  EXPECT_EQ(Post(false), "QX0int");
  EXPECT_EQ(launcher_->last().context.PostingStore, "");
  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kEnding), 4.0f) << "store 002's files";
  EXPECT_EQ(ReadItem(2).Single(f::kEndingPost), 7.0f);
  // The run leaves the context on store 002, which is why the reads above need no change of store.
  // It is set back here to look at the other store's files.
  Ctx().StoreNumber = "001";
  EXPECT_EQ(ReadItem(1).Trimmed(f::kDescription), "Other store");
  EXPECT_EQ(ReadItem(2).Single(f::kEndingPost), NOT_ENTERED);
}

// Two visits for a posting dated on the current day. The first goes to batch entry and marks this
// in BatchState; the second finds BATCHDONE there and holds the posting instead of sending the
// user round again.
TEST_F(Qx0405Test, ASameDayPostingGoesToBatchEntryOnceThenIsHeld) {
  WriteInventory({Counted("Milk", 4)});
  Session({Marks("xx    "), Marks("      "), Marks("xx    "), Marks("xx    "), Marks("xx    "), Marks("xx    ")},
          {2026, 12, 24}, {2026, 12, 24});
  Ctx().OrientFlag = "D";
  // No keys are given: the hand-over to batch entry happens before any menu or message waits for
  // one.
  EXPECT_EQ(RunWith(), "QX0502");
  ProgramContext c = launcher_->last().context;
  EXPECT_EQ(c.BatchState, "BATCHDONE");
  EXPECT_EQ(c.TemplateName, "BATCHPST");
  EXPECT_EQ(c.Operation, "POST BATCHES");
  EXPECT_EQ(c.CallerMode, 1);
  // The held flag is kept in this file, so nothing may be marked as held before the second visit.
  EXPECT_FALSE(FileExists(DataFileName(MiscLayout())));

  Ctx() = c;
  // The one key only dismisses the holding message.
  EXPECT_EQ(RunWith({'x'}), "QX0000");
  EXPECT_NE(seen_.find("placed in a temporary holding area until"), std::string::npos);
  const Record misc =
      RecordFile::OpenExistingReadOnly(DataFileName(MiscLayout()), MiscLayout()).Read(1);
  EXPECT_EQ(misc.Text(misc_f::kPostedFlag), "P");
  EXPECT_EQ(ReadItem(1).Single(f::kEndingPost), 4.0f) << "held, not posted";
  EXPECT_EQ(ReadItem(1).Single(f::kBatchesMade), 2.0f);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(launcher_->last().context.BatchState, "");
}

// The test writes no files of its own, so even a file created merely by opening it would make the
// directory check fail.
TEST_F(Qx0405Test, WithoutASessionItSaysSoAndTouchesNoFile) {
  Ctx().PostingArgs = {};
  EXPECT_EQ(RunWith({'x'}), "QX0000");
  EXPECT_NE(seen_.find("No posting session is open."), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
  EXPECT_EQ(launcher_->last().context.ViaRoute, "");
}

TEST_F(Qx0405Test, APrinterLeftWithF1KeepsThePostingAndTheNextVisitPrintsAndFinishes) {
  WriteInventory({Counted("Milk", 4)});
  const std::string save = SystemFileName("QXDINVT.$$$");
  testkit::TempDir::Write(save, SaveRecord(1, {9}));
  MidWeekSession("restore");
  // The failure count is far beyond what a run can use up, so the printer keeps failing until F1
  // leaves it.
  printer_->FailNext(1000000, 27);
  EXPECT_EQ(RunWith({keys::Down, keys::Enter, keys::F1}), "QX0000");  // F1 on the printer screen
  ProgramContext c = launcher_->last().context;
  EXPECT_EQ(c.ViaRoute, "VIA02QX0405") << "the session goes on";
  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kEnding), 4.0f) << "the posting is durable";
  EXPECT_EQ(ReadItem(1).Single(f::kEndingPost), 9.0f)
      << "restored with the posting: a run left unfinished owes only its reports";
  EXPECT_EQ(testkit::TempDir::Read(save), "");
  // This file stands for reports still owed. It outlives the run, and it is gone once a later
  // visit has printed them.
  EXPECT_TRUE(FileExists(DataFileName("QXDPOSTR")));

  // The menu goes on with the session: the reports are printed, nothing is
  // posted twice, the relocated fields come back.
  printer_->FailNext(0, 0);
  Ctx() = c;
  // No keys are needed: with reports owed for this session the run goes straight to printing them,
  // without the menu.
  EXPECT_EQ(RunWith(), "QX0int");
  const std::string out = Printed();
  EXPECT_EQ(out.rfind("<A>\r\n", 0), 0u);
  EXPECT_NE(out.find("   1     Milk                      4.00"), std::string::npos) << out;
  // Milk now holds the restored count of 9. A second posting would move it into the current day
  // and leave NOT_ENTERED here, so 9 here and 4 in the day together show that only the reports
  // were done.
  EXPECT_EQ(ReadItem(1).Single(f::kEndingPost), 9.0f);
  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kEnding), 4.0f);
  EXPECT_FALSE(FileExists(DataFileName("QXDPOSTR")));
  EXPECT_EQ(launcher_->last().context.ViaRoute, "");
}

// The unfinished run left at the menu and a new session opened for the same
// dates: the earlier posting's reports are printed, and the new session still
// gets its menu and posts its own counts.
TEST_F(Qx0405Test, ANewSessionForTheSameDatesPostsItsOwnCountsAfterAnEarlierPendingReport) {
  WriteInventory({Counted("Milk", 4)});
  MidWeekSession();
  printer_->FailNext(1000000, 27);
  EXPECT_EQ(RunWith({keys::Down, keys::Enter, keys::F1}), "QX0000");
  ASSERT_TRUE(FileExists(DataFileName("QXDPOSTR")));

  printer_->FailNext(0, 0);
  // The context still carries the route of the unfinished session; the set-up on the next line
  // then opens the new session over it.
  Ctx() = launcher_->last().context;
  MidWeekSession();  // what the set-up hands over for the new session
  {
    // The inner block closes the file before the run starts, so the test does not hold it open
    // while the program uses it.
    RecordFile file = RecordFile::Open(DataFileName(InventoryLayout()), InventoryLayout());
    Record milk = file.Read(1);
    milk.SetSingle(f::kEndingPost, 7);
    file.Write(1, milk);
  }
  // Unlike a visit that only finishes its own reports, this one needs the keys: owed reports must
  // not be taken as the end of the new session, whose count of 7 is still to be posted.
  EXPECT_EQ(RunWith({keys::Down, keys::Enter}), "QX0int");
  EXPECT_NE(seen_.find("Post to Inventory"), std::string::npos) << seen_;
  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kEnding), 7.0f);
  EXPECT_EQ(ReadItem(1).Single(f::kEndingPost), NOT_ENTERED);
  const std::string out = Printed();
  // The line with 4.00 can only come from the earlier session, since Milk was set to 7 before this
  // run. Its report is printed from what that run left behind.
  const std::size_t first = out.find("   1     Milk                      4.00");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_GT(out.find("   1     Milk                      7.00"), first) << out;
  EXPECT_FALSE(FileExists(DataFileName("QXDPOSTR")));
}

}  // namespace
}  // namespace qx::qx0405

namespace qx::qx0405 {
namespace {

// Another terminal keeps the data files past the wait: the posting and the
// abort say so, change nothing and the menu comes again; posted once free.
TEST_F(Qx0405Test, DataFilesKeptBusyElsewhereKeepTheSessionForAnotherChoice) {
  WriteInventory({Counted("Milk", 4)});
  MidWeekSession();
  const std::string before = testkit::TempDir::Read(DataFileName("QXDINVT"));
  const testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  // Held in an optional so that the callback can let the lock go in the middle of the run; the
  // program then succeeds without being started again.
  std::optional<testkit::LockHeldElsewhere> other(std::in_place, Ctx().DataPath);
  std::vector<std::string> screens;
  // Down and Enter try the posting and Esc leaves its message; F1 and Y try the abort and Esc
  // leaves that message.
  const std::vector<Key> keys = {keys::Down, keys::Enter, keys::Esc, keys::F1, 'Y', keys::Esc};
  // Called whenever the program wants a key and none is waiting. It keeps the screen first and
  // then gives one key, so screens[n] is what was shown before keys[n]: screens[2] follows the
  // posting's Enter and screens[5] follows the abort's Y.
  con_->on_empty = [&, next = std::size_t{0}](HeadlessConsole& con) mutable {
    screens.push_back(con.Dump());
    // All six keys are used and the menu is back. Freeing the files and pushing the posting keys
    // happens once, because the increment takes next past the size and later calls add no keys.
    if (next == keys.size()) {
      other.reset();  // the other program has finished: post
      con.PushKeys({keys::Down, keys::Enter});
      ++next;
      return;
    }
    if (next < keys.size()) con.PushKey(keys[next++]);
  };
  EXPECT_THROW(RunInFrame("QX0405", Main), HandOver);
  EXPECT_EQ(launcher_->last().program, "QX0int");
  ASSERT_GE(screens.size(), 5u);
  EXPECT_NE(screens[2].find("The posting session is kept"), std::string::npos) << screens[2];
  EXPECT_NE(screens[5].find("The posting session is kept"), std::string::npos) << screens[5];
  EXPECT_NE(testkit::TempDir::Read(DataFileName("QXDINVT")), before);
  EXPECT_EQ(ReadItem(1).Single(f::kCurDay + f::kEnding), 4.0f) << "posted once the files were free";
}

// The abort of a session left unfinished, asked for where it was offered,
// with the data files kept busy past the wait: said, nothing changed, and
// the menu has nothing to go on with (the session stays for a later offer).
TEST_F(Qx0405Test, TheOffersAbortWithTheDataFilesKeptBusyKeepsTheSessionForLater) {
  WriteInventory({Counted("Milk", 4)});
  MidWeekSession();
  // This operation asks for the abort straight away, with no menu and no question, so the single
  // Enter below is for the busy message.
  Ctx().Operation = "ABORT SESSION";
  const std::string before = testkit::TempDir::Read(DataFileName("QXDINVT"));
  const testkit::ShortLockWait wait(std::chrono::milliseconds(0), std::chrono::milliseconds(50));
  // Held to the end of the test, so the abort can never get the files.
  const testkit::LockHeldElsewhere other(Ctx().DataPath);
  EXPECT_EQ(RunWith({keys::Enter}), "QX0000");
  EXPECT_NE(seen_.find("The posting session is kept"), std::string::npos) << seen_;
  EXPECT_EQ(testkit::TempDir::Read(DataFileName("QXDINVT")), before);
  // Unlike the busy abort chosen from the menu, this one ends the visit: the route and the
  // operation are emptied, while the records keep their figures for a later offer.
  EXPECT_EQ(launcher_->last().context.ViaRoute, "");
  EXPECT_EQ(launcher_->last().context.Operation, "") << "no abort without the offer's question";
}

}  // namespace
}  // namespace qx::qx0405
