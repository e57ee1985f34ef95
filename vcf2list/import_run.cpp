#include "import_run.h"

#include "property_head.h"

namespace dialsheet {

namespace {

void take_value(ImportRun& run, const LogicalLine& line, const PropertyHead& head) {
  const char* const value = line.data + head.value_start;
  const std::size_t size = line.size - head.value_start;
  if (names_card(head.kind)) {
    take_name(run, head, value, size);
  } else {
    take_property(run, head.kind, decode_value(head, value, size, run.values));
  }
}

// Most lines are not properties that matter, and are done with here,
// inline in the loop over the lines.
inline void read_property(ImportRun& run, const LogicalLine& line) {
  PropertyHead head;
  if (read_head(line.data, line.size, line.in_view, head, Heads::kThatMatter)) {
    take_value(run, line, head);
  } else {
    pass_property(run.cards);
  }
}

}  // namespace

void import_contacts(ImportRun& run) {
  run.entries = 0;
  run.empty_names = 0;
  start_cards(run.cards);
  open_lines(run.lines, *run.vcard);
  read_lines(run.lines, [&run](const LogicalLine& line) { read_property(run, line); });
  end_cards(run);
}

}  // namespace dialsheet
