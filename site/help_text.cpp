/*
 * Holds the help texts that a site starts with and writes them out as its help file.
 * DefaultHelpText returns the built-in text and WriteDefaultHelp puts it into the program
 * directory, keeping a file that is already there unless told to replace it. Because the site may
 * edit that file, a change to the text here reaches a site when its file is absent or is replaced
 * on request.
 */
#include "site/help_text.h"

#include <filesystem>

#include "datafiles/update_unit.h"
#include "screen/help_file.h"

namespace qx {

// Returns a view of a string literal, which exists for the whole run, so callers may keep the view
// without copying it. The content is the complete file, its own leading comment lines included,
// and not a single section.
std::string_view DefaultHelpText() {
  // The text starts straight after the opening parenthesis, so the file has no blank first line,
  // and it ends at the closing parenthesis followed by the delimiter word and a quote. Everything
  // between goes into the file as it stands: quotes and backslashes need no escape, indentation is
  // kept, and a C++ comment placed there would become help text. A section starts with a bracket
  // at the beginning of a line, so "Pay Rate [1] [2] [3]" inside the employee section stays
  // ordinary text. Topic 23 appears twice, once plain and once for QX0502, and the two have to be
  // kept apart when either is edited.
  return R"help(# Help texts of the back-office suite, shown by the help key (F2) on every
# screen. One section a screen: a line "[TOPIC] Title" starts it (TOPIC is the
# screen's help number; "[TOPIC PROGRAM]" serves that program only and is
# taken before the plain one), the lines below it are its text, up to the
# next section. Lines starting with # are comments. Lines longer than the
# window (70 characters) are folded. The site may change any text here; a
# screen whose topic has no section shows "No help for this screen".
#
# Keys that work on every screen: F1 leaves (the key line at the bottom says
# where to), F2 shows this help, Esc, Enter or F1 close it again.

[1] Main menu
The jobs of the back office. Up and Down move the bar, Enter starts
the job under it; its digit starts a job at once. Jobs with more
than one way in ask which in a small list (Up/Down, Enter; F1 or Esc
goes back to the menu).

 1  Purchase log: vendor invoices, projected orders, invoice deletion
 2  Vendor file maintenance: the vendors, the vendor listing
 3  Payroll maintenance: employees, hours, schedule form, transfer
 4  Inventory posting: counts, transfers and waste for a chosen date
 5  Templates and file update utility: look into and change any file
 6  Manual close-out: close the financial day (week, period, year)
 7  Inventory transfer accounts: the account numbers of the purchases
 8  Order review: the items of one vendor, their on-order figures
 9  Store set-up: lay out the store's financial periods again
 0  Send the figures to the head office (when the site has one)

 F3      log on to another store of the site: its number (Enter after
         it), or "?" for the list of stores
 F1, X   leave the suite

The line under the title names the store and its current financial
day. A line under the menu says what the last job did.

[2] The financial calendar cannot be used
The program needs the store's financial calendar (QXDFIN.<store> in
the data directory) and found it missing, empty, damaged, without a
posting orientation, or ahead of the system date.

What to do:
 - Job 9 of the main menu, "Store set-up: define financial periods",
   lays the calendar out again from today (orientation A, D or W).
 - On the site's computer: qxsite calendar <site> [--store NNN] does
   the same; qxsite check <site> names what is wrong.

Any key returns to the main menu.

[4030] Purchase log: the menu
Choose with Up and Down, Enter takes the choice; F1 or Esc takes the
last one (Exit to Main Menu).

 Enter invoice               a new vendor invoice: header, then lines
 Delete an invoice           find a logged invoice by vendor and
                             number, review it and mark it deleted
 Receive projected order     an order on file becomes a new invoice
 Backout a single projected  takes one order's quantities off order
 order                       and removes the order
 Backout ALL projected       clears every on-order figure of the
 orders                      store and removes all its orders

Posting an invoice prints the purchase log on the printer (the site's
printer destination; QXPRINT.TXT in the site directory unless the site
names another) and opens the next invoice at once. The lines under the
menu say what the last job did.

[4031] Purchase log: the invoice header
Type the invoice as the vendor wrote it, field by field. Enter keeps
what a field shows; a field that is full goes on by itself; Backspace,
Up or Left in a field not yet typed into goes back one field.

