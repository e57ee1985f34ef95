#include "page_messages.h"

#include <cerrno>

#include "exit_status.h"
#include "limits.h"

namespace dialsheet {

namespace {

constexpr char kUsage[] =
    "Usage: list2html [--help | --version]\n"
    "Makes the phone directory page DialSheet.html from the phone list\n"
    "DialSheet.txt, sorted by name, inside the template DialSheet0.html when\n"
    "there is one. The files are in the folder the program runs in (its own\n"
    "folder when you double-click it): the program takes no file names, and a\n"
    "file dropped onto it is not read. A page holds at most 151 entries.\n"
    "  -h, --help, /?  show this help\n"
    "  --version       show the version\n"
    "Exit status: 0 done (warnings included), 1 DialSheet.txt cannot be opened\n"
    "or DialSheet.html cannot be created, 2 unknown argument, 255 (-1 on\n"
    "Windows) reading the list or writing the page failed.\n";

void add_failure(const PageOutcome& outcome, Report& report) {
  const char* const reason = reason_text(outcome.error);
  switch (outcome.failure) {
    case PageFailure::kOpenList:
      if (outcome.error == ENOENT) {
        add_line(report, {kPageProgram, ": cannot open ", kListFile, ": ", reason,
                          "; run vcf2list first, or write the list yourself"});
      } else {
        add_line(report, {kPageProgram, ": cannot open ", kListFile, ": ", reason, "; check that ", kListFile,
                          " is a file you may read"});
      }
      return;
    case PageFailure::kCreatePage:
      add_line(report, {kPageProgram, ": cannot create ", kPageFile, ": ", reason,
                        "; check that the folder may be written to and ", kPageFile, " is not in use"});
      return;
    case PageFailure::kReadList:
      add_line(report, {kPageProgram, ": cannot read ", kListFile, ": ", reason, "; ", kPageFile,
                        " was not changed, check ", kListFile, " and run list2html again"});
      return;
    case PageFailure::kWritePage:
      add_line(report, {kPageProgram, ": cannot write ", kPageFile, ": ", reason, "; ", kPageFile,
                        " was not changed, check the disk and run list2html again"});
      return;
    case PageFailure::kNone:
      return;
  }
}

void add_left_out_warning(long left_out, Report& report) {
  char total[kCountSize];
  char limit[kCountSize];
  char count[kCountSize];
  const bool one = left_out == 1;
  add_line(report, {kPageProgram, ": ", kListFile, " has ", count_text(kMaxEntries + left_out, total),
                    " entries but a page holds ", count_text(kMaxEntries, limit), "; the last ",
                    one ? "line of the list is" : count_text(left_out, count),
                    one ? "" : " lines of the list are", " not on the page"});
  add_line(report, {kPageProgram, ": delete the entries you do not need from ", kListFile,
                    ", or split the list over two folders"});
}

void add_cut_warning(long cut_lines, Report& report) {
  char count[kCountSize];
  char limit[kCountSize];
  const bool one = cut_lines == 1;
  add_line(report,
           {kPageProgram, ": ", count_text(cut_lines, count), one ? " line of " : " lines of ", kListFile,
            one ? " is" : " are", " longer than ", count_text(static_cast<long>(kMaxEntryChars), limit),
            " characters and ", one ? "was" : "were", " cut short on the page"});
  add_line(report, {kPageProgram, ": shorten ", one ? "that name or number" : "those names or numbers",
                    " in ", kListFile});
}

void add_template_warning(const PageOutcome& outcome, Report& report) {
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
  if (outcome.failure != PageFailure::kNone) {
    add_failure(outcome, report);
    return;
  }
  if (outcome.left_out > 0) {
    add_left_out_warning(outcome.left_out, report);
  }
  if (outcome.cut_lines > 0) {
    add_cut_warning(outcome.cut_lines, report);
  }
  add_template_warning(outcome, report);
}

int page_exit_status(const PageOutcome& outcome) {
  switch (outcome.failure) {
    case PageFailure::kNone:
      return kStatusDone;
    case PageFailure::kOpenList:
    case PageFailure::kCreatePage:
      return kStatusCannotStart;
    case PageFailure::kReadList:
    case PageFailure::kWritePage:
      return kStatusFailed;
  }
  return kStatusFailed;
}

void add_page_usage(Report& report) { add_text(report, kUsage); }

}  // namespace dialsheet
