#include "card.h"

#include <cstdint>
#include <cstring>

#include "convert_name.h"
#include "import_run.h"
#include "list_entry.h"
#include "short_copy.h"
#include "text_case.h"

namespace dialsheet {

namespace {

void clear(Card& card) {
  card.name_kind = PropertyKind::kOther;
  card.quoted_printable = false;
  card.charset = Charset::kAsWritten;
  card.value_size = 0;
  card.converted = false;
  card.held = 0;
  card.held_count = 0;
}

// How good a source of the card's name a property is: FN before N before
// ORG; 0 for none.
int name_rank(PropertyKind kind) {
  switch (kind) {
    case PropertyKind::kFormattedName:
      return 3;
    case PropertyKind::kName:
      return 2;
    case PropertyKind::kOrganization:
      return 1;
    default:
      return 0;
  }
}

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The text of the card's name and its size. Most FN values are their own
// text, with nothing to unescape or trim, and are taken where they lie.
const char* name_text(Cards& cards, const Card& card, std::size_t& text_size) {
  Value value{card.value, card.value_size};
  if (card.quoted_printable || card.charset != Charset::kAsWritten) {
    PropertyHead head;
    head.quoted_printable = card.quoted_printable;
    head.charset = card.charset;
    value = decode_value(head, card.value, card.value_size, cards.name_value);
  }
  if (card.name_kind == PropertyKind::kFormattedName && value.size > 0 && !is_space(value.data[0]) &&
      !is_space(value.data[value.size - 1]) && std::memchr(value.data, '\\', value.size) == nullptr) {
    text_size = value.size;
    return value.data;
  }
  text_size = property_text(card.name_kind, value.data, value.size, cards.name_text);
  return cards.name_text;
}

void write_held(ImportRun& run, Card& card) {
  if (!card.converted) {
    std::size_t size = 0;
    const char* const text = name_text(run.cards, card, size);
    card.name_size = convert_name(card.name, text, size);
    card.converted = true;
  }
  std::size_t at = 0;
  for (std::size_t i = 0; i < card.held_count; ++i) {
    const std::size_t size = i < kKnownSizes ? card.sizes[i] : std::strlen(card.numbers + at);
    write_entry(run, card.name, card.name_size, card.numbers + at, size);
    at += size + 1;
  }
  card.held = 0;
  card.held_count = 0;
}

void open_card(Cards& cards) { clear(cards.levels[cards.open++]); }

void end_card(ImportRun& run) {
  Cards& cards = run.cards;
  write_held(run, cards.levels[--cards.open]);
}

// Whether a name's value, as the line writes it, has text once decoded:
// told from its first byte where that is enough (nearly always a letter,
// which is text), else from the whole value decoded. Decoding keeps the
// ASCII bytes that tell, and makes a first byte past ASCII another one.
bool has_name_text(Cards& cards, const PropertyHead& head, const char* value, std::size_t size) {
  const char first = size == 0 ? ' ' : head.quoted_printable ? first_unquoted_byte(value, size) : value[0];
  if (first != '\\' && first != ';' && !is_space(first)) {
    return true;
  }
  const Value decoded = decode_value(head, value, size, cards.name_value);
  return has_text(head.kind, decoded.data, decoded.size);
}

void offer_name(Cards& cards, Card& card, const PropertyHead& head, const char* value, std::size_t size) {
  if (name_rank(head.kind) > name_rank(card.name_kind) && has_name_text(cards, head, value, size)) {
    card.name_kind = head.kind;
    card.quoted_printable = head.quoted_printable;
    card.charset = head.charset;
    copy_short(card.value, value, size);
    card.value_size = size;
    card.converted = false;
  }
}

void hold_number(ImportRun& run, Card& card, const Value& number) {
  if (number.size + 1 > kHeldNumbers - card.held) {
    write_held(run, card);
  }
  copy_short(card.numbers + card.held, number.data, number.size);
  card.numbers[card.held + number.size] = '\0';
  card.held += number.size + 1;
  if (card.held_count < kKnownSizes) {
    card.sizes[card.held_count] = static_cast<std::uint16_t>(number.size);
  }
  ++card.held_count;
}

// Numbers are looked at a machine word at a time: eight bytes, four on a
// 32-bit processor.
using Word = std::uintptr_t;
constexpr std::size_t kWordSize = sizeof(Word);
constexpr Word kEveryByte = ~Word{0} / 0xFF;
constexpr Word kHighBits = kEveryByte * 0x80;

// Whether a word holds only the bytes a number is mostly written in: digits
// and the signs before them, " " to "9", all but "&", which may start a
// reference. No byte has its high bit set, nor gets it from any of the
// sums: adding to a byte below 0x80 carries into no other, and past 0x39
// plus 0x46 and from 0x20 on plus 0x60 reach the high bit.
bool are_number_bytes(const char* bytes) {
  Word word = 0;
  std::memcpy(&word, bytes, kWordSize);
  const Word ampersands = word ^ ('&' * kEveryByte);
  const Word wrong = word | (word + 0x46 * kEveryByte) | ~(word + 0x60 * kEveryByte) |
                     ((ampersands - kEveryByte) & ~ampersands);
  return (wrong & kHighBits) == 0;
}

// Whether a value is its own number as the list writes it: nothing to
// unescape, trim, cut short or convert. A value shorter than a word is
// taken for none; the longer way gives it the same number.
bool is_plain_number(const char* value, std::size_t size) {
  if (size < kWordSize || size > static_cast<std::size_t>(kMaxNameChars) || value[0] == ' ' ||
      value[size - 1] == ' ') {
    return false;
  }
  // A word at a time, the last word ending the value even where it
  // overlaps the one before.
  const std::size_t last = size - kWordSize;
  for (std::size_t at = 0;; at += kWordSize) {
    const std::size_t from = at < last ? at : last;
    if (!are_number_bytes(value + from)) {
      return false;
    }
    if (from == last) {
      return true;
    }
  }
}

// The number of a TEL value that is not its own number; false when it gives
// none.
bool make_number(Cards& cards, const Value& value, Value& number) {
  const std::size_t size = property_text(PropertyKind::kTelephone, value.data, value.size, cards.text);
  if (size == 0) {
    return false;
  }
  number = Value{cards.number, convert_number(cards.number, cards.text, size)};
  return true;
}

void begin_card(ImportRun& run, bool after_agent) {
  Cards& cards = run.cards;
  if (after_agent && cards.open == kCardLevels) {
    // An agent inside an agent's card: the inner card's end is missing.
    end_card(run);
  } else if (!after_agent) {
    // A card's end is missing: it ends here, and so does every card around it.
    while (cards.open > 0) {
      end_card(run);
    }
  }
  open_card(cards);
}

constexpr char kVcard[] = "VCARD";

// Whether the text of a BEGIN's or END's value is the vCard's, in any case.
bool is_vcard_text(Cards& cards, PropertyKind kind, const Value& value) {
  return equals_upper(cards.text, property_text(kind, value.data, value.size, cards.text), kVcard);
}

// Whether a BEGIN or END is the vCard's; the value is nearly always
// "VCARD" as it stands, which needs no text made of it.
bool is_vcard(Cards& cards, PropertyKind kind, const Value& value) {
  return (value.size == sizeof kVcard - 1 && std::memcmp(value.data, kVcard, sizeof kVcard - 1) == 0) ||
         is_vcard_text(cards, kind, value);
}

}  // namespace

void start_cards(Cards& cards) {
  cards.open = 0;
  cards.agent_waits = false;
}

bool names_card(PropertyKind kind) { return name_rank(kind) > 0; }

void take_name(ImportRun& run, const PropertyHead& head, const char* value, std::size_t size) {
  Cards& cards = run.cards;
  cards.agent_waits = false;
  if (cards.open > 0) {
    offer_name(cards, cards.levels[cards.open - 1], head, value, size);
  }
}

void take_property(ImportRun& run, PropertyKind kind, const Value& value) {
  Cards& cards = run.cards;
  const bool after_agent = cards.agent_waits;
  cards.agent_waits = false;
  Card* const card = cards.open > 0 ? &cards.levels[cards.open - 1] : nullptr;
  switch (kind) {
    case PropertyKind::kBegin:
      if (is_vcard(cards, kind, value)) {
        begin_card(run, after_agent);
      }
      break;
    case PropertyKind::kEnd:
      if (card != nullptr && is_vcard(cards, kind, value)) {
        end_card(run);
      }
      break;
    case PropertyKind::kAgent:
      cards.agent_waits = card != nullptr && property_text(kind, value.data, value.size, cards.text) == 0;
      break;
    case PropertyKind::kTelephone: {
      Value number = value;
      if (!is_plain_number(value.data, value.size) && !make_number(cards, value, number)) {
        break;
      }
      if (card != nullptr) {
        hold_number(run, *card, number);
      } else {
        write_entry(run, "", 0, number.data, number.size);
      }
      break;
    }
    default:
      break;
  }
}

void end_cards(ImportRun& run) {
  while (run.cards.open > 0) {
    end_card(run);
  }
}

}  // namespace dialsheet
