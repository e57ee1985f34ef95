// vcf2list: turns the vCard export "Import.vcf" into the phone list
// "DialSheet.txt", once: an existing list is never touched.
#include <cstdio>

#include "exit_status.h"
#include "file_open.h"
#include "import_run.h"

using namespace dialsheet;

namespace {

// Large and alive for the whole run, so kept out of the stack.
TextReader vcard;
TextWriter list;
ImportRun run;

}  // namespace

int main() {
  std::FILE* vcard_file = open_for_reading(kVcardFile);
  if (vcard_file == nullptr) {
    return kStatusCannotStart;
  }
  open_reader(vcard, vcard_file);
  std::FILE* list_file = nullptr;
  switch (create_new_file(kListFile, list_file)) {
    case CreateOutcome::kExists:
      return close_reader(vcard) ? kStatusDone : kStatusFailed;
    case CreateOutcome::kFailed:
      close_reader(vcard);
      return kStatusCannotStart;
    case CreateOutcome::kCreated:
      break;
  }
  open_writer(list, list_file);
  run.vcard = &vcard;
  run.list = &list;

  import_contacts(run);

  const bool list_ok = close_writer(list);
  const bool vcard_ok = close_reader(vcard);
  if (!list_ok || !vcard_ok) {
    // A list is only ever created, never overwritten, so a half-written one
    // would stay for good: it goes.
    std::remove(kListFile);
    return kStatusFailed;
  }
  return kStatusDone;
}
