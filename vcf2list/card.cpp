#include "card.h"

#include <cstdint>
#include <cstring>

#include "convert_name.h"
#include "scan_kit.h"
#include "short_copy.h"
#include "text_case.h"

namespace dialsheet {

namespace {

// The kinds of the properties a card's name comes from compare as sources
// of it: FN before N before ORG before NICKNAME, and any of them before
// none.
static_assert(PropertyKind::kFormattedName > PropertyKind::kName &&
                  PropertyKind::kName > PropertyKind::kOrganization &&
                  PropertyKind::kOrganization > PropertyKind::kNickname &&
                  PropertyKind::kNickname > PropertyKind::kOther,
              "FN before N before ORG before NICKNAME");

// The card that properties go to; there is one when cards.open > 0.
// Nearly always the outer one, which is found without a multiplication.
Card& open_card(Cards& cards) { return cards.open == 1 ? cards.levels[0] : cards.levels[cards.open - 1]; }

// The text of the card's name and its size. Most FN values are their own
// text, with nothing to unescape or trim, and are taken where they lie.
const char* name_text(Cards& cards, const Card& card, std::size_t& text_size) {
  Value value{card.value, card.value_size};
  if (card.encoding != Encoding::kAsWritten || card.charset != Charset::kAsWritten) {
    PropertyHead head{};
    head.encoding = card.encoding;
    head.charset = card.charset;
    value = decode_value(head, card.value, card.value_size, cards.name_value);
  }
  if (card.name_kind == PropertyKind::kFormattedName && is_own_text(value.data, value.size)) {
    text_size = value.size;
    return value.data;
  }
  text_size = property_text(card.name_kind, value.data, value.size, cards.name_text);
  return cards.name_text;
}

void convert_card_name(Cards& cards, Card& card) {
  if (card.name_kind == PropertyKind::kOther) {
    card.name_size = 0;
  } else {
    std::size_t size = 0;
    const char* const text = name_text(cards, card, size);
    card.name_size = convert_name(card.name, text, size, TextUse::kName);
  }
  card.converted = true;
}

// The size of the index-th number the card holds, which starts at number.
std::size_t held_size(const Card& card, std::size_t index, const char* number) {
  return index < kKnownSizes ? card.sizes[index] : std::strlen(number);
}

// Writes the card's entries, which leaves it no numbers held.
void write_held(Cards& cards, EntrySink& sink, Card& card) {
  const std::size_t count = card.held_count;
  // A card without numbers, as many are, writes nothing: its name is not
  // converted.
  if (count == 0) {
    return;
  }
  if (!card.converted) {
    convert_card_name(cards, card);
  }
  const std::size_t name_size = card.name_size;
  const char* number = card.numbers;
  // Room for all of them at once where the list has it; each number's NUL
  // makes room for the "=" between it and the name.
  char* room = take_room(*sink.list, card.held + count * (name_size + 1));
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t size = held_size(card, i, number);
    if (room != nullptr) {
      room = put_entry(room, card.name, name_size, number, size);
    } else {
      write_entry_through(*sink.list, card.name, name_size, number, size);
    }
    number += size + 1;
  }
  count_entries(sink, count, name_size);
  card.held = 0;
  card.held_count = 0;
}

void open_new_card(Cards& cards) {
  Card& card = cards.levels[cards.open++];
  card.name_kind = PropertyKind::kOther;
  card.converted = false;
}

DIALSHEET_NOINLINE void end_card(Cards& cards, EntrySink& sink) {
  write_held(cards, sink, cards.levels[--cards.open]);
}

// A BEGIN inside a card.
void begin_inner_card(Cards& cards, EntrySink& sink, bool after_agent) {
  if (after_agent && cards.open == kCardLevels) {
    // An agent inside an agent's card: the inner card's end is missing.
    end_card(cards, sink);
  } else if (!after_agent) {
    // A card's end is missing: it ends here, and so does every card around it.
    while (cards.open > 0) {
      end_card(cards, sink);
    }
  }
  open_new_card(cards);
}

constexpr char kVcard[] = "VCARD";

// Whether the text of a BEGIN's or END's value is the vCard's, in any case.
DIALSHEET_RARE bool is_vcard_text(Cards& cards, PropertyHead head, const char* value, std::size_t size) {
  char* const text = cards.text;
  const Value decoded = decode_value(head, value, size, cards.values);
  return equals_upper(text, property_text(head.kind, decoded.data, decoded.size, text), kVcard);
}

// Whether a BEGIN's or END's value is "VCARD" as it stands, as nearly
// every one is, which needs no decoding nor text made of it.
bool is_plain_vcard(PropertyHead head, const char* value, std::size_t size) {
  return size == sizeof kVcard - 1 && is_as_written(head) &&
         std::memcmp(value, kVcard, sizeof kVcard - 1) == 0;
}

// Whether a BEGIN or END is the vCard's.
bool is_vcard(Cards& cards, PropertyHead head, const char* value, std::size_t size) {
  return is_plain_vcard(head, value, size) || is_vcard_text(cards, head, value, size);
}

// Whether a number of size bytes (at most kNameSize) fits among those the
// card holds.
bool has_room(const Card& card, std::size_t size) { return card.held + size + 1 <= kHeldNumbers; }

// The copy of a number of other than 8 to 16 bytes, the size of most: a
// cold call, so that the TEL taker hold_number is inlined in keeps its
// registers.
DIALSHEET_RARE void copy_number(char* to, const char* from, std::size_t size) { std::memcpy(to, from, size); }

// The signs that only group a number's digits: a tab, and the space,
// "(", ")", "-", "." and "/" as bits from the space's on.
constexpr unsigned kSeparatorsFromSpace = 1U << 0 | 1U << ('(' - ' ') | 1U << (')' - ' ') |
                                          1U << ('-' - ' ') | 1U << ('.' - ' ') | 1U << ('/' - ' ');

bool is_number_separator(char c) {
  const unsigned from_space = static_cast<unsigned char>(c) - static_cast<unsigned>(' ');
  return c == '\t' || (from_space < 16 && (kSeparatorsFromSpace >> from_space & 1U) != 0);
}

// Whether two numbers are one as a phone dials them: the spaces and the
// signs that only group the digits set aside. Compared from their ends,
// where two numbers nearly always differ first.
bool same_number(const char* a, std::size_t a_size, const char* b, std::size_t b_size) {
  for (;; --a_size, --b_size) {
    while (a_size > 0 && is_number_separator(a[a_size - 1])) {
      --a_size;
    }
    while (b_size > 0 && is_number_separator(b[b_size - 1])) {
      --b_size;
    }
    if (a_size == 0 || b_size == 0) {
      return a_size == b_size;
    }
    if (a[a_size - 1] != b[b_size - 1]) {
      return false;
    }
  }
}

// Whether the card holds the number already, as a contact merged from two
// accounts repeats it.
bool holds_number(const Card& card, const char* number, std::size_t size) {
  const char* held = card.numbers;
  for (std::size_t i = 0; i < card.held_count; ++i) {
    const std::size_t held_bytes = held_size(card, i, held);
    if (same_number(held, held_bytes, number, size)) {
      return true;
    }
    held += held_bytes + 1;
  }
  return false;
}

// Makes the number copied just after those the card holds one of them.
void keep_copied_number(Card& card, std::size_t size) {
  const std::size_t count = card.held_count;
  if (count < kKnownSizes) {
    card.sizes[count] = static_cast<std::uint16_t>(size);
  }
  card.held += size + 1;
  card.held_count = count + 1;
}

// keep_copied_number for a card that holds numbers already, unless one of
// them is this one: a call apart, which the TEL takers end with, so that
// the search costs them no saved registers.
DIALSHEET_NOINLINE void keep_copied_number_once(Card& card, std::size_t size) {
  if (!holds_number(card, card.numbers + card.held, size)) {
    keep_copied_number(card, size);
  }
}

// Holds a number that has room, unless the card holds it already.
DIALSHEET_ALWAYS_INLINE void hold_number(Card& card, const char* number, std::size_t size) {
  char* const at = card.numbers + card.held;
  at[size] = '\0';
  constexpr std::size_t kHalf = 8;
  if (size >= kHalf && size <= 2 * kHalf) {
    copy_halves<kHalf>(at, number, size);
  } else {
    copy_number(at, number, size);
  }
  if (card.held_count == 0) {
    keep_copied_number(card, size);
  } else {
    keep_copied_number_once(card, size);
  }
}

// The number of a TEL value that is not its own number; false when it gives
// none.
bool make_number(Cards& cards, const Value& value, Value& number) {
  const std::size_t size = property_text(PropertyKind::kTelephone, value.data, value.size, cards.text);
  if (size == 0) {
    return false;
  }
  number = Value{cards.number, convert_name(cards.number, cards.text, size, TextUse::kNumber)};
  return true;
}

// A TEL that is not a plain number held in the outer card: encoded, one to
// make, outside any card, in an agent's card or one the card has no room
// for.
DIALSHEET_RARE void take_other_number(Cards& cards, EntrySink& sink, PropertyHead head, const char* value,
                                      std::size_t size) {
  const Value decoded = decode_value(head, value, size, cards.values);
  Value number = decoded;
  if (!is_plain_number(decoded.data, decoded.size) && !make_number(cards, decoded, number)) {
    return;
  }
  if (cards.open > 0) {
    Card& card = open_card(cards);
    if (!has_room(card, number.size)) {
      write_held(cards, sink, card);
    }
    hold_number(card, number.data, number.size);
  } else {
    write_entry(sink, "", 0, number.data, number.size);
  }
}

// Makes a name's value, as the line writes it, the card's name; the copy
// comes last, so that a long one is the call this one ends with.
void keep_name(Card& card, PropertyHead head, const char* value, std::size_t size) {
  card.name_kind = head.kind;
  card.encoding = head.encoding;
  card.charset = head.charset;
  card.value_size = size;
  card.converted = false;
  copy_value(card.value, value, size);
}

// FN, N, ORG or NICKNAME in the card: kept when it is a better source of
// the name than the card had, and has text.
void take_name_in(Cards& cards, Card& card, PropertyHead head, const char* value, std::size_t size) {
  if (head.kind > card.name_kind && name_has_text(head, value, size, cards.name_value)) {
    keep_name(card, head, value, size);
  }
}

// FN, N, ORG or NICKNAME outside any card or in an agent's card.
DIALSHEET_RARE void take_other_name(Cards& cards, PropertyHead head, const char* value, std::size_t size) {
  cards.agent_waits = false;
  if (cards.open > 0) {
    take_name_in(cards, open_card(cards), head, value, size);
  }
}

// A BEGIN inside a card, or one whose value is not "VCARD" as it stands.
DIALSHEET_RARE void take_other_begin(Cards& cards, EntrySink& sink, PropertyHead head, const char* value,
                                     std::size_t size) {
  const bool after_agent = cards.agent_waits;
  cards.agent_waits = false;
  if (!is_vcard(cards, head, value, size)) {
    return;
  }
  if (cards.open == 0) {
    open_new_card(cards);
  } else {
    begin_inner_card(cards, sink, after_agent);
  }
}

}  // namespace

