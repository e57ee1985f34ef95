/*
 * Turns the result of a run into words on a Report and into an exit status; the caller prints the
 * report with finish. describe_page_outcome goes one of two ways: a failure is handed to
 * add_failure and ends the description, otherwise each flag and count in the outcome may add its
 * own warning. page_exit_status looks at the failure alone, so a run with warnings still ends with
 * kStatusDone. Sentences of varying length are built up with add_text and closed by add_line, so
 * the order of these calls is the order of the words.
 */
#include "page_messages.h"

#include <cerrno>

#include "exit_status.h"
#include "file_names.h"
#include "limits.h"

namespace dialsheet {

namespace {

// The 10000 entries and 151 to a sheet are typed out here, not taken from kMaxEntries and
// kSheetEntries, and the exit statuses repeat what page_exit_status returns; a change there needs
// one here too.
constexpr char kUsage[] =
    "Usage: list2html [FILE] | --help | --version\n"
    "Makes the phone directory page DialSheet.html from the phone list\n"
    "DialSheet.txt, sorted by name, inside the template DialSheet0.html when\n"
    "there is one, in the folder the program runs in (its own folder when you\n"
    "double-click it). Given a list (or one dropped onto the program), it\n"
    "makes the page beside it, named as the list but ending in .html, inside\n"
    "DialSheet0.html of that folder. The page lists up to 10000 entries,\n"
    "151 to a printed sheet; blank lines are skipped.\n"
    "  -h, --help, /?  show this help\n"
    "  --version       show the version\n"
    "Exit status: 0 done (warnings included), 1 the list cannot be opened or\n"
    "is a vCard, or the page cannot be made, 2 unknown argument or more than\n"
    "one file, 255 (-1 on Windows) reading the list or writing the page\n"
    "failed.\n";

// The reason is worked out before the switch but used only by cases with an errno; a vCard or a
// taken page name arrives with error 0, and their messages leave it out.
void add_failure(const PageOutcome& outcome, Report& report) {
  const char* const reason = reason_text(outcome.error);
  switch (outcome.failure) {
    case PageFailure::kOpenList:
      // Only a missing file earns the advice to make a list; with any other error something may be
      // there, so the user is told to check it instead.
      if (outcome.error == ENOENT) {
        add_line(report, {kPageProgram, ": cannot open ", outcome.list, " in ", outcome.folder, ": ", reason,
                          "; run vcf2list first, or write the list yourself"});
      } else {
        add_line(report, {kPageProgram, ": cannot open ", outcome.list, " in ", outcome.folder, ": ", reason,
                          "; check that ", outcome.list, " is a file you may read"});
      }
      return;
    case PageFailure::kListIsVcard:
      add_line(report, {kPageProgram, ": ", outcome.list, " in ", outcome.folder,
                        " is a vCard export, not a phone list; nothing was written, ",
                        "drop it onto vcf2list to make the list"});
      return;
    case PageFailure::kPageNameTaken:
      // A list named DialSheet0.txt would give DialSheet0.html, the template; a list that already
      // ends in .html can give its own name. same_name tells the two apart.
      add_line(report, {kPageProgram, ": the page of ", outcome.list, " in ", outcome.folder,
                        " would be named ", outcome.page, ", the name of ",
                        same_name(outcome.list, outcome.page) ? "the list itself" : "the template",
                        "; nothing was written, give the list a name that ends in .txt"});
      return;
    case PageFailure::kCreatePage:
      add_line(report, {kPageProgram, ": cannot create ", outcome.page, " in ", outcome.folder, ": ", reason,
                        "; check that the folder may be written to and ", outcome.page, " is not in use"});
      return;
    case PageFailure::kReadList:
      // "Was not changed" holds here and for kWritePage because make_page writes under a temporary
      // name and discards that file on either failure.
      add_line(report, {kPageProgram, ": cannot read ", outcome.list, ": ", reason, "; ", outcome.page,
                        " was not changed, check ", outcome.list, " and run list2html again"});
      return;
    case PageFailure::kWritePage:
      add_line(report, {kPageProgram, ": cannot write ", outcome.page, ": ", reason, "; ", outcome.page,
                        " was not changed, check the disk and run list2html again"});
      return;
    case PageFailure::kNone:
      return;
  }
}

void add_left_out_warning(const ListCounts& counts, const char* list, Report& report) {
  char total[kCountSize];
  char count[kCountSize];
  const bool one = counts.left_out == 1;
  // With 10000 entries taken and 3 left out this says 10003 entries and "the last 3 lines of the
  // list are". "The last" is right because take_entry, after leaving out one line, leaves out
  // every later line with text. Both numbers stand in one call, so each needs its own buffer.
  add_line(report, {kPageProgram, ": ", list, " has ", count_text(counts.entries + counts.left_out, total),
                    " entries, more than the page has room for; the last ",
                    one ? "line of the list is" : count_text(counts.left_out, count),
                    one ? "" : " lines of the list are", " not on the page"});
  add_line(report, {kPageProgram, ": delete the entries you do not need from ", list,
                    ", or split the list over two folders"});
}

// cut_lines counts only lines that got into the table; a long line that was left out belongs to
// the other warning.
void add_cut_warning(LineCount cut_lines, const char* list, Report& report) {
  char count[kCountSize];
  char limit[kCountSize];
  const bool one = cut_lines == 1;
  add_line(report,
           {kPageProgram, ": ", count_text(cut_lines, count), one ? " line of " : " lines of ", list,
            one ? " is" : " are", " longer than ", count_text(static_cast<long long>(kMaxEntryChars), limit),
            " characters and ", one ? "was" : "were", " cut short on the page"});
  add_line(report, {kPageProgram, ": shorten ", one ? "that name or number" : "those names or numbers",
                    " in ", list});
}

// "line 4", "lines 4 and 9", "lines 4, 9, 12, 20, 31 and 2 more".
void add_line_numbers(const ListCounts& counts, Report& report) {
  char number[kCountSize];
  // without_equals_at holds just kNamedLines numbers while without_equals goes on counting, so the
  // loop must stop at the smaller of the two.
  const LineCount named = counts.without_equals < kNamedLines ? counts.without_equals : kNamedLines;
  add_text(report, named == 1 ? "line " : "lines ");
  for (LineCount i = 0; i < named; ++i) {
    if (i > 0) {
      // " and " comes before the last number only when no "and N more" follows. With 2 lines, the
      // second gets it; with 7, named is 5, all five are parted by commas and the remainder 7 - 5
      // gives " and 2 more".
      add_text(report, i + 1 == named && named == counts.without_equals ? " and " : ", ");
    }
    add_text(report, count_text(counts.without_equals_at[i], number));
  }
  if (counts.without_equals > named) {
    add_text(report, " and ");
    add_text(report, count_text(counts.without_equals - named, number));
    add_text(report, " more");
  }
}

// Built piece by piece because add_line_numbers puts a varying number of pieces inside the
// brackets; the add_line after it closes both the bracket and the sentence.
void add_without_equals_warning(const ListCounts& counts, const char* list, Report& report) {
  char count[kCountSize];
  const bool one = counts.without_equals == 1;
  add_text(report, kPageProgram);
  add_text(report, ": ");
  add_text(report, one ? "1 line" : count_text(counts.without_equals, count));
  add_text(report, one ? " of " : " lines of ");
  add_text(report, list);
  add_text(report, one ? " has" : " have");
  add_text(report, " no \"=\" (");
  add_line_numbers(counts, report);
  add_line(report, {"), so the page shows ", one ? "it" : "each", " as a number without a name"});
  add_line(report, {kPageProgram, ": write each entry as name=number"});
}

void add_empty_warning(const char* list, Report& report) {
  add_line(report, {kPageProgram, ": ", list, " holds no entry, so the table on the page is empty"});
  add_line(report, {kPageProgram, ": run vcf2list, or write a line name=number for each entry into ", list});
}

void add_template_warning(const PageOutcome& outcome, Report& report) {
  // Tested first, since a template that broke off before its marker sets both flags, and the
  // marker may lie in the part not read. A template that does not exist sets neither and gets no
  // warning.
  if (outcome.template_unreadable) {
    add_line(report,
             {kPageProgram, ": cannot read ", kTemplateFile, ": ", reason_text(outcome.template_error),
              "; the page has the table but not all of the template"});
    add_line(report, {kPageProgram, ": check that ", kTemplateFile, " is a file you may read"});
  } else if (outcome.template_without_marker) {
    add_line(report, {kPageProgram, ": ", kTemplateFile,
                      " holds no marker <DIALSHEET ...>, so the table comes after all of its text"});
    add_line(report, {kPageProgram, ": put a marker such as <DIALSHEET COLS=3 FONT=12> on a line of its own ",
                      "where the table belongs"});
  }
}

}  // namespace

void describe_page_outcome(const PageOutcome& outcome, Report& report) {
  // The warnings speak of what is on the page, so they are skipped when no new page was put in
  // place.
  if (outcome.failure != PageFailure::kNone) {
    add_failure(outcome, report);
    return;
  }
  // Here outcome.list already holds the name of the file found, so the warnings below name that
  // file too.
  if (outcome.found) {
    add_line(report, {kPageProgram, ": there is no ", kListFile, " in ", outcome.folder, ", so ",
                      outcome.list, " was read instead"});
  }
  const ListCounts& counts = outcome.counts;
  if (counts.entries == 0 && counts.left_out == 0) {
    add_empty_warning(outcome.list, report);
  }
  if (counts.left_out > 0) {
    add_left_out_warning(counts, outcome.list, report);
  }
  if (counts.cut_lines > 0) {
    add_cut_warning(counts.cut_lines, outcome.list, report);
  }
  if (counts.without_equals > 0) {
    add_without_equals_warning(counts, outcome.list, report);
  }
  add_template_warning(outcome, report);
}

// kCreatePage also covers a finished page that could not be moved into place, so
// kStatusCannotStart does not prove that the list went unread.
int page_exit_status(const PageOutcome& outcome) {
  switch (outcome.failure) {
    case PageFailure::kNone:
      return kStatusDone;
    case PageFailure::kOpenList:
    case PageFailure::kListIsVcard:
    case PageFailure::kPageNameTaken:
    case PageFailure::kCreatePage:
      return kStatusCannotStart;
    case PageFailure::kReadList:
    case PageFailure::kWritePage:
      return kStatusFailed;
  }
  // Reached only by a value outside the enumerators, which counts as a failure. With no default in
  // the switch, a compiler can warn when a new PageFailure lacks a case.
  return kStatusFailed;
}

// kUsage carries its own line ends, hence add_text and not add_line.
void add_page_usage(Report& report) { add_text(report, kUsage); }

void add_one_list_line(Report& report) {
  add_line(report,
           {kPageProgram, ": one list at a time: name a single list, or drop one file onto list2html"});
}

}  // namespace dialsheet
