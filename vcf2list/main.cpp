// vcf2list: turns the vCard export "Import.vcf" into the phone list
// "DialSheet.txt", once: an existing list is never touched.
#include <cerrno>
#include <cstdio>

#include "arguments.h"
#include "console.h"
#include "exit_status.h"
#include "file_open.h"
#include "file_place.h"
#include "import_messages.h"
#include "import_run.h"

using namespace dialsheet;

namespace {

// Large and alive for the whole run, so kept out of the stack.
TextReader vcard;
TextWriter list;
UnfinishedFile unfinished_list;
ImportRun run;
Report report;

// Gives the finished list its name, unless a list appeared meanwhile.
void place_list(ImportOutcome& outcome) {
  switch (place_new(unfinished_list, kListFile)) {
    case PlaceOutcome::kPlaced:
      outcome.list = ListFate::kWritten;
      return;
    case PlaceOutcome::kExists:
      outcome.list = ListFate::kAppeared;
      return;
    case PlaceOutcome::kWriteFailed:
      outcome.failure = ImportFailure::kWriteList;
      break;
    case PlaceOutcome::kPlaceFailed:
      outcome.failure = ImportFailure::kCreateList;
      break;
  }
  outcome.error = errno;
  outcome.list = ListFate::kNotMade;
}

// Opens the files, imports the contacts and closes them again. The list is
// written under a temporary name and named only once it is whole, so a run
// cut short leaves no list.
void import(ImportOutcome& outcome) {
  remove_abandoned(kListFile);
  std::FILE* vcard_file = open_for_reading(kVcardFile);
  if (vcard_file == nullptr) {
    outcome.failure = ImportFailure::kOpenVcard;
    outcome.error = errno;
    return;
  }
  open_reader(vcard, vcard_file);
  if (name_taken(kListFile)) {
    outcome.list = ListFate::kKept;
    if (!close_reader(vcard)) {
      outcome.failure = ImportFailure::kReadVcard;
      outcome.error = vcard.error;
    }
    return;
  }
  if (!open_unfinished(kListFile, Naming::kNamelessOk, unfinished_list)) {
    outcome.failure = ImportFailure::kCreateList;
    outcome.error = errno;
    close_reader(vcard);
    return;
  }
  open_writer(list, unfinished_list.file);
  run.vcard = &vcard;
  run.list = &list;

  import_contacts(run);

  outcome.entries = run.entries;
  outcome.empty_names = run.empty_names;
  const bool list_ok = close_writer(list);
  const bool vcard_ok = close_reader(vcard);
  if (!vcard_ok) {
    outcome.failure = ImportFailure::kReadVcard;
    outcome.error = vcard.error;
  } else if (!list_ok) {
    outcome.failure = ImportFailure::kWriteList;
    outcome.error = list.error;
  }
  if (outcome.failure != ImportFailure::kNone) {
    discard_unfinished(unfinished_list);
    return;
  }
  place_list(outcome);
}

}  // namespace

int main(int argc, char* argv[]) {
  set_up_standard_output();
  switch (read_request(argc, argv)) {
    case Request::kHelp:
      add_import_usage(report);
      return finish(report, stdout, kStatusDone);
    case Request::kVersion:
      add_version_line(report, kImportProgram);
      return finish(report, stdout, kStatusDone);
    case Request::kUnknown:
      add_unknown_argument_line(report, kImportProgram);
      add_import_usage(report);
      return finish(report, stderr, kStatusUsage);
    case Request::kRun:
      break;
  }
  ImportOutcome outcome;
  import(outcome);
  describe_import_outcome(outcome, report);
  return finish(report, stderr, import_exit_status(outcome));
}
