// Both programs' runs on inputs held in memory, with what they write
// collected in strings: the one way the unit tests and the fuzz targets
// drive them. The runs' large state lives in static storage, so one run at
// a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dialsheet {

struct Imported {
  std::string list;
  long entries = 0;  // the run's counts
  long empty_names = 0;
  bool read_ok = false;   // close_reader's result
  bool write_ok = false;  // close_writer's result
};

// The list written for the vCard. The reader reads straight from vcard's
// bytes, so a read past their end is an overrun the sanitizers see. A
// read_step other than 0 hands the reader at most that many bytes a read,
// so that reads end at every point.
Imported import_in_memory(std::string_view vcard, std::size_t read_step = 0);

// The list alone, for tests that only look at the entries.
inline std::string imported(std::string_view vcard, std::size_t read_step = 0) {
  return import_in_memory(vcard, read_step).list;
}

struct BuiltPage {
  std::string page;
  int columns = 0;        // the table's column pairs
  int font_size = 0;      // the table's font size
  int entries = 0;        // entries on the page
  bool read_ok = false;   // both readers' close_reader results
  bool write_ok = false;  // close_writer's result
};

// The page built from the list alone, or inside the template.
BuiltPage build_in_memory(std::string_view list);
BuiltPage build_in_memory(std::string_view list, std::string_view page_template);

}  // namespace dialsheet