 Vendor Code   the vendor's code, three characters (SYS); "?" lists
               the vendors: arrows and PgUp/PgDn move, Enter takes
               the line, "?" searches, Esc leaves the list
 Invoice Date  month, day and year, two digits each (MM DD YY; day
               first where the site uses day-first dates); Enter keeps
               each part of today's date. Years 86-99 are 1986-1999,
               00-85 are 2000-2085. The date must lie in the store's
               financial calendar, not after its current day (a store
               of orientation A takes later days too).
 Invoice Num.  up to 10 characters; kept with leading zeros (45 is
               0000000045)
 Terms         up to 40 characters; "?" lists the vendor terms
 Due date      as the invoice date; it starts as the invoice date
 Invoice Amt.  the invoice total as on the paper, 1234.56; a minus
               sign for a credit

After the amount the line screen opens (the item lines).
 F1   the box "Continue data entry / Exit": Exit (or Esc there) drops
      the invoice and returns to the purchase log menu

[4032] Purchase log: the invoice lines
One line per item (up to 200); the number of the line is shown in the
box. Each line:

 Stock num.   the vendor's stock number of the item, up to six
              characters; "?" or F8 lists the vendor's items (arrows,
              PgUp/PgDn, Enter takes one, Esc leaves the list).
              TAX makes a sales tax line, M1-M5 miscellaneous lines;
              they take an amount instead of quantity and price.
 Quantity     how many purchase units arrived (the unit is shown
              beside it), 12 or 2.5; a minus sign returns goods
 Price        the price of one purchase unit, 18.75

Keys (the key line at the bottom names them too)
 F10, F9   next and previous line (after 200 comes 1)
 F3        balance: the invoice amount becomes the lines' total
 F4        post the invoice (it must balance to the cent; answer Y).
           The items get the quantities, new average and vendor
           prices, the on-order figures go down, the invoice is logged
           and the purchase log is printed; the next invoice opens.
 F5        print the invoice as it stands for review (nothing posted)
 F1        the box "Continue data entry / Exit"; Exit (or Esc
           there) drops the invoice
 Backspace in a field not yet typed into: back one field; from the
           stock number back to the header (the amount)

The printer is the site's printer destination (QXPRINT.TXT in the site
directory unless the site names another). The lines under the box say
what the last F4 or F5 did.

[4033] Purchase log: projected orders
The orders of this store on file, numbered; each shows its vendor, the
month and day it was made, and its marker letter.

 Type the order's number and Enter. PgDn and PgUp show more orders
 when there are more than fit. F1 or Esc, or Backspace on the empty
 field, returns to the menu.

 Receive: the order becomes a new invoice (its lines filled in, the
 vendor given); check it against the vendor's invoice, complete the
 header and post it with F4. The order stays on file until the invoice
 is posted; its quantities leave the on-order figures then.

 Back out: asked first ("Y" backs it out; Enter, N, F1, Esc keep it),
 the order's quantities are taken off the items' on-order figures
 (never below 0) and the order is removed.

[4034] Purchase log: cancel all projected orders
Removes every projected order of this store and sets every item's
on-order figure and order adjustment to 0, in one update. With no
order on file nothing changes (the figures stay as they are).

 C    go ahead
 F1   return to the menu; nothing changes

[4035] Purchase log: invoice deletion
Find a logged invoice and mark it deleted (D in the invoice log). The
inventory keeps what the invoice's posting did.

 Enter vendor code      the vendor's three-character code
 Enter invoice number   as on the invoice; leading zeros are added
                        (45 finds 0000000045)

Each matching invoice that is not deleted is shown with its date,
number, vendor and total:
 D    mark it deleted
 C    look for the next invoice with that vendor and number
 F1   another vendor and number; F1 at the vendor code returns to the
      purchase log menu

