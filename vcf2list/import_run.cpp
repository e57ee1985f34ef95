#include "import_run.h"

#include "card.h"
#include "inlining.h"
#include "property_head.h"

namespace dialsheet {

namespace {

// A property of kind kOther, read as any other where a line's head is read
// whole.
void take_other(ImportRun& run, PropertyHead /*head*/, const char* /*value*/, std::size_t /*size*/) {
  pass_property(run.cards);
}

using TakeProperty = void (*)(ImportRun& run, PropertyHead head, const char* value, std::size_t size);

constexpr TakeProperty taker_of(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::kBegin:
      return take_begin;
    case PropertyKind::kEnd:
      return take_end;
    case PropertyKind::kFormattedName:
    case PropertyKind::kName:
    case PropertyKind::kOrganization:
      return take_name;
    case PropertyKind::kTelephone:
      return take_telephone;
    case PropertyKind::kAgent:
      return take_agent;
    case PropertyKind::kOther:
      break;
  }
  return take_other;
}

// FN is the last kind.
constexpr int kKindCount = static_cast<int>(PropertyKind::kFormattedName) + 1;

// The function that takes each kind of property, called straight from the
// loop over the lines.
struct Takers {
  TakeProperty of[kKindCount];
};

constexpr Takers make_takers() {
  Takers takers{};
  for (int kind = 0; kind < kKindCount; ++kind) {
    takers.of[kind] = taker_of(static_cast<PropertyKind>(kind));
  }
  return takers;
}

constexpr Takers kTakers = make_takers();

// The line's value handed on as it lies, so that the line itself can stay
// in the loop's registers.
DIALSHEET_ALWAYS_INLINE void take_value(ImportRun& run, const char* line, std::size_t size,
                                        const PropertyHead& head) {
  kTakers.of[static_cast<int>(head.kind)](run, head, line + head.value_start, size - head.value_start);
}

// The head of a line handed out where it lies in the window, which the
// window's slack follows, and of any other line.
inline PropertyHead read_line_head(const WindowLine& line) {
  return read_head_in_view(line.data, line.size, Heads::kThatMatter);
}

inline PropertyHead read_line_head(const LogicalLine& line) {
  return read_head(line.data, line.size, line.in_view, Heads::kThatMatter);
}

#ifdef DIALSHEET_SSE2
static_assert(kReadSlack >= kHeadLook, "a look at a line's start stays in the window's slack");
#endif

// Most lines are not properties that matter, and are done with here,
// inline in the loop over the lines.
template <typename Line>
inline void read_property(ImportRun& run, const Line& line) {
  const PropertyHead head = read_line_head(line);
  if (is_property(head)) {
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
