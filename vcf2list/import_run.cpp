#include "import_run.h"

#include "property_head.h"

namespace dialsheet {

namespace {

void read_property(ImportRun& run, const LogicalLine& line) {
  PropertyHead head;
  if (!read_head(line.data, line.size, head) || head.kind == PropertyKind::kOther) {
    take_property(run, PropertyKind::kOther, "");
    return;
  }
  const Value value =
      decode_value(head, line.data + head.value_start, line.size - head.value_start, run.values);
  property_text(head.kind, value.data, value.size, run.text);
  take_property(run, head.kind, run.text);
}

}  // namespace

void import_contacts(ImportRun& run) {
  run.entries = 0;
  run.empty_names = 0;
  start_cards(run.cards);
  open_lines(run.lines, *run.vcard);
  LogicalLine line{};
  while (next_line(run.lines, line)) {
    read_property(run, line);
  }
  end_cards(run);
}

}  // namespace dialsheet