void start_cards(Cards& cards) {
  cards.open = 0;
  cards.agent_waits = false;
  for (Card& card : cards.levels) {
    card.held = 0;
    card.held_count = 0;
    std::memset(card.sizes, 0, sizeof card.sizes);
  }
}

void take_begin(Cards& cards, EntrySink& sink, PropertyHead head, const char* value, std::size_t size) {
  if (cards.open == 0 && is_plain_vcard(head, value, size)) {
    cards.agent_waits = false;
    open_new_card(cards);
  } else {
    take_other_begin(cards, sink, head, value, size);
  }
}

void take_end(Cards& cards, EntrySink& sink, PropertyHead head, const char* value, std::size_t size) {
  cards.agent_waits = false;
  if (cards.open > 0 && is_vcard(cards, head, value, size)) {
    end_card(cards, sink);
  }
}

void take_telephone(Cards& cards, EntrySink& sink, PropertyHead head, const char* value, std::size_t size) {
  cards.agent_waits = false;
  // Nearly always in a card that is no agent's.
  if (cards.open == 1 && is_as_written(head) && is_plain_number(value, size)) {
    Card& card = cards.levels[0];
    if (has_room(card, size)) {
      hold_number(card, value, size);
      return;
    }
  }
  take_other_number(cards, sink, head, value, size);
}

