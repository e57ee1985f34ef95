#include "list_entry.h"

#include "import_run.h"

namespace dialsheet {

void write_entry(ImportRun& run, const char* name, std::size_t name_size, const char* number,
                 std::size_t number_size) {
  TextWriter& list = *run.list;
  write_bytes(list, name, name_size);
  write_literal(list, "=");
  write_bytes(list, number, number_size);
  write_literal(list, "\n");
  ++run.entries;
  if (name_size == 0) {
    ++run.empty_names;
  }
}

}  // namespace dialsheet
