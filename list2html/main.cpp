// list2html: builds "DialSheet.html" from the phone list "DialSheet.txt",
// inside the template "DialSheet0.html" when there is one.
#include "exit_status.h"
#include "file_open.h"
#include "page_run.h"

using namespace dialsheet;

namespace {

// Large and alive for the whole run, so kept out of the stack.
TextReader list;
TextWriter page;
TextReader page_template;
PageRun run;

}  // namespace

int main() {
  std::FILE* list_file = open_for_reading(kListFile);
  if (list_file == nullptr) {
    return kStatusCannotStart;
  }
  std::FILE* page_file = open_for_writing(kPageFile);
  if (page_file == nullptr) {
    std::fclose(list_file);
    return kStatusCannotStart;
  }
  open_reader(list, list_file);
  open_writer(page, page_file);
  run.list = &list;
  run.page = &page;
  if (std::FILE* template_file = open_for_reading(kTemplateFile)) {
    open_reader(page_template, template_file);
    run.page_template = &page_template;
  }

  build_page(run);

  // The template is optional: a failure reading it only ends it early.
  if (run.page_template != nullptr) {
    close_reader(page_template);
  }
  const bool list_ok = close_reader(list);
  const bool page_ok = close_writer(page);
  return list_ok && page_ok ? kStatusDone : kStatusFailed;
}