[29] Vendor file maintenance
One vendor at a time, with its number in the file. The keys of the
line at the bottom (a letter in either case):

 A    add a vendor after the last one and type its fields
 D    delete the vendor shown: Delete record blanks it, Retain record
      keeps it (F1 or Esc keeps it too)
 S    find a vendor: its number in the file, or a part of its name
      (the first vendor whose name holds it)
 N, P next and previous vendor (a low tone at either end)
 U    change the vendor shown, field by field
 F1   return to the main menu

In an inquiry (the menu's way in "inquiry") only S, N, P and F1 work.
A line under the screen says what the last A, D or U did.

[4021] Vendor file maintenance: the vendor's fields
Type over a field; Enter keeps what it shows and goes to the next
field, Backspace, Up or Left in a field not yet typed into goes back
one. F1 in any field saves the vendor at once, without what was typed
into that field (end it with Enter first to keep it); Enter on the
last field saves it too.

 Vendor name       up to 20 characters, as the purchase log lists it
 Vendor code       three characters, unique among the vendors (SYS);
                   the purchase log and the items know the vendor
                   by it
 A/P vendor code   the vendor's code in the accounts-payable package,
                   up to 7 characters; "?" lists the package's vendors
                   (arrows, PgUp/PgDn, "?" searches, Enter takes one,
                   Esc leaves); the vendor's blank fields are then
                   filled from the package
 Street address    up to 30 characters
 City/State/Zip    up to 30 characters, such as CHICAGO, IL 60601
 Phone number      up to 20 characters, such as (312)555-0100
 Contact           up to 20 characters

[4022] Vendor listing
The vendors are printed two by two, seven lines each, on the printer
(the site's printer destination; QXPRINT.TXT in the site directory
unless the site names another). Blank vendor records are left out. The
main menu says when the listing is done.

[5000] Payroll maintenance: the menu
Type the letter of a function, in either case; the letter alone starts
it (no Enter):

 A    employees: add, change, delete, look up
 T    transfer the pay period to the payroll system (DASI)
 H    adjust the hours of an employee
 Z    zero the hours of the pay period (after the transfer)
 P    print the weekly schedule form
 D    decode payroll hours from a transfer file (program QX0102A,
      which returns to the main menu)
 F1   return to the main menu

L (listings) and C (change selected store) have no function here and
answer "Invalid selection" (Esc closes it): the main menu's F3 logs on
to another store. Each function comes back to this menu when it ends;
the line under the menu says what it did.

[8] Payroll maintenance: the employee screen
One employee at a time, with its number in the file. The keys of the
line at the bottom (a letter in either case):

 A    add an employee after the last one and type the fields
 D    delete: blanks the employee shown (NEW EMPLOYEE, amounts 0); the
      record keeps its number. Retain record (or F1, Esc) keeps it.
 S    find an employee by name, payroll number or time-clock number:
      the list opens; arrows, PgUp/PgDn move, "?" searches, Enter
      takes the line, Esc leaves the list
 N, P next and previous employee (a low tone at either end)
 U    change the employee shown, field by field
 F1   back to the payroll menu (or the main menu)

[5001] Payroll maintenance: the employee's fields
Type over a field; Enter keeps what it shows and goes on, Backspace,
Up or Left in a field not yet typed into goes back one. F1 in any
field saves the employee at once, without what was typed into that
field (end it with Enter first to keep it); Enter on the last field
saves it too.

 Payroll Sys Emp #   the number in the payroll system, up to 6 digits
 Timeclock Emp #     the time-clock number, up to 10 digits
 Name                up to 26 characters
 SS#                 the social security number, 123-45-6789
 Pay type            H (hourly), S (salaried) or C, one letter; the
                     transfer sends any other letter as H
 Fed W/H             the federal withholding code C, A or O; the
                     transfer sends any other letter as C
 Fed W/H amount      the withholding amount, 25.00 (A without an
                     amount is sent as C)
 Misc deduction      what the deduction is, up to 11 characters
 Amount              the deduction's amount, 12.50
 Account number      the deduction's account, up to 6 digits
 Bonus               an amount, 100.00
 Meal allowance      a whole number, cents per hour worked (50 with
                     40 hours gives 20.00)
 Fixed deduction1/2  amounts, 10.00
 Tips, Gross sales   amounts
 Pay Rate [1] [2] [3]        the three rates, 9.75
 Reg.hours, Over hours [1] [2] [3]
                     hours of each rate as a decimal number: 12.50 is
                     twelve and a half hours (hours and minutes are
                     added with Hours adjust)

Numbers are typed with a point for the decimals; a minus sign before
the number for a negative one.

[9] Payroll maintenance: hours adjust
Adds hours and minutes to the employee's hours of the three pay rates.
S finds an employee (name, payroll or time-clock number), N and P
step, F1 returns to the payroll menu.

U asks six steps in turn: REG. 1, OVER 1, REG. 2, OVER 2, REG. 3 and
OVER 3, the column and the row of each highlighted. For each:
 HOURS     whole or decimal hours to add, 2 or 1.5; Enter adds none
 MINUTES   minutes to add, 30; they may pass 59 (90 adds 1.5 hours)
A minus sign subtracts (-1 takes one hour off). Backspace on an empty
answer goes back a step; back at REG. 1 the adjustment is left and
nothing is written. F1 writes what was added so far; after OVER 3 the
employee is written.

[5002] Payroll maintenance: zero employee hours
Starts a new pay period: every employee's hours of the three rates,
the tips, bonus, deduction amount and gross sales become 0 (the BAR
and WAI deductions that the transfer added too). Run it after the
payroll transfer, never before.

 Zero hours for store NN only        the store logged on to
 Zero hours for all stores in system every store of the store table
 Exit to Main Menu (F1, Esc)         nothing changes

The stores are zeroed in one update: all of them or none. The line
under the menu says how many employees were zeroed.

[5003] Payroll maintenance: schedule form
Prints an empty weekly schedule form with the store's employees (not
those whose name is blank or begins with "!"), one line each with a
"TO" box for every day, the days starting after the store's last day
of the week.

 Print in alphabetical order   the names sorted
 Print by position number      the names in file order
 Exit to Main Menu (F1, Esc)   nothing is printed

