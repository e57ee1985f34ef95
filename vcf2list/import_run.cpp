#include "import_run.h"

#include "card.h"
#include "inlining.h"
#include "property_head.h"

namespace dialsheet {

namespace {

// A property of kind kOther, read as any other where a line's head is read
// whole.
void take_other(Cards& cards, EntrySink& /*sink*/, PropertyHead /*head*/, const char* /*value*/,
                std::size_t /*size*/) {
  pass_property(cards);
}

using TakeProperty = void (*)(Cards& cards, EntrySink& sink, PropertyHead head, const char* value,
                              std::size_t size);

constexpr TakeProperty taker_of(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::kBegin:
      return take_begin;
    case PropertyKind::kEnd:
      return take_end;
    case PropertyKind::kFormattedName:
    case PropertyKind::kName:
    case PropertyKind::kOrganization:
    case PropertyKind::kNickname:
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
DIALSHEET_ALWAYS_INLINE void take_value(Cards& cards, EntrySink& sink, const char* line, std::size_t size,
                                        const PropertyHead& head) {
  kTakers.of[static_cast<int>(head.kind)](cards, sink, head, line + head.value_start,
                                          size - head.value_start);
}

static_assert(kReadSlack >= kHeadLook && kLineRoom >= kHeadLook,
              "a look at a line's start stays in the window's slack or the held line's room");

// Most lines are not properties that matter, and are done with here,
// inline in the loop over the lines.
DIALSHEET_ALWAYS_INLINE void read_property(Cards& cards, EntrySink& sink, const LogicalLine& line) {
  const PropertyHead head = read_head(line.data, line.size, Heads::kThatMatter);
  if (is_property(head)) {
    take_value(cards, sink, line.data, line.size, head);
  } else {
    pass_property(cards);
  }
}

}  // namespace

void import_contacts(ImportRun& run) {
  EntrySink sink;
  sink.list = run.list;
  Cards& cards = run.cards;
  start_cards(cards);
  open_lines(run.lines, *run.vcard);
  read_lines(run.lines, [&cards, &sink](const LogicalLine& line) DIALSHEET_INLINE_LAMBDA {
    // Built into both places that hand out lines, the loop over the common
    // ones above all.
    read_property(cards, sink, line);
  });
  end_cards(cards, sink);
  run.entries = sink.entries;
  run.empty_names = sink.empty_names;
}

}  // namespace dialsheet
