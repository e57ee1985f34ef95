/*
 * Turns the outcome of an import run into the text the user reads and into the program's exit
 * status. A failure takes precedence: it is described alone, while a run without one gets whatever
 * notes and warnings apply, possibly none. Messages are pieced together in the caller's Report,
 * with add_text for the parts of a line and add_line for its last part. Nothing here changes the
 * outcome, so the text and the status can be asked for in either order.
 */
#include "import_messages.h"

#include <cerrno>

#include "exit_status.h"
#include "limits.h"

namespace dialsheet {

namespace {

// The exit numbers and the file names are spelled out here as plain text, so a change to the
// status constants, to import_exit_status or to kListFile has to be repeated by hand.
constexpr char kUsage[] =
    "Usage: vcf2list [FILE...] | --help | --version\n"
    "Turns a vCard export into the phone list DialSheet.txt, one line\n"
    "name=number per telephone. The files named (or dropped onto the\n"
    "program) are imported in turn into one DialSheet.txt in the folder of\n"
    "the first. Without a file it reads Import.vcf in the folder it runs in\n"
    "(its own folder when you double-click it), or else the only .vcf file\n"
    "there. An existing DialSheet.txt is never replaced: delete it to import\n"
    "again.\n"
    "  -h, --help, /?  show this help\n"
    "  --version       show the version\n"
    "Exit status: 0 done (warnings included, and when DialSheet.txt already\n"
    "existed), 1 a vCard file cannot be opened or is none, or DialSheet.txt\n"
    "cannot be created, 2 unknown argument, 255 (-1 on Windows) reading the\n"
    "export or writing the list failed.\n";

// The clause that the read and write failures put into their message. A DialSheet.txt that is
// there matters to the user, because the next run will not replace it.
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

// A missing file gets advice that depends on how it was chosen: one named on the command line is
// to be dropped again, while the default Import.vcf has yet to be exported.
void add_open_failure(const ImportOutcome& outcome, Report& report) {
  const char* const reason = reason_text(outcome.error);
  const char* advice = outcome.named ? "; check that the file is there and drop it again"
                                     : "; export your contacts as a vCard file and save it in this folder as "
                                       "Import.vcf";
  // With any error but ENOENT the advice chosen above would mislead, so the user is asked to check
  // the right to read the file instead.
  if (outcome.error != ENOENT) {
    add_line(report, {kImportProgram, ": cannot open ", outcome.vcard, " in ", outcome.vcard_folder, ": ",
                      reason, "; check that ", outcome.vcard, " is a file you may read"});
  } else {
    add_line(report, {kImportProgram, ": cannot open ", outcome.vcard, " in ", outcome.vcard_folder, ": ",
                      reason, advice});
  }
}

// Names the first few files and only counts the rest: with candidates at kShownNames + 2, the list
// of names ends in "and 2 more".
void add_candidates_failure(const ImportOutcome& outcome, Report& report) {
  char count[kCountSize];
  add_text(report, kImportProgram);
  add_text(report, ": there is no Import.vcf in ");
  add_text(report, outcome.vcard_folder);
  add_text(report, ", but ");
  add_text(report, count_text(outcome.candidates, count));
  add_text(report, " vCard files: ");
  // The index is tested before the slot is read, so a full array is not overrun, and a null slot
  // ends a shorter list.
  for (int i = 0; i < kShownNames && outcome.shown[i] != nullptr; ++i) {
    add_text(report, i == 0 ? "" : ", ");
    add_text(report, outcome.shown[i]);
  }
  if (outcome.candidates > kShownNames) {
    add_text(report, " and ");
    add_text(report, count_text(outcome.candidates - kShownNames, count));
    add_text(report, " more");
  }
  add_line(report, {"; drop the one to import onto vcf2list, or rename it Import.vcf"});
}

// The reason is looked up for every failure but used only where a system call's error explains it;
// kNotVcard and kSeveralVcards leave it out.
void add_failure(const ImportOutcome& outcome, Report& report) {
  const char* const reason = reason_text(outcome.error);
  switch (outcome.failure) {
    case ImportFailure::kOpenVcard:
      add_open_failure(outcome, report);
      return;
    case ImportFailure::kNotVcard:
      add_line(report, {kImportProgram, ": ", outcome.vcard, " in ", outcome.vcard_folder,
                        " does not look like a vCard export: it holds no BEGIN:VCARD; nothing was written, ",
                        "export your contacts as a vCard file (.vcf) and import that"});
      return;
    case ImportFailure::kSeveralVcards:
      add_candidates_failure(outcome, report);
      return;
    case ImportFailure::kCreateList:
      add_line(report, {kImportProgram, ": cannot create ", kListFile, " in ", outcome.list_folder, ": ",
                        reason, "; check that the folder may be written to"});
      return;
    case ImportFailure::kReadVcard:
      add_line(report, {kImportProgram, ": cannot read ", outcome.vcard, ": ", reason, "; ",
                        fate_text(outcome.list), ", check ", outcome.vcard, " and run vcf2list again"});
      return;
    case ImportFailure::kWriteList:
      add_line(report, {kImportProgram, ": cannot write ", kListFile, ": ", reason, "; ",
                        fate_text(outcome.list), ", check the disk and run vcf2list again"});
      return;
    case ImportFailure::kNone:
      return;
  }
}

// The vCards as a message names them: the one by its name, several by
// their number.
void add_vcards(const ImportOutcome& outcome, Report& report) {
  // Writes only a part of a line, which the caller must finish. Three vCards give "the 3 vCard
  // files", so callers test for exactly one as well to make their verb agree.
  if (outcome.vcards == 1) {
    add_text(report, outcome.vcard);
    return;
  }
  char count[kCountSize];
  add_text(report, "the ");
  add_text(report, count_text(outcome.vcards, count));
  add_text(report, " vCard files");
}

// Makes two lines, what happened and what to check, both with the verb in the number that
// add_vcards uses.
void add_no_telephone_warning(const ImportOutcome& outcome, Report& report) {
  const bool one = outcome.vcards == 1;
  add_text(report, kImportProgram);
  add_text(report, ": ");
  add_vcards(outcome, report);
  add_line(report, {one ? " holds" : " hold", " no telephone number, so no DialSheet.txt was made in ",
                    outcome.list_folder});
  add_text(report, kImportProgram);
  add_text(report, ": check that ");
  add_vcards(outcome, report);
  add_line(report, {one ? " is a vCard export" : " are vCard exports", " of your contacts"});
}

// The list already there, or made by another run meanwhile, was kept.
void add_kept_warning(const ImportOutcome& outcome, Report& report) {
  add_text(report, kImportProgram);
  add_text(report, ": ");
  add_text(report, kListFile);
  // The caller comes here only for kKept and kAppeared, so the other branch means kAppeared: there
  // the vCards had been read before the list turned up.
  if (outcome.list == ListFate::kKept) {
    add_text(report, " already exists in ");
    add_text(report, outcome.list_folder);
    add_text(report, ", so it was kept as it was and ");
    add_vcards(outcome, report);
    add_line(report, {outcome.vcards == 1 ? " was" : " were", " not read"});
  } else {
    add_text(report, " appeared in ");
    add_text(report, outcome.list_folder);
    add_text(report, " while ");
    add_vcards(outcome, report);
    add_line(report, {outcome.vcards == 1 ? " was" : " were",
                      " read, so it was kept as it was and this run's list was dropped"});
  }
  add_line(report,
           {kImportProgram, ": to import again, delete or rename ", kListFile, " and run vcf2list again"});
}

// The note about a file found in place of Import.vcf can come before any of the others. After it
// the order matters: a kept list means the vCards were not read and entries is still 0, so testing
// entries first would wrongly blame the vCards for holding no telephone.
void add_warnings(const ImportOutcome& outcome, Report& report) {
  if (outcome.found) {
    add_line(report, {kImportProgram, ": there is no Import.vcf in ", outcome.vcard_folder, ", so ",
                      outcome.vcard, " was read instead"});
  }
  if (outcome.list == ListFate::kKept || outcome.list == ListFate::kAppeared) {
    add_kept_warning(outcome, report);
    return;
  }
  if (outcome.entries == 0) {
    add_no_telephone_warning(outcome, report);
    return;
  }
  // Such entries are in the list all the same, as "=number", so this is a warning and the exit
  // status stays that of a finished run.
  if (outcome.empty_names > 0) {
    char count[kCountSize];
    const bool one = outcome.empty_names == 1;
    add_line(report,
             {kImportProgram, ": ", count_text(outcome.empty_names, count),
              one ? " entry of " : " entries of ", kListFile,
              one ? " has no name: its line starts" : " have no name: their lines start", " with \"=\""});
    add_line(report, {kImportProgram, ": write the names into ", kListFile, " with a text editor"});
  }
  // A run on named files thus reports the list's place even when nothing went wrong.
  if (outcome.named) {
    add_line(report, {kImportProgram, ": the list is ", outcome.list_path});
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

// Failures before any import could begin are kept apart from those in the middle of reading or
// writing. A kept list or a vCard without telephones is no failure and counts as done.
int import_exit_status(const ImportOutcome& outcome) {
  switch (outcome.failure) {
    case ImportFailure::kNone:
      return kStatusDone;
    case ImportFailure::kOpenVcard:
    case ImportFailure::kNotVcard:
    case ImportFailure::kSeveralVcards:
    case ImportFailure::kCreateList:
      return kStatusCannotStart;
    case ImportFailure::kReadVcard:
    case ImportFailure::kWriteList:
      return kStatusFailed;
  }
  // Reached only by a value outside the enumeration, which is reported as failed rather than as
  // done.
  return kStatusFailed;
}

void add_import_usage(Report& report) { add_text(report, kUsage); }

}  // namespace dialsheet