The form goes to the printer: the site's printer destination
(QXPRINT.TXT in the site directory unless the site names another).

[5004] Payroll maintenance: transfer payroll data
Writes the pay period to the payroll system DASI: for each DASI user
(the store table gives every store its user number) one transfer file
PADQXS.<user> in the payroll directory (PayrollPath of the site).

 Current Store      the files of this store's user only
 All Stores         every store of the store table
 Exit to Main Menu  nothing is written (F1 and Esc too)

The site chooses the format with its PAYTRANS setting (on the site's
computer: qxsite show <site>; qxsite set <site> PayrollTransfer=CSV or
=FIXED):
 FIXED  records of 256 bytes; employees without a payroll number and
        stores without a DASI user are named on the printer and left
        out; the BAR and WAI deductions are added to the employees
 CSV    comma-separated lines for every store, whatever is chosen

The transfer is one update: the files are replaced whole or not at
all. The line under the menu says which files were written, for how
many employees, and how many were left out.

[4040] Inventory posting: the posting date
The screen shows the six parts of the calendar a posting can change:
today, the current financial day, the current and previous week, the
current and previous period, with their dates ("can be closed" above a
week or period that may be closed now).

Type the posting date in the window: month, day and year, two digits
each (MM DD YY, day first where the site uses day-first dates). Enter
keeps the month shown; Backspace goes back one part.
 - A daily store (orientation D) posts the current financial day or
   a day before it.
 - A weekly store (W) posts the last day of a week or period.
 - A store of orientation A posts any day that one of the six parts
   holds, today too.
F1 returns to the main menu without changing anything.

[4041] Inventory posting: what the session will change
The check marks show which figures of which part of the calendar this
posting changes: beginning and ending inventory, transfers in and out,
raw waste.

 Enter (or any key)  go on: the posting screen of the counts opens
                     (QX0502); then the batches, then the posting run
 F1                  another date

[4042] Inventory posting: the store's posting session
A store has one posting session at a time, from its set-up to the end
of its posting run, whichever terminal runs it.

