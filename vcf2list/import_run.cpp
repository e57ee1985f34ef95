#include "import_run.h"

#include "property_head.h"

namespace dialsheet {

namespace {

void read_property(ImportRun& run, const LogicalLine& line) {
  PropertyHead head;
  if (!read_head(line.data, line.size, line.in_view, head, Heads::kThatMatter)) {
    pass_property(run.cards);
    return;
  }
  take_property(run, head.kind,
                decode_value(head, line.data + head.value_start, line.size - head.value_start, run.values));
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
