// vcf2list: turns a vCard export into the phone list "DialSheet.txt", once:
// an existing list is never touched. The export is the files named on the
// command line, else "Import.vcf", else the file that is plainly meant.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "arguments.h"
#include "command_line.h"
#include "console.h"
#include "exit_status.h"
#include "file_names.h"
#include "file_open.h"
#include "file_place.h"
#include "import_messages.h"
#include "import_run.h"
#include "name_search.h"
#include "vcard_look.h"

using namespace dialsheet;

namespace {

// The export under the names it is often given instead of Import.vcf.
constexpr NameRules kVcardNames = {kVcardFile, {"Import.vcf.vcf", "Import.vcf.txt"}, {".vcf", ".vcard"}};

// The vCards to read and where the list goes.
struct Sources {
  const char* const* names = nullptr;  // in the order they are read
  int count = 0;
  const char* own_name[1];      // names when none were named
  char list[kPathSize];         // as the program opens it
  char list_folder[kPathSize];  // full paths, for the messages
  char list_path[kPathSize];
  char vcard_folder[kPathSize];
  char look[kVcardLook];
  NameSearch search;
};

// Large and alive for the whole run, so kept out of the stack.
CommandLine command_line;
Sources sources;
TextReader vcard;
TextWriter list;
UnfinishedFile unfinished_list;
ImportRun run;
Report report;

// Without Import.vcf, the name in another letter case, the name with an
// ending doubled, or the only vCard file in the folder is taken instead.
bool look_for_vcard(ImportOutcome& outcome) {
  NameSearch& search = sources.search;
  start_search(search, kVcardNames);
  if (!list_current_folder(consider_listed_name, &search)) {
    return true;
  }
  const char* name = nullptr;
  switch (search_result(search, name)) {
    case SearchResult::kFound:
      sources.own_name[0] = name;
      outcome.vcard = name;
      outcome.found = true;
      return true;
    case SearchResult::kSeveral:
      outcome.failure = ImportFailure::kSeveralVcards;
      outcome.candidates = search.with_ending;
      for (int i = 0; i < kShownNames && i < search.with_ending; ++i) {
        outcome.shown[i] = search.lowest[i];
      }
      return false;
    case SearchResult::kNone:
      break;
  }
  return true;
}

// Every named file must open and look like a vCard before anything is
// written.
bool check_named_vcards(ImportOutcome& outcome) {
  for (int i = 0; i < sources.count; ++i) {
    const char* const name = sources.names[i];
    int error = 0;
    const bool vcard_like = file_looks_like_vcard(name, sources.look, error);
    if (error != 0 || !vcard_like) {
      outcome.failure = error != 0 ? ImportFailure::kOpenVcard : ImportFailure::kNotVcard;
      outcome.error = error;
      outcome.vcard = base_name(name);
      folder_full_path(name, sources.vcard_folder, sizeof sources.vcard_folder);
      return false;
    }
  }
  return true;
}

// Picks the vCards and the list's place; false when nothing may be read.
bool choose_sources(int count, const char* const* files, ImportOutcome& outcome) {
  outcome.vcard_folder = sources.vcard_folder;
  outcome.list_folder = sources.list_folder;
  outcome.list_path = sources.list_path;
  if (count == 0) {
    sources.own_name[0] = kVcardFile;
    sources.names = sources.own_name;
    sources.count = 1;
    std::memcpy(sources.list, kListFile, std::strlen(kListFile) + 1);
    folder_full_path(kVcardFile, sources.list_folder, sizeof sources.list_folder);
    std::memcpy(sources.vcard_folder, sources.list_folder, sizeof sources.vcard_folder);
    return name_taken(kVcardFile) || look_for_vcard(outcome);
  }
  sources.names = files;
  sources.count = count;
  outcome.named = true;
  outcome.vcards = count;
  outcome.vcard = base_name(files[0]);
  if (!check_named_vcards(outcome)) {
    return false;
  }
  // The list lies beside the first export.
  folder_full_path(files[0], sources.list_folder, sizeof sources.list_folder);
  join_path(sources.list_folder, kListFile, sources.list_path, sizeof sources.list_path);
  std::memcpy(sources.vcard_folder, sources.list_folder, sizeof sources.vcard_folder);
  if (!name_beside(files[0], kListFile, sources.list, sizeof sources.list)) {
    outcome.failure = ImportFailure::kCreateList;
    outcome.error = ENAMETOOLONG;
    return false;
  }
  return true;
}

// Reads the vCards one after another into the list, as if each were
// imported alone and the lists joined; closes them all. The first is open
// already.
void read_vcards(std::FILE* vcard_file, ImportOutcome& outcome) {
  run.vcard = &vcard;
  run.list = &list;
  for (int i = 0;;) {
    open_reader(vcard, vcard_file);
    import_contacts(run);
    outcome.entries += run.entries;
    outcome.empty_names += run.empty_names;
    if (!close_reader(vcard)) {
      outcome.failure = ImportFailure::kReadVcard;
      outcome.error = vcard.error;
    } else if (++i < sources.count) {
      vcard_file = open_for_reading(sources.names[i]);
      if (vcard_file != nullptr) {
        continue;
      }
      outcome.failure = ImportFailure::kReadVcard;
      outcome.error = errno;
    }
    if (outcome.failure != ImportFailure::kNone) {
      outcome.vcard = base_name(sources.names[i]);
    }
    return;
  }
}

// Gives the finished list its name, unless a list appeared meanwhile.
void place_list(ImportOutcome& outcome) {
  switch (place_new(unfinished_list, sources.list)) {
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
// cut short leaves no list; nor does an export without a telephone, whose
// empty list would only block the next import.
void import(ImportOutcome& outcome) {
  remove_abandoned(sources.list);
  std::FILE* vcard_file = open_for_reading(sources.names[0]);
  if (vcard_file == nullptr) {
    outcome.failure = ImportFailure::kOpenVcard;
    outcome.error = errno;
    return;
  }
  if (name_taken(sources.list)) {
    outcome.list = ListFate::kKept;
    open_reader(vcard, vcard_file);
    if (!close_reader(vcard)) {
      outcome.failure = ImportFailure::kReadVcard;
      outcome.error = vcard.error;
    }
    return;
  }
  if (!open_unfinished(sources.list, Naming::kNamelessOk, unfinished_list)) {
    outcome.failure = ImportFailure::kCreateList;
    outcome.error = errno;
    std::fclose(vcard_file);
    return;
  }
  open_writer(list, unfinished_list.file);

  read_vcards(vcard_file, outcome);

  if (!close_writer(list) && outcome.failure == ImportFailure::kNone) {
    outcome.failure = ImportFailure::kWriteList;
    outcome.error = list.error;
  }
  if (outcome.failure != ImportFailure::kNone || outcome.entries == 0) {
    discard_unfinished(unfinished_list);
    return;
  }
  place_list(outcome);
}

}  // namespace

int main(int argc, char* argv[]) {
  set_up_standard_output();
  read_command_line(argc, argv, command_line);
  switch (read_request(command_line.argc, command_line.argv)) {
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
  if (choose_sources(command_line.argc - 1, command_line.argv + 1, outcome)) {
    import(outcome);
  }
  describe_import_outcome(outcome, report);
  return finish(report, stderr, import_exit_status(outcome));
}
