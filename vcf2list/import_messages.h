// What vcf2list tells its user: how the run went, as the run's outcome
// says, and its usage.
#pragma once

#include "report.h"

namespace dialsheet {

constexpr char kImportProgram[] = "vcf2list";

// The step that failed; the first one, when several did.
enum class ImportFailure { kNone, kOpenVcard, kCreateList, kReadVcard, kWriteList };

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
};

// Describes the outcome: one line for a failure, else a warning (one or two
// lines) for each thing the user should know; nothing for a clean run.
void describe_import_outcome(const ImportOutcome& outcome, Report& report);

int import_exit_status(const ImportOutcome& outcome);

void add_import_usage(Report& report);

}  // namespace dialsheet