void take_name(Cards& cards, EntrySink& /*sink*/, PropertyHead head, const char* value, std::size_t size) {
  // Nearly always in a card that is no agent's.
  if (cards.open != 1) {
    take_other_name(cards, head, value, size);
    return;
  }
  cards.agent_waits = false;
  take_name_in(cards, cards.levels[0], head, value, size);
}

void take_agent(Cards& cards, EntrySink& sink, PropertyHead head, const char* value, std::size_t size) {
  cards.agent_waits = false;
  if (cards.open > 0) {
    const Value decoded = decode_value(head, value, size, cards.values);
    const std::size_t text_size = property_text(PropertyKind::kAgent, decoded.data, decoded.size, cards.text);
    // An empty value: the agent's card starts on the next line. Its first
    // line as the value: it starts here, as a 2.1 phone writes it.
    if (text_size == 0) {
      cards.agent_waits = true;
    } else if (equals_upper(cards.text, text_size, "BEGIN:VCARD")) {
      cards.agent_waits = true;
      take_other_begin(cards, sink, head_as_written(PropertyKind::kBegin, 0), kVcard, sizeof kVcard - 1);
    }
  }
}

void end_cards(Cards& cards, EntrySink& sink) {
  while (cards.open > 0) {
    end_card(cards, sink);
  }
}

}  // namespace dialsheet
