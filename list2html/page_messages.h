// What list2html tells its user: how the run went, as the run's outcome
// says, and its usage.
#pragma once

#include "list_counts.h"
#include "report.h"

namespace dialsheet {

constexpr char kPageProgram[] = "list2html";

// The step that failed; the first one, when several did.
enum class PageFailure {
  kNone,
  kOpenList,
  kListIsVcard,    // the list named is a vCard export
  kPageNameTaken,  // the page's name would be the list's own or the template's
  kCreatePage,
  kReadList,
  kWritePage,
};

struct PageOutcome {
  PageFailure failure = PageFailure::kNone;
  int error = 0;                     // errno of the failure
  ListCounts counts;                 // what the list held
  bool template_unreadable = false;  // the template exists but could not be read to its end
  int template_error = 0;
  bool template_without_marker = false;  // read, but the table went after all of it

  // The list and the page, without their folder, and the full path of the
  // folder that holds them.
  const char* list = "DialSheet.txt";
  const char* page = "DialSheet.html";
  const char* folder = "";
  bool found = false;  // list was found in place of a missing DialSheet.txt
};

// Describes the outcome: one line for a failure, else a warning (one or two
// lines) for each thing the user should know; nothing for a clean run.
void describe_page_outcome(const PageOutcome& outcome, Report& report);

int page_exit_status(const PageOutcome& outcome);

void add_page_usage(Report& report);

// The line that comes before the usage when more than one list is named.
void add_one_list_line(Report& report);

}  // namespace dialsheet
