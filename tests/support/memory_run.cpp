/*
 * Runs the import and the page build on text held in memory, by pointing static readers, a writer
 * and the run's own state at the caller's bytes and at a string in the result. Each call opens the
 * streams, links them into the run, starts it, and closes them to learn whether reading and
 * writing went well.
 */
#include "memory_run.h"

#include "import_run.h"
#include "page_run.h"
#include "string_sink.h"
#include "text_file.h"

namespace dialsheet {

namespace {

// Far too large for the stack, as in the programs.
TextReader first_reader;
TextReader second_reader;
TextWriter writer;
ImportRun import_run;
PageRun page_run;

BuiltPage build(std::string_view list, const std::string_view* page_template) {
  BuiltPage built;
  // Set field by field: the table is large, and build_page starts it afresh.
  page_run.columns = kDefaultColumns;
  page_run.font_size = kDefaultFontSize;
  // A build with a template leaves its pointer here, so a later build without one has to clear it
  // first.
  page_run.page_template = nullptr;
  open_reader(first_reader, list.data(), list.size());
  open_writer(writer, built.page);
  page_run.list = &first_reader;
  page_run.page = &writer;
  if (page_template != nullptr) {
    open_reader(second_reader, page_template->data(), page_template->size());
    page_run.page_template = &second_reader;
  }

  build_page(page_run);

  built.read_ok = close_reader(first_reader);
  if (page_template != nullptr) {
    // close_reader stands before the && so that it runs even when the first reader has already
    // failed.
    built.read_ok = close_reader(second_reader) && built.read_ok;
  }
  built.write_ok = close_writer(writer);
  built.columns = page_run.columns;
  built.font_size = page_run.font_size;
  built.entries = page_run.entries.count;
  return built;
}

}  // namespace

Imported import_in_memory(std::string_view vcard, std::size_t read_step) {
  Imported result;
  open_reader(first_reader, vcard.data(), vcard.size());
  first_reader.memory_step = read_step;
  open_writer(writer, result.list);
  import_run.vcard = &first_reader;
  import_run.list = &writer;
  import_contacts(import_run);
  result.entries = import_run.entries;
  result.empty_names = import_run.empty_names;
  // The last, partly filled block reaches result.list only here, at the close.
  result.write_ok = close_writer(writer);
  result.read_ok = close_reader(first_reader);
  return result;
}

BuiltPage build_in_memory(std::string_view list) { return build(list, nullptr); }

BuiltPage build_in_memory(std::string_view list, std::string_view page_template) {
  return build(list, &page_template);
}

}  // namespace dialsheet
