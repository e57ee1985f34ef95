#include "import_messages.h"

#include <cerrno>

#include "exit_status.h"
#include "limits.h"

namespace dialsheet {

namespace {

constexpr char kUsage[] =
    "Usage: vcf2list [--help | --version]\n"
    "Turns the vCard export Import.vcf into the phone list DialSheet.txt, one\n"
    "line name=number per telephone. The files are in the folder the program\n"
    "runs in (its own folder when you double-click it): save the export there\n"
    "as Import.vcf. The program takes no file names, and a file dropped onto\n"
    "it is not read. An existing DialSheet.txt is never replaced: delete it to\n"
    "import again.\n"
    "  -h, --help, /?  show this help\n"
    "  --version       show the version\n"
    "Exit status: 0 done (warnings included, and when DialSheet.txt already\n"
    "existed), 1 Import.vcf cannot be opened or DialSheet.txt cannot be\n"
    "created, 2 unknown argument, 255 (-1 on Windows) reading the export or\n"
    "writing the list failed.\n";

const char* fate_text(ListFate fate) {
  switch (fate) {
    case ListFate::kKept:
    case ListFate::kAppeared:
      return "DialSheet.txt was left as it was";
    case ListFate::kNotMade:
    case ListFate::kWritten:
      break;
  }
  return "no list was made";
}

void add_failure(const ImportOutcome& outcome, Report& report) {
  const char* const reason = reason_text(outcome.error);
  switch (outcome.failure) {
    case ImportFailure::kOpenVcard:
      if (outcome.error == ENOENT) {
        add_line(report,
                 {kImportProgram, ": cannot open ", kVcardFile, ": ", reason,
                  "; export your contacts as a vCard file and save it in this folder as ", kVcardFile});
      } else {
        add_line(report, {kImportProgram, ": cannot open ", kVcardFile, ": ", reason, "; check that ",
                          kVcardFile, " is a file you may read"});
      }
      return;
    case ImportFailure::kCreateList:
      add_line(report, {kImportProgram, ": cannot create ", kListFile, ": ", reason,
                        "; check that the folder may be written to"});
      return;
    case ImportFailure::kReadVcard:
      add_line(report, {kImportProgram, ": cannot read ", kVcardFile, ": ", reason, "; ",
                        fate_text(outcome.list), ", check ", kVcardFile, " and run vcf2list again"});
      return;
    case ImportFailure::kWriteList:
      add_line(report, {kImportProgram, ": cannot write ", kListFile, ": ", reason, "; ",
                        fate_text(outcome.list), ", check the disk and run vcf2list again"});
      return;
    case ImportFailure::kNone:
      return;
  }
}

void add_warnings(const ImportOutcome& outcome, Report& report) {
  if (outcome.list == ListFate::kKept || outcome.list == ListFate::kAppeared) {
    if (outcome.list == ListFate::kKept) {
      add_line(report, {kImportProgram, ": ", kListFile, " already exists, so it was kept as it was and ",
                        kVcardFile, " was not read"});
    } else {
      add_line(report, {kImportProgram, ": ", kListFile, " appeared while ", kVcardFile,
                        " was read, so it was kept as it was and this run's list was dropped"});
    }
    add_line(report,
             {kImportProgram, ": to import again, delete or rename ", kListFile, " and run vcf2list again"});
    return;
  }
  if (outcome.entries == 0) {
    add_line(report,
             {kImportProgram, ": ", kVcardFile, " holds no telephone number, so ", kListFile, " is empty"});
    add_line(report,
             {kImportProgram, ": check that ", kVcardFile,
              " is a vCard export of your contacts, then delete ", kListFile, " and run vcf2list again"});
    return;
  }
  if (outcome.empty_names > 0) {
    char count[kCountSize];
    const bool one = outcome.empty_names == 1;
    add_line(report,
             {kImportProgram, ": ", count_text(outcome.empty_names, count),
              one ? " entry of " : " entries of ", kListFile,
              one ? " has no name: its line starts" : " have no name: their lines start", " with \"=\""});
    add_line(report, {kImportProgram, ": write the names into ", kListFile, " with a text editor"});
  }
}

}  // namespace

void describe_import_outcome(const ImportOutcome& outcome, Report& report) {
  if (outcome.failure != ImportFailure::kNone) {
    add_failure(outcome, report);
  } else {
    add_warnings(outcome, report);
  }
}

int import_exit_status(const ImportOutcome& outcome) {
  switch (outcome.failure) {
    case ImportFailure::kNone:
      return kStatusDone;
    case ImportFailure::kOpenVcard:
    case ImportFailure::kCreateList:
      return kStatusCannotStart;
    case ImportFailure::kReadVcard:
    case ImportFailure::kWriteList:
      return kStatusFailed;
  }
  return kStatusFailed;
}

void add_import_usage(Report& report) { add_text(report, kUsage); }

}  // namespace dialsheet
