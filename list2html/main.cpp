// list2html: builds "DialSheet.html" from the phone list "DialSheet.txt",
// inside the template "DialSheet0.html" when there is one; or, given a
// list, the page beside it, named after it.
#include <cerrno>
#include <cstring>

#include "arguments.h"
#include "command_line.h"
#include "console.h"
#include "exit_status.h"
#include "file_names.h"
#include "file_open.h"
#include "file_place.h"
#include "name_search.h"
#include "page_messages.h"
#include "page_run.h"
#include "vcard_look.h"

using namespace dialsheet;

namespace {

// The list under the names it is often given instead of DialSheet.txt.
constexpr NameRules kListNames = {kListFile, {"DialSheet.txt.txt", nullptr}, {nullptr, nullptr}};

// The files of the run, as the program opens them.
struct PageFiles {
  const char* list;  // the list to read
  char page[kPathSize];
  char page_template[kPathSize];
  char folder[kPathSize];  // the full path of their folder, for the messages
  char look[kVcardLook];
  NameSearch search;
};

// Large and alive for the whole run, so kept out of the stack.
CommandLine command_line;
PageFiles files;
TextReader list;
TextWriter page;
UnfinishedFile unfinished_page;
TextReader page_template;
PageRun run;
Report report;

void copy_name(char (&out)[kPathSize], const char* name) { std::memcpy(out, name, std::strlen(name) + 1); }

// Without DialSheet.txt, the name in another letter case or with its
// ending doubled is taken instead; never another list.
void look_for_list(PageOutcome& outcome) {
  start_search(files.search, kListNames);
  const char* name = nullptr;
  if (list_current_folder(consider_listed_name, &files.search) &&
      search_result(files.search, name) == SearchResult::kFound) {
    files.list = name;
    outcome.list = name;
    outcome.found = true;
  }
}

// A named list: the page and the template lie beside it, and the page is
// named after it. False when nothing may be written.
bool place_beside(const char* named, PageOutcome& outcome) {
  files.list = named;
  outcome.list = base_name(named);
  int error = 0;
  const bool vcard_like = file_looks_like_vcard(named, files.look, error);
  if (error != 0 || vcard_like) {
    outcome.failure = error != 0 ? PageFailure::kOpenList : PageFailure::kListIsVcard;
    outcome.error = error;
    return false;
  }
  if (!page_name_for(named, files.page, sizeof files.page) ||
      !name_beside(named, kTemplateFile, files.page_template, sizeof files.page_template)) {
    outcome.failure = PageFailure::kCreatePage;
    outcome.error = ENAMETOOLONG;
    return false;
  }
  outcome.page = base_name(files.page);
  if (same_name(outcome.page, outcome.list) || same_name(outcome.page, kTemplateFile)) {
    outcome.failure = PageFailure::kPageNameTaken;
    return false;
  }
  return true;
}

// Picks the files; false when nothing may be written.
bool choose_files(int count, const char* const* named, PageOutcome& outcome) {
  outcome.folder = files.folder;
  folder_full_path(count == 0 ? kListFile : named[0], files.folder, sizeof files.folder);
  if (count == 1) {
    return place_beside(named[0], outcome);
  }
  files.list = kListFile;
  copy_name(files.page, kPageFile);
  copy_name(files.page_template, kTemplateFile);
  if (!name_taken(kListFile)) {
    look_for_list(outcome);
  }
  return true;
}

// Moves the finished page over the previous one.
void place_page(PageOutcome& outcome) {
  if (place_over(unfinished_page, files.page) != PlaceOutcome::kPlaced) {
    outcome.failure = PageFailure::kCreatePage;
    outcome.error = errno;
  }
}

// Opens the files, builds the page and closes them again. The page is
// written under a temporary name and replaces the previous one only once it
// is whole, so a failed or interrupted run leaves the previous page.
void make_page(PageOutcome& outcome) {
  remove_abandoned(files.page);
  std::FILE* list_file = open_for_reading(files.list);
  if (list_file == nullptr) {
    outcome.failure = PageFailure::kOpenList;
    outcome.error = errno;
    return;
  }
  if (!open_unfinished(files.page, Naming::kNamed, unfinished_page)) {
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
  if (std::FILE* template_file = open_for_reading(files.page_template)) {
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
  outcome.counts = run.counts;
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
  read_command_line(argc, argv, command_line);
  const Request request = read_request(command_line.argc, command_line.argv);
  // One page from one list.
  if (request == Request::kRun && command_line.argc > 2) {
    add_one_list_line(report);
    add_page_usage(report);
    return finish(report, stderr, kStatusUsage);
  }
  switch (request) {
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
  if (choose_files(command_line.argc - 1, command_line.argv + 1, outcome)) {
    make_page(outcome);
  }
  describe_page_outcome(outcome, report);
  return finish(report, stderr, page_exit_status(outcome));
}
