#include "import_run.h"

#include "card.h"
#include "inlining.h"
#include "property_head.h"

namespace dialsheet {

namespace {

// Each property that matters goes on to a call of its own, in place of
// this one's return.
DIALSHEET_NOINLINE void take_value(ImportRun& run, const PropertyHead& head, const char* value,
                                   std::size_t size) {
  switch (head.kind) {
    case PropertyKind::kTelephone:
      take_telephone(run, head, value, size);
      break;
    case PropertyKind::kBegin:
      take_begin(run, head, value, size);
      break;
    case PropertyKind::kEnd:
      take_end(run, head, value, size);
      break;
    case PropertyKind::kFormattedName:
    case PropertyKind::kName:
    case PropertyKind::kOrganization:
      take_name(run, head, value, size);
      break;
    case PropertyKind::kAgent:
      take_agent(run, head, value, size);
      break;
    case PropertyKind::kOther:
      pass_property(run.cards);
      break;
  }
}

// The line's value handed on as it lies, so that the line itself can stay
// in the loop's registers.
DIALSHEET_ALWAYS_INLINE void take_value(ImportRun& run, const char* line, std::size_t size,
                                        const PropertyHead& head) {
  take_value(run, head, line + head.value_start, size - head.value_start);
}

// The head of a line handed out where it lies in the window, which the
// window's slack follows, and of any other line.
inline bool read_line_head(const WindowLine& line, PropertyHead& head) {
  return read_head_in_view(line.data, line.size, head, Heads::kThatMatter);
}

inline bool read_line_head(const LogicalLine& line, PropertyHead& head) {
  return read_head(line.data, line.size, line.in_view, head, Heads::kThatMatter);
}

#ifdef DIALSHEET_SSE2
static_assert(kReadSlack >= kHeadLook, "a look at a line's start stays in the window's slack");
#endif

// Most lines are not properties that matter, and are done with here,
// inline in the loop over the lines.
template <typename Line>
inline void read_property(ImportRun& run, const Line& line) {
  PropertyHead head;
  if (read_line_head(line, head)) {
    take_value(run, line.data, line.size, head);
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
  read_lines(run.lines, [&run](const auto& line) { read_property(run, line); });
  end_cards(run);
}

}  // namespace dialsheet
