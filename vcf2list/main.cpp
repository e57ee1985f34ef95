// vcf2list: turns the vCard export "Import.vcf" into the phone list
// "DialSheet.txt", once: an existing list is never touched.
#include <cerrno>
#include <cstdio>

#include "arguments.h"
#include "console.h"
#include "exit_status.h"
#include "file_open.h"
#include "import_messages.h"
#include "import_run.h"

using namespace dialsheet;

namespace {

// Large and alive for the whole run, so kept out of the stack.
TextReader vcard;
TextWriter list;
ImportRun run;
Report report;

// Opens the files, imports the contacts and closes them again.
void import(ImportOutcome& outcome) {
  std::FILE* vcard_file = open_for_reading(kVcardFile);
  if (vcard_file == nullptr) {
    outcome.failure = ImportFailure::kOpenVcard;
    outcome.error = errno;
    return;
  }
  open_reader(vcard, vcard_file);
  std::FILE* list_file = nullptr;
  switch (create_new_file(kListFile, list_file)) {
    case CreateOutcome::kExists:
      outcome.list = ListFate::kKept;
      if (!close_reader(vcard)) {
        outcome.failure = ImportFailure::kReadVcard;
        outcome.error = vcard.error;
      }
      return;
    case CreateOutcome::kFailed:
      outcome.failure = ImportFailure::kCreateList;
      outcome.error = errno;
      close_reader(vcard);
      return;
    case CreateOutcome::kCreated:
      break;
  }
  open_writer(list, list_file);
  run.vcard = &vcard;
  run.list = &list;

  import_contacts(run);

  outcome.list = ListFate::kWritten;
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
    // A list is only ever created, never overwritten, so a half-written one
    // would stay for good: it goes.
    outcome.list = std::remove(kListFile) == 0 ? ListFate::kNotMade : ListFate::kIncomplete;
  }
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
