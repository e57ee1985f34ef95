#include "list_entry.h"

#include "import_run.h"

namespace dialsheet {

void write_entry(ImportRun& run, const char* name, const char* number) {
  TextWriter& list = *run.list;
  write_text(list, name);
  write_literal(list, "=");
  write_text(list, number);
  write_literal(list, "\n");
  ++run.entries;
  if (name[0] == '\0') {
    ++run.empty_names;
  }
}

}  // namespace dialsheet
