// What vcf2list tells its user: how the run went, as the run's outcome
// says, and its usage.
#pragma once

#include "name_search.h"
#include "report.h"

namespace dialsheet {

constexpr char kImportProgram[] = "vcf2list";

// The step that failed; the first one, when several did.
enum class ImportFailure {
  kNone,
  kOpenVcard,
  kNotVcard,       // a named file holds no vCard near its start
  kSeveralVcards,  // no Import.vcf, and several other vCard files to choose from
  kCreateList,
  kReadVcard,
  kWriteList,
};

// What became of the phone list.
enum class ListFate {
  kNotMade,  // none was made
  kWritten,
  kKept,      // one existed already and was left as it was
  kAppeared,  // one appeared while the import ran, and was left as it was
};

struct ImportOutcome {
  ImportFailure failure = ImportFailure::kNone;
  int error = 0;  // errno of the failure
  ListFate list = ListFate::kNotMade;
  long entries = 0;      // entries written
  long empty_names = 0;  // entries written with an empty name

  // The vCard a message is about, without its folder, and the full path of
  // the folder it was looked for in.
  const char* vcard = "Import.vcf";
  const char* vcard_folder = "";
  int vcards = 1;                // vCards to read
  bool named = false;            // they were named on the command line
  bool found = false;            // vcard was found in place of a missing Import.vcf
  const char* list_folder = "";  // full path of the list's folder
  const char* list_path = "";    // full path of the list; told when the vCards were named
  // When several vCard files could be meant: how many, and the first of
  // them.
  long candidates = 0;
  const char* shown[kShownNames] = {};
};

// Describes the outcome: one line for a failure, else a note or a warning
// (one or two lines) for each thing the user should know; nothing for a
// clean run.
void describe_import_outcome(const ImportOutcome& outcome, Report& report);

int import_exit_status(const ImportOutcome& outcome);

void add_import_usage(Report& report);

}  // namespace dialsheet