Open at another terminal: nothing is changed here (no set-up, posting,
close-out or new calendar for the store); any key goes back. Try again
when that terminal has ended its session.

Left unfinished (its terminal has gone, or left it for the menu):
 Continue  the posting run's menu of that session; every figure typed
           in it is still there
 Abort     after "Y" to the question, its figures are cleared and
           held figures put back
 Return    nothing changes; it is offered again next time (F1, Esc)

[11 QX0502] Inventory posting: the template name
Type the name of the template to open over the inventory file (up to
8 characters) and Enter. F1 returns to the program that started this
one.

[23 QX0502] Inventory posting: the counts
One item per row; type the figures into the columns. Every figure is
written to the item at once and kept until the posting run (QX0405)
posts it.

 END COUNT        the counted ending inventory, in count units
 TRANS IN, OUT    transfers in and out, in count units
 RAW WASTE        what was thrown away
 BATCHES, YIELD   (batch posting) batches made, the yield of them
 ON ORDER, ORDER ADJ, MINIMUM   (order review) the order figures

Columns whose label has no "*" take figures; the others are the item's
description, unit and vendor.

Keys
 Enter        store the figure, go down one row (across in linear
              mode)
 Tab          store the figure typed, go to the next column
 Backspace    in an empty cell: back one row; 127 (Ctrl+Backspace):
              back one column
 F10, PgDn    next page        F9, PgUp  previous page
 F7, Home     top of the list
 F8           search: the item's record number (first column), or the
              key column's text; a text ending with * keeps searching
              (F8 again for the next, Esc ends it)
 F6           choose the key column      F5, "?"  columns or lines
 F1           end this screen; the posting goes on: the main menu
              starts the posting run, which offers the batches, the
              posting itself, or to go back. A posting dated the
              current financial day (a store not of orientation A)
              goes to the batches instead, then is held in the items
              until the day is closed

[11] Templates and file update utility: choose a template
Pick a template in the window: the arrow keys move the highlight, PgDn
and PgUp turn the pages, Enter opens the template under it. Typing a
letter starts a new name ("New file : "): Enter opens or makes that
template. F1 (or Esc) returns to the main menu.

A template shows up to ten fields of one file of the store, each in
its own column; the file's records are then shown fifteen to a page.

Ctrl+E in the records asks for the name of a template to edit (F1
goes back).

A new template asks first for its file (1-7, the list shows them) and
its default mode: C columnar (Enter goes down a column) or L linear
(Enter goes along a record). Backspace goes back to the file list.

[21] Templates: editing a template
The rows list the ten columns of the template: label, data number (the
field of the file) and screen position. The two ruler lines at the top
count the screen columns; the preview shows each column's label and
width where it will stand.

 Enter Column number    1-10, the column to change; F1 saves the
                        template (it then asks for the search key)
 Label                  up to 10 characters as typed; a label that
                        starts with * protects the column (shown,
                        never typed into)
 Data number            the field's number in the file, up to 3
                        digits; F5 or "?" lists the file's fields
                        (arrows, PgUp/PgDn, "?" searches, Enter takes
                        one, Esc leaves the list)
 Position               the screen column, 5-70
 Backspace in an empty field goes back to the one before.

 Search key column      0-10: the column F8 searches by (0: the record
                        number). After it the template is saved.

[23] Templates: browsing the records
The file's records fifteen to a page, one a row, the template's fields
in their columns. Type over a cell to change it: the record is written
at once.

 Enter        store, then the next row (columnar) or the next column
              (linear mode)
 Tab          store what was typed, then the next column (linear: the
              next row)
 Backspace    in a cell not yet typed into: back (row or column)
 127 (Ctrl+Backspace)   back the other way
 F10, PgDn    next page        F9, PgUp  previous page
 F7, Home     top of the file
 F8           search by the key column (record number when it is
              0); a text ending with * repeats: F8 finds the next,
              Esc ends the search
 F6           choose another key column (0-the number of columns)
 F5, "?"      switch between columnar and linear mode
 Ctrl+G       choose another template   Ctrl+E  edit a template
 Ctrl+D       delete templates
 F1           return to the main menu

