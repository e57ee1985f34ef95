/*
 * Pins down, character for character, what list2html and vcf2list tell the user, and the exit
 * status that goes with it. A message test fills a PageOutcome or an ImportOutcome by hand, has it
 * described into a Report, and compares the Report's text with the row of a table. page_text and
 * import_text carry that path, while read_list and the helpers after it build outcomes of runs
 * that ended well. Other tests check what the messages rest on: the Report's fixed room, numbers
 * and error reasons as text, the reading of arguments, and the decision to wait in a console
 * window.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "arguments.h"
#include "console.h"
#include "exit_status.h"
#include "import_messages.h"
#include "page_messages.h"
#include "report.h"

namespace dialsheet {
namespace {

// Takes the length from size and looks for no terminator, so a Report filled to its last byte is
// read whole and no further. The string is a copy, which lets page_text and import_text reuse
// their Report on the next call.
std::string text_of(const Report& report) { return std::string(report.text, report.size); }

// Gives back everything an outcome prints, warnings and advice in one string; an empty string
// means that the run had nothing to say.
std::string page_text(const PageOutcome& outcome) {
  static Report report;
  // The Report is static and outlives the call, and text is appended to what it already holds.
  // Without this reset the second row of a table would start with the text of the first.
  report = Report{};
  describe_page_outcome(outcome, report);
  return text_of(report);
}

// Takes the same path as page_text for an import, with a static Report of its own that is emptied
// before each use.
std::string import_text(const ImportOutcome& outcome) {
  static Report report;
  report = Report{};
  describe_import_outcome(outcome, report);
  return text_of(report);
}

// A full Report drops what does not fit: it keeps the first kReportSize bytes, and later additions
// change neither its text nor its size.
TEST(Report, KeepsToItsRoom) {
  static Report report;
  // Longer than the whole room by 100 bytes, so add_text would have to cut it even in an empty
  // Report.
  const std::string long_text(kReportSize + 100, 'x');
  add_line(report, {"a", "b"});
  add_text(report, long_text.c_str());
  // Comes when no byte is left, so neither the word nor its line end may show up in the text.
  add_line(report, {"more"});
  EXPECT_EQ(report.size, kReportSize);
  // add_line joins its parts and ends them with a line feed. "a", "b" and the line feed take 3
  // bytes, which leaves kReportSize - 3 bytes for the x's.
  EXPECT_EQ(text_of(report), "ab\n" + long_text.substr(0, kReportSize - 3));
}

// Several of the numbers sit where a narrower type would lose them: 65536 becomes 0 in 16 bits,
// and 4294967296 becomes 0 in 32 bits. The longest text is a minus sign and 19 digits, which with
// the terminator that EXPECT_STREQ needs makes 21 bytes for kCountSize to cover.
TEST(Report, CountText) {
  char buffer[kCountSize];
  EXPECT_STREQ(count_text(0, buffer), "0");
  EXPECT_STREQ(count_text(151, buffer), "151");
  EXPECT_STREQ(count_text(-1, buffer), "-1");
  EXPECT_STREQ(count_text(2147483647L, buffer), "2147483647");
  EXPECT_STREQ(count_text(4294967296LL, buffer), "4294967296");
  EXPECT_STREQ(count_text(65536, buffer), "65536");
  EXPECT_STREQ(count_text(9223372036854775807LL, buffer), "9223372036854775807");
  // The smallest 64-bit value has no positive counterpart, so a conversion that starts by flipping
  // the sign of a long long would overflow. It is written as a subtraction because
  // 9223372036854775808 on its own does not fit in a long long.
  EXPECT_STREQ(count_text(-9223372036854775807LL - 1, buffer), "-9223372036854775808");
}

// The texts are fixed, unlike those of strerror, which differ between platforms, so the message
// tests below can compare whole lines. Two errors may share a reason, as EACCES and EPERM do. A
// number without a reason of its own, such as 0 or EDOM, still gets a text that can stand in a
// sentence.
TEST(Report, ReasonsInOurOwnWords) {
  struct Case {
    int error;
    const char* want;
  } cases[] = {
      {ENOENT, "No such file or directory"},
      {EACCES, "Access denied"},
      {EPERM, "Access denied"},
      {EISDIR, "It is a folder"},
      {ENOSPC, "The disk is full"},
      {EDQUOT, "The disk quota is used up"},
      {ENAMETOOLONG, "The name is too long"},
      {EFBIG, "The file has grown too large"},
      {EMFILE, "Too many files are open"},
      {EIO, "The disk or device reported an error"},
      {0, "Unexpected error"},
      {EDOM, "Unexpected error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Compares the characters; EXPECT_EQ on two char pointers would compare their addresses.
    EXPECT_STREQ(reason_text(c.error), c.want);
  }
}

// A request counts when it is the sole argument and spelled exactly so: "/?" alone asks for help,
// but after a.vcf it is one more file. An option that is not known spoils the whole command line,
// even behind a file name, so a mistyped option does not start the work.
TEST(Arguments, FilesAndRequests) {
  struct Case {
    // Holds the program's name first, as main gets it, but without the null pointer that ends
    // main's argv.
    std::vector<const char*> argv;
    Request want;
    const char* note;
  } cases[] = {
      {{"vcf2list"}, Request::kRun, "no argument: the program's work"},
      {{}, Request::kRun, "not even the program's name"},
      {{"vcf2list", "--help"}, Request::kHelp, "--help"},
      {{"vcf2list", "-h"}, Request::kHelp, "-h"},
      {{"vcf2list", "/?"}, Request::kHelp, "/? as on Windows"},
      {{"vcf2list", "--version"}, Request::kVersion, "--version"},
      {{"vcf2list", "C:\\Users\\eva\\Contacts.vcf"}, Request::kRun, "a file dropped onto the program"},
      {{"vcf2list", "a.vcf", "b c.vcf", "/?"}, Request::kRun, "several files; /? among them names one"},
      {{"vcf2list", "--HELP"}, Request::kUnknown, "case matters"},
      {{"vcf2list", "-help"}, Request::kUnknown, "one dash, and no file of that name"},
      {{"vcf2list", ""}, Request::kUnknown, "an empty argument names no file"},
      {{"vcf2list", "--help", "--version"}, Request::kUnknown, "a request is known only alone"},
      {{"vcf2list", "a.vcf", "--list"}, Request::kUnknown, "an unknown option among files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The count alone tells where the arguments end. For the row with an empty vector it is 0 and
    // data() may be null, so there is not even an argv[0] to read.
    EXPECT_EQ(read_request(static_cast<int>(c.argv.size()), c.argv.data()), c.want);
  }
}

// Only the first row waits. The rows after it take that case and spoil it, mostly by a single
// condition, so a check that goes missing from should_wait shows up as one named row: a process
// count of 2 instead of 1, for example, means that a prompt or a script shares the console and
// will still show the message.
TEST(ConsoleWindow, WaitsOnlyInAWindowOfItsOwnWithSomethingToRead) {
  struct Case {
    // The rows fill this by position, so a member added to ConsoleFacts or moved within it can
    // change what the rows mean and still compile.
    ConsoleFacts facts;
    bool printed;
    bool want;
    const char* note;
  } cases[] = {
      {{true, false, 1, true}, true, true, "started from Explorer, with a message"},
      {{true, false, 1, true}, false, false, "started from Explorer, nothing to read"},
      {{true, false, 2, true}, true, false, "started from a prompt or a script"},
      {{true, false, 3, true}, true, false, "started from a script run in a prompt"},
      {{true, false, 1, false}, true, false, "standard input redirected"},
      {{true, false, 0, false}, true, false, "no console at all"},
      {{true, false, 0, true}, true, false, "the process list cannot be read"},
      {{true, true, 1, true}, true, false, "under wine, started from a terminal"},
      {{false, false, 1, true}, true, false, "never on Linux"},
      {ConsoleFacts{}, true, false, "what Linux reports"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(should_wait(c.facts, c.printed), c.want);
  }
}

// Each failure gives a single line with the cause and the advice, and the advice depends on the
// details. A list that is missing (ENOENT) sends the user to vcf2list, while one that is a folder
// (EISDIR) asks for a check of the file. A page name that is taken has two wordings as well, one
// for the list's own name and one for the template's.
TEST(PageMessages, FailuresAreOneLine) {
  struct Case {
    PageFailure failure;
    // An errno value, turned into words as reason_text does. It is 0 where no system error lies
    // behind the failure, and the line then gives no such reason.
    int error;
    const char* list;
    const char* page;
    std::string want;
    // Tells a run stopped before its work, kStatusCannotStart, from one that broke off while
    // reading the list or writing the page, kStatusFailed.
    int status;
  } cases[] = {
      {PageFailure::kOpenList, ENOENT, "DialSheet.txt", "DialSheet.html",
       "list2html: cannot open DialSheet.txt in /home/eva: No such file or directory; run vcf2list first, or "
       "write the list yourself\n",
       kStatusCannotStart},
      {PageFailure::kOpenList, EISDIR, "Rodina.txt", "Rodina.html",
       "list2html: cannot open Rodina.txt in /home/eva: It is a folder; check that Rodina.txt is a file you "
       "may read\n",
       kStatusCannotStart},
      {PageFailure::kListIsVcard, 0, "Kontakty.vcf", "Kontakty.html",
       "list2html: Kontakty.vcf in /home/eva is a vCard export, not a phone list; nothing was written, drop "
       "it onto vcf2list to make the list\n",
       kStatusCannotStart},
      {PageFailure::kPageNameTaken, 0, "Rodina.HTML", "Rodina.html",
       "list2html: the page of Rodina.HTML in /home/eva would be named Rodina.html, the name of the list "
       "itself; nothing was written, give the list a name that ends in .txt\n",
       kStatusCannotStart},
      {PageFailure::kPageNameTaken, 0, "DialSheet0.txt", "DialSheet0.html",
       "list2html: the page of DialSheet0.txt in /home/eva would be named DialSheet0.html, the name of the "
       "template; nothing was written, give the list a name that ends in .txt\n",
       kStatusCannotStart},
      {PageFailure::kCreatePage, EACCES, "DialSheet.txt", "DialSheet.html",
       "list2html: cannot create DialSheet.html in /home/eva: Access denied; check that the folder may be "
       "written to and DialSheet.html is not in use\n",
       kStatusCannotStart},
      {PageFailure::kReadList, EIO, "DialSheet.txt", "DialSheet.html",
       "list2html: cannot read DialSheet.txt: The disk or device reported an error; DialSheet.html was not "
       "changed, check DialSheet.txt and run list2html again\n",
       kStatusFailed},
      {PageFailure::kWritePage, ENOSPC, "Rodina.txt", "Rodina.html",
       "list2html: cannot write Rodina.html: The disk is full; Rodina.html was not changed, check the disk "
       "and run list2html again\n",
       kStatusFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    // Made anew for each row, so that nothing set for one failure carries over to the next.
    PageOutcome outcome;
    outcome.failure = c.failure;
    outcome.error = c.error;
    outcome.list = c.list;
    outcome.page = c.page;
    outcome.folder = "/home/eva";
    // A failure says only what failed, whatever else the run noticed.
    outcome.counts.left_out = 3;
    // Like left_out above and found below, this brings a warning of its own in a run that ends
    // well, as the Warnings test shows. Comparing the whole text makes an extra line fail the row.
    outcome.template_without_marker = true;
    outcome.found = true;
    EXPECT_EQ(page_text(outcome), c.want);
    EXPECT_EQ(page_exit_status(outcome), c.status);
  }
}

// An outcome of a run that read the list to its end and wrote the page.
PageOutcome read_list(LineCount entries, LineCount left_out = 0, LineCount cut_lines = 0) {
  // The failure, the list's name and the folder keep their defaults. The Warnings rows lean on
  // that: their texts speak of DialSheet.txt though read_list never sets it.
  PageOutcome outcome;
  // Counts the entries that found room on the page; those left out come on top. With 10000 entries
  // and 1 left out the message speaks of 10001.
  outcome.counts.entries = entries;
  outcome.counts.left_out = left_out;
  outcome.counts.cut_lines = cut_lines;
  return outcome;
}

// Works on its own copy and returns it, so it can wrap read_list or another helper within a table
// row. unreadable and without_marker may both be true; the message then tells only of the failed
// read.
PageOutcome with_template(PageOutcome outcome, bool unreadable, int error, bool without_marker) {
  outcome.template_unreadable = unreadable;
  outcome.template_error = error;
  outcome.template_without_marker = without_marker;
  return outcome;
}

// Turns an outcome into that of a run which found no DialSheet.txt and took a file whose name
// differs only in case.
PageOutcome near_name(PageOutcome outcome) {
  outcome.list = "dialsheet.TXT";
  outcome.folder = "C:\\Tel";
  // Without this flag the other name would pass for one the user gave, and no warning would be
  // due.
  outcome.found = true;
  return outcome;
}

// Lines without "=" still count as entries, so count serves for both numbers. lines holds the line
// numbers to be named and may be shorter than count, but must not have more than without_equals_at
// has places, as the loop does not check; the rows pass at most five.
PageOutcome without_equals(std::vector<LineCount> lines, LineCount count) {
  PageOutcome outcome = read_list(count);
  outcome.counts.without_equals = count;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    outcome.counts.without_equals_at[i] = lines[i];
  }
  return outcome;
}

// A warning is a line that says what happened, usually followed by a line of advice, and several
// of them come in a fixed order. The rows also hold the grammar to the count: "1 line ... is
// longer" and "that name", but "2 lines ... are longer" and "those names".
TEST(PageMessages, Warnings) {
  // The shared texts are std::string and not char pointers, so that + can join them to the
  // literals in the rows.
  const std::string left_out_advice =
      "list2html: delete the entries you do not need from DialSheet.txt, or split the list over two "
      "folders\n";
  const std::string marker_warning =
      "list2html: DialSheet0.html holds no marker <DIALSHEET ...>, so the table comes after all of its text\n"
      "list2html: put a marker such as <DIALSHEET COLS=3 FONT=12> on a line of its own where the table "
      "belongs\n";
  const std::string equals_advice = "list2html: write each entry as name=number\n";
  // This is 4294967301, which a 32-bit count would turn into 5. LineCount{1} makes the shift
  // happen in the wide type; a plain 1 is an int, too narrow to be shifted by 32. Added to 9000
  // entries it gives the 4294976301 of one row, and less the five lines named it gives the
  // "4294967296 more" of another.
  const LineCount past_32_bits = (LineCount{1} << 32) + 5;
  struct Case {
    PageOutcome outcome;
    std::string want;
    const char* note;
  } cases[] = {
      {read_list(1), "", "a clean run prints nothing"},
      {read_list(0),
       "list2html: DialSheet.txt holds no entry, so the table on the page is empty\n"
       "list2html: run vcf2list, or write a line name=number for each entry into DialSheet.txt\n",
       "an empty list"},
      {read_list(10000, 1),
       "list2html: DialSheet.txt has 10001 entries, more than the page has room for; the last line of the "
       "list is not on the page\n" +
           left_out_advice,
       "one entry left out"},
      {read_list(9000, past_32_bits),
       "list2html: DialSheet.txt has 4294976301 entries, more than the page has room for; the last "
       "4294967301 lines of the list are not on the page\n" +
           left_out_advice,
       "counts past 32 bits"},
      {read_list(1, 0, 1),
       "list2html: 1 line of DialSheet.txt is longer than 151 characters and was cut short on the page\n"
       "list2html: shorten that name or number in DialSheet.txt\n",
       "one line cut"},
      {read_list(2, 0, 2),
       "list2html: 2 lines of DialSheet.txt are longer than 151 characters and were cut short on the page\n"
       "list2html: shorten those names or numbers in DialSheet.txt\n",
       "lines cut"},
      {without_equals({7}, 1),
       "list2html: 1 line of DialSheet.txt has no \"=\" (line 7), so the page shows it as a number without a "
       "name\n" +
           equals_advice,
       "one line without ="},
      {without_equals({2, 9}, 2),
       "list2html: 2 lines of DialSheet.txt have no \"=\" (lines 2 and 9), so the page shows each as a "
       "number "
       "without a name\n" +
           equals_advice,
       "two lines without ="},
      {without_equals({1, 2, 3, 4, 5}, 5),
       "list2html: 5 lines of DialSheet.txt have no \"=\" (lines 1, 2, 3, 4 and 5), so the page shows each "
       "as "
       "a number without a name\n" +
           equals_advice,
       "five named"},
      {without_equals({1, 2, 3, 4, past_32_bits}, past_32_bits),
       "list2html: 4294967301 lines of DialSheet.txt have no \"=\" (lines 1, 2, 3, 4, 4294967301 and "
       "4294967296 more), so the page shows each as a number without a name\n" +
           equals_advice,
       "the first five named, the rest counted"},
      {with_template(read_list(1), true, EACCES, false),
       "list2html: cannot read DialSheet0.html: Access denied; the page has the table but not all of the "
       "template\n"
       "list2html: check that DialSheet0.html is a file you may read\n",
       "template unreadable"},
      {with_template(read_list(1), true, EIO, true),
       "list2html: cannot read DialSheet0.html: The disk or device reported an error; the page has the table "
       "but not all of the template\n"
       "list2html: check that DialSheet0.html is a file you may read\n",
       "a template cut short by a failed read may lack its marker: the failure is what counts"},
      {with_template(read_list(1), false, 0, true), marker_warning, "template without marker"},
      {near_name(read_list(1)),
       "list2html: there is no DialSheet.txt in C:\\Tel, so dialsheet.TXT was read instead\n",
       "a list under a near name"},
      {with_template(read_list(10000, 2, 1), false, 0, true),
       "list2html: DialSheet.txt has 10002 entries, more than the page has room for; the last 2 lines of the "
       "list are not on the page\n" +
           left_out_advice +
           "list2html: 1 line of DialSheet.txt is longer than 151 characters and was cut short on the page\n"
           "list2html: shorten that name or number in DialSheet.txt\n" +
           marker_warning,
       "every warning, in order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(page_text(c.outcome), c.want);
    // Holds for every row: a warning does not change the exit status, because the page was
    // written.
    EXPECT_EQ(page_exit_status(c.outcome), kStatusDone);
  }
}

// Besides the failure itself, two things steer the text. For a missing file, named chooses between
// exporting the contacts as Import.vcf and checking the file that was dropped. For a failed read,
// list chooses between "no list was made" and "DialSheet.txt was left as it was".
TEST(ImportMessages, FailuresAreOneLine) {
  struct Case {
    ImportFailure failure;
    int error;
    // What became of DialSheet.txt. It has to agree with the failure, since the text tells the
    // user whether a list is there.
    ListFate list;
    bool named;
    std::string want;
    int status;
  } cases[] = {
      {ImportFailure::kOpenVcard, ENOENT, ListFate::kNotMade, false,
       "vcf2list: cannot open Import.vcf in /home/eva: No such file or directory; export your contacts as a "
       "vCard file and save it in this folder as Import.vcf\n",
       kStatusCannotStart},
      {ImportFailure::kOpenVcard, ENOENT, ListFate::kNotMade, true,
       "vcf2list: cannot open Import.vcf in /home/eva: No such file or directory; check that the file is "
       "there and drop it again\n",
       kStatusCannotStart},
      {ImportFailure::kOpenVcard, EACCES, ListFate::kNotMade, false,
       "vcf2list: cannot open Import.vcf in /home/eva: Access denied; check that Import.vcf is a file you "
       "may read\n",
       kStatusCannotStart},
      {ImportFailure::kNotVcard, 0, ListFate::kNotMade, true,
       "vcf2list: Import.vcf in /home/eva does not look like a vCard export: it holds no BEGIN:VCARD; "
       "nothing was written, export your contacts as a vCard file (.vcf) and import that\n",
       kStatusCannotStart},
      {ImportFailure::kCreateList, EROFS, ListFate::kNotMade, false,
       "vcf2list: cannot create DialSheet.txt in /mnt/cd: The disk is read-only; check that the folder may "
       "be written to\n",
       kStatusCannotStart},
      {ImportFailure::kReadVcard, EIO, ListFate::kNotMade, false,
       "vcf2list: cannot read Import.vcf: The disk or device reported an error; no list was made, check "
       "Import.vcf and run vcf2list again\n",
       kStatusFailed},
      {ImportFailure::kReadVcard, EIO, ListFate::kKept, false,
       "vcf2list: cannot read Import.vcf: The disk or device reported an error; DialSheet.txt was left as it "
       "was, check Import.vcf and run vcf2list again\n",
       kStatusFailed},
      {ImportFailure::kWriteList, ENOSPC, ListFate::kNotMade, false,
       "vcf2list: cannot write DialSheet.txt: The disk is full; no list was made, check the disk and run "
       "vcf2list again\n",
       kStatusFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    ImportOutcome outcome;
    outcome.failure = c.failure;
    outcome.error = c.error;
    outcome.list = c.list;
    outcome.named = c.named;
    // The two folders differ on purpose. A failure to open the export must name this one and a
    // failure to create the list the other, so a mix-up shows in the text.
    outcome.vcard_folder = "/home/eva";
    outcome.list_folder = "/mnt/cd";
    // Would bring a warning about entries without a name after a good import; here, as with found,
    // it must leave no trace.
    outcome.empty_names = 2;
    outcome.found = true;
    EXPECT_EQ(import_text(outcome), c.want);
    EXPECT_EQ(import_exit_status(outcome), c.status);
  }
}

// Without an Import.vcf and with several exports to choose from, the program does not pick one but
// lists them and stops. Up to five are named and the rest are counted: 8 candidates give five
// names and "and 3 more", while exactly 5 give no such ending.
TEST(ImportMessages, SeveralVcardsNamedUpToFive) {
  const char* const names[] = {"00001.vcf", "Eva.vcf", "Jan.vcf", "Petr.vcf", "Zuzana.vcf"};
  struct Case {
    long candidates;
    std::string want;
  } cases[] = {
      {2,
       "vcf2list: there is no Import.vcf in /home/eva, but 2 vCard files: 00001.vcf, Eva.vcf; drop the one "
       "to import onto vcf2list, or rename it Import.vcf\n"},
      {5,
       "vcf2list: there is no Import.vcf in /home/eva, but 5 vCard files: 00001.vcf, Eva.vcf, Jan.vcf, "
       "Petr.vcf, Zuzana.vcf; drop the one to import onto vcf2list, or rename it Import.vcf\n"},
      {8,
       "vcf2list: there is no Import.vcf in /home/eva, but 8 vCard files: 00001.vcf, Eva.vcf, Jan.vcf, "
       "Petr.vcf, Zuzana.vcf and 3 more; drop the one to import onto vcf2list, or rename it Import.vcf\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.candidates);
    ImportOutcome outcome;
    outcome.failure = ImportFailure::kSeveralVcards;
    outcome.vcard_folder = "/home/eva";
    outcome.candidates = c.candidates;
    // Stops at whichever is smaller, the places in shown or the candidates, so with 2 candidates
    // the other places keep their defaults. names has five entries, so kShownNames must not grow
    // past that without more names here.
    for (long i = 0; i < kShownNames && i < c.candidates; ++i) outcome.shown[i] = names[i];
    EXPECT_EQ(import_text(outcome), c.want);
    EXPECT_EQ(import_exit_status(outcome), kStatusCannotStart);
  }
}

// The rows fill ImportOutcome by position and leave the last members at their defaults, so the
// order of its members matters here. In the row with kAppeared one entry has no name, yet no
// warning says so: that list was dropped, and advice to edit it would point at a file with other
// contents.
TEST(ImportMessages, Warnings) {
  struct Case {
    ImportOutcome outcome;
    std::string want;
    const char* note;
  } cases[] = {
      {{ImportFailure::kNone, 0, ListFate::kWritten, 3, 0}, "", "a clean run prints nothing"},
      {{ImportFailure::kNone, 0, ListFate::kKept, 0, 0, "Import.vcf", "/home/eva", 1, false, false,
        "/home/eva"},
       "vcf2list: DialSheet.txt already exists in /home/eva, so it was kept as it was and Import.vcf was not "
       "read\n"
       "vcf2list: to import again, delete or rename DialSheet.txt and run vcf2list again\n",
       "an existing list kept"},
      {{ImportFailure::kNone, 0, ListFate::kAppeared, 3, 1, "Import.vcf", "/home/eva", 1, false, false,
        "/home/eva"},
       "vcf2list: DialSheet.txt appeared in /home/eva while Import.vcf was read, so it was kept as it was "
       "and "
       "this run's list was dropped\n"
       "vcf2list: to import again, delete or rename DialSheet.txt and run vcf2list again\n",
       "a list made by another run meanwhile"},
      {{ImportFailure::kNone, 0, ListFate::kKept, 0, 0, "a.vcf", "/home/eva", 3, true, false, "/home/eva"},
       "vcf2list: DialSheet.txt already exists in /home/eva, so it was kept as it was and the 3 vCard files "
       "were not read\n"
       "vcf2list: to import again, delete or rename DialSheet.txt and run vcf2list again\n",
       "an existing list kept, beside several named exports"},
      {{ImportFailure::kNone, 0, ListFate::kNotMade, 0, 0, "Import.vcf", "/home/eva", 1, false, false,
        "/home/eva"},
       "vcf2list: Import.vcf holds no telephone number, so no DialSheet.txt was made in /home/eva\n"
       "vcf2list: check that Import.vcf is a vCard export of your contacts\n",
       "no telephone at all: the empty list went"},
      {{ImportFailure::kNone, 0, ListFate::kNotMade, 0, 0, "a.vcf", "/home/eva", 2, true, false, "/home/eva"},
       "vcf2list: the 2 vCard files hold no telephone number, so no DialSheet.txt was made in /home/eva\n"
       "vcf2list: check that the 2 vCard files are vCard exports of your contacts\n",
       "no telephone in any of the named exports"},
      {{ImportFailure::kNone, 0, ListFate::kWritten, 3, 0, "Kontakty.vcf", "/home/eva", 1, false, true},
       "vcf2list: there is no Import.vcf in /home/eva, so Kontakty.vcf was read instead\n",
       "an export under another name"},
      {{ImportFailure::kNone, 0, ListFate::kWritten, 3, 1, "a.vcf", "/home/eva", 2, true, false, "/home/eva",
        "/home/eva/DialSheet.txt"},
       "vcf2list: 1 entry of DialSheet.txt has no name: its line starts with \"=\"\n"
       "vcf2list: write the names into DialSheet.txt with a text editor\n"
       "vcf2list: the list is /home/eva/DialSheet.txt\n",
       "named exports: the note says where the list is, after the warnings"},
      {{ImportFailure::kNone, 0, ListFate::kWritten, 3, 1},
       "vcf2list: 1 entry of DialSheet.txt has no name: its line starts with \"=\"\n"
       "vcf2list: write the names into DialSheet.txt with a text editor\n",
       "one empty name"},
      {{ImportFailure::kNone, 0, ListFate::kWritten, 3, 3},
       "vcf2list: 3 entries of DialSheet.txt have no name: their lines start with \"=\"\n"
       "vcf2list: write the names into DialSheet.txt with a text editor\n",
       "every name empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(import_text(c.outcome), c.want);
    // Even a run that kept an old list or found no telephone number ends with kStatusDone. A
    // script cannot tell from the status that a new list was written.
    EXPECT_EQ(import_exit_status(c.outcome), kStatusDone);
  }
}

// The usage texts go through the same Report as the messages, so they are bound by its room and
// would be cut without notice if they outgrew it.
TEST(Usage, FitsTheReportAndNamesTheFiles) {
  // Static like the Reports above, and used without a reset because each is filled just once in
  // this test.
  static Report page_usage;
  static Report import_usage;
  add_page_usage(page_usage);
  add_import_usage(import_usage);
  for (const Report* usage : {&page_usage, &import_usage}) {
    const std::string text = text_of(*usage);
    // Strictly less, because a full Report may have dropped its end: a size equal to kReportSize
    // could not be told from a text that was cut.
    EXPECT_LT(usage->size, kReportSize);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find("DialSheet.txt"), std::string::npos);
    for (char c : text) {
      // Lets through the line feed and the printable characters from space to "~". A byte past
      // ASCII fails whether char is signed or not: it is either negative, and so below 0x20, or at
      // least 0x80. Tabs and carriage returns fail too.
      EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << "plain ASCII";
    }
  }
  EXPECT_NE(text_of(import_usage).find("Import.vcf"), std::string::npos);
  // The dots stand for several files, which vcf2list accepts. The brackets looked for below mark
  // the single file of list2html as one that may be left out.
  EXPECT_NE(text_of(import_usage).find("FILE..."), std::string::npos);
  EXPECT_NE(text_of(page_usage).find("[FILE]"), std::string::npos);
}

}  // namespace
}  // namespace dialsheet
