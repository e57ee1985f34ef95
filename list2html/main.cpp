// list2html: builds "DialSheet.html" from the phone list "DialSheet.txt",
// inside the template "DialSheet0.html" when there is one.
#include <cerrno>

#include "arguments.h"
#include "console.h"
#include "exit_status.h"
#include "file_open.h"
#include "file_place.h"
#include "page_messages.h"
#include "page_run.h"

using namespace dialsheet;

namespace {

// Large and alive for the whole run, so kept out of the stack.
TextReader list;
TextWriter page;
UnfinishedFile unfinished_page;
TextReader page_template;
PageRun run;
Report report;

// Moves the finished page over the previous one.
void place_page(PageOutcome& outcome) {
  switch (place_over(unfinished_page, kPageFile)) {
    case PlaceOutcome::kPlaced:
      return;
    case PlaceOutcome::kWriteFailed:
      outcome.failure = PageFailure::kWritePage;
      break;
    case PlaceOutcome::kExists:
    case PlaceOutcome::kPlaceFailed:
      outcome.failure = PageFailure::kCreatePage;
      break;
  }
  outcome.error = errno;
}

// Opens the files, builds the page and closes them again. The page is
// written under a temporary name and replaces the previous one only once it
// is whole, so a failed or interrupted run leaves the previous page.
void make_page(PageOutcome& outcome) {
  remove_abandoned(kPageFile);
  std::FILE* list_file = open_for_reading(kListFile);
  if (list_file == nullptr) {
    outcome.failure = PageFailure::kOpenList;
    outcome.error = errno;
    return;
  }
  if (!open_unfinished(kPageFile, Naming::kNamed, unfinished_page)) {
    outcome.failure = PageFailure::kCreatePage;
    outcome.error = errno;
    std::fclose(list_file);
    return;
  }
  open_reader(list, list_file);
  open_writer(page, unfinished_page.file);
  run.list = &list;
  run.page = &page;
  // The template is optional: without one the page has the defaults, and
  // one that cannot be read is left out with a warning.
  if (std::FILE* template_file = open_for_reading(kTemplateFile)) {
    open_reader(page_template, template_file);
    run.page_template = &page_template;
  } else if (errno != ENOENT) {
    outcome.template_unreadable = true;
    outcome.template_error = errno;
  }

  build_page(run);

  if (run.page_template != nullptr) {
    outcome.template_unreadable = !close_reader(page_template);
    outcome.template_error = page_template.error;
    outcome.template_without_marker = !run.marker_found;
  }
  outcome.left_out = run.left_out;
  outcome.cut_lines = run.cut_lines;
  const bool list_ok = close_reader(list);
  const bool page_ok = close_writer(page);
  if (!list_ok) {
    outcome.failure = PageFailure::kReadList;
    outcome.error = list.error;
  } else if (!page_ok) {
    outcome.failure = PageFailure::kWritePage;
    outcome.error = page.error;
  }
  if (outcome.failure != PageFailure::kNone) {
    discard_unfinished(unfinished_page);
    return;
  }
  place_page(outcome);
}

}  // namespace

int main(int argc, char* argv[]) {
  set_up_standard_output();
  switch (read_request(argc, argv)) {
    case Request::kHelp:
      add_page_usage(report);
      return finish(report, stdout, kStatusDone);
    case Request::kVersion:
      add_version_line(report, kPageProgram);
      return finish(report, stdout, kStatusDone);
    case Request::kUnknown:
      add_unknown_argument_line(report, kPageProgram);
      add_page_usage(report);
      return finish(report, stderr, kStatusUsage);
    case Request::kRun:
      break;
  }
  PageOutcome outcome;
  make_page(outcome);
  describe_page_outcome(outcome, report);
  return finish(report, stderr, page_exit_status(outcome));
}