Numbers are typed with a point for the decimals. A cell that is shown
with a "*" label cannot be typed into.

[5011] Templates: deleting templates
Type the name of a template to delete and Enter, then "Y" to the
question (Enter, N, F1, Esc keep it); the prompt comes back for the
next one. The template in use cannot be deleted.

 DIR           lists the templates (F1 there returns to the main menu)
 Enter, F1     on the empty prompt: back to the records

The line under the prompt says which template was deleted.

[4050] Inventory posting run
The posting session opened with Inventory posting (job 4) ends here.

 Go back to Inventory posting screen
      the counts again (QX0502)
 Go to Batch posting screen
      the batches made (offered when the store has recipes)
 Post to Inventory
      post: the recipe costs are worked out, the batches and the
      posting fields go into the day, week and period figures, and
      the batch and inventory adjustment reports are printed
 Abort this posting session (F1 and Esc choose it too)
      asked first; after "Y" every figure typed in this session is
      cleared, nothing posted (Enter, N, F1, Esc: the menu again)

The reports go to the printer (the site's printer destination;
QXPRINT.TXT in the site directory unless the site names another). A
posting dated the current financial day of a store not set to
orientation A is held in the items until the day is closed.

[4060] Manual close-out
The lines say what a close-out does now: the current financial day
(and the week, period or year it ends) is closed when it lies before
today.

 Close                 close now (the close-out program QX0close)
 Close and Syncronize  close, then send the store's figures to the
                       head office (when the site has one)
 Exit to main menu     nothing changes (F1 and Esc too)

With nothing due the screen says so; any key returns to the menu.

[9000] Inventory transfer accounts
The accounts-payable account numbers, six digits each, of the 26 item
categories A-Z, sales tax (TAX) and the five miscellaneous entries
M1-M5: where the purchase log's totals are charged.

 digits           typed into the highlighted field; the sixth goes on
                  to the next field by itself
 Enter, Down, Right  keep the field (or take the digits, left-filled
                  with zeros: 12 is 000012) and go to the next one
 Backspace, Up, Left   take back a digit, or go to the previous field
 F1               save the table (QXDAPACC.<store> in the data
                  directory) and return; the main menu says it was
                  saved. Digits of a field not yet ended (fewer than
                  six, no Enter) are not taken. Started for looking
                  only, nothing is saved.

[2040] Order review
Type a vendor's code (three characters) and Enter: the vendor's items
open on the posting screen with their on-order figures and minimums,
to be changed there. F1 there ends the review and comes back here; F1
here returns to the main menu.

[9010] Close-out
The close-out has run: the lines say which day (week, period, year)
was closed, which day is now the current financial day, and what the
push to the head office did when it was asked for. Any key returns to
the main menu.
)help";
}

// Returns an empty string when the file was written and also when an existing one was kept, so a
// caller cannot tell these apart by the result. A text that is not empty is a message ready to be
// shown, naming the path and the reason.
std::string WriteDefaultHelp(const std::string& program_dir, bool replace) {
  // The two parts are joined as they stand, without a separator being put between them here, so
  // the directory has to be given in the form that the file name expects.
  const std::string path = program_dir + kHelpFileName;
  // Passed so that the existence test below does not throw. Its value is not read: when the test
  // fails, exists returns false and the write is tried, whose own error then gives the message.
  std::error_code ec;
  // With replace set, the file is not even looked for and the write goes ahead. Without it, an
  // existing file is left untouched, whatever it contains, which keeps the texts a site has
  // changed for itself.
  if (!replace && std::filesystem::exists(path, ec)) return {};
  try {
    // The whole text is handed over in one call, so the file is replaced as a unit and not section
    // by section. Texts that the site had added to the old file are not merged into the new one.
    WriteFileAtomically(path, DefaultHelpText());
  } catch (const std::exception& e) {
    // Failures of the write end here as a message instead of passing on as an exception, so the
    // caller has to look at the result to notice them. Exceptions not derived from std::exception
    // would still pass through.
    return "cannot write " + path + ": " + e.what();
  }
  return {};
}

}  // namespace qx
