// The cards of the vCard as they open and end: the name each card goes by
// and its numbers, held until the card ends, so that a number written
// before the card's name still gets it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "inlining.h"
#include "limits.h"
#include "list_entry.h"
#include "property_head.h"
#include "property_text.h"
#include "reader_sizes.h"
#include "value_decoding.h"

namespace dialsheet {

static_assert(kNameSize <= UINT16_MAX, "two bytes hold the size of a number");

// The sizes of the first numbers a card holds, so that writing them needs
// no search for their ends; few cards hold more.
constexpr std::size_t kKnownSizes = 16;

// A card, and the card of its agent inside it, as vCard 2.1 embeds one.
constexpr int kCardLevels = 2;

struct Card {
  // The property the card's best name so far comes from (FN, N, ORG or
  // NICKNAME; kOther for none, and then only converted is set), and its
  // value as the line writes it, with how it is written; decoded, made into
  // text and converted only when the card's numbers are written, as a card
  // often gives N before FN.
  PropertyKind name_kind = PropertyKind::kOther;
  Encoding encoding = Encoding::kAsWritten;
  Charset charset = Charset::kAsWritten;
  char value[kValueRoom];
  std::size_t value_size = 0;
  bool converted = false;  // name holds the value converted
  char name[kNameSize];
  std::size_t name_size = 0;
  // Writing the numbers leaves none held, so a card opens with none.
  std::size_t held = 0;  // bytes of numbers
  std::size_t held_count = 0;
  std::uint16_t sizes[kKnownSizes];
  char numbers[kHeldNumbers];
};

struct Cards {
  int open = 0;               // open cards: 0 outside any card
  bool agent_waits = false;   // the last property was an AGENT without a value
  char text[kTextRoom];       // the text of the value at hand
  char name_text[kTextRoom];  // the text of a name being converted
  char number[kNameSize];     // a number being converted
  // A name's value decoded, apart from the value at hand: a card that does
  // not fit writes its numbers while a number is being held.
  ValueBuffers name_value;
  ValueBuffers values;  // the value at hand decoded
  Card levels[kCardLevels];
};

void start_cards(Cards& cards);

// The properties that matter, each with its value as the line writes it
// (size bytes at value); the entries of the cards that end go to sink.
// Each is a call of its own that saves few registers: nearly every card
// takes the same short way through them.
DIALSHEET_NOINLINE void take_begin(Cards& cards, EntrySink& sink, PropertyHead head, const char* value,
                                   std::size_t size);
DIALSHEET_NOINLINE void take_end(Cards& cards, EntrySink& sink, PropertyHead head, const char* value,
                                 std::size_t size);
DIALSHEET_NOINLINE void take_telephone(Cards& cards, EntrySink& sink, PropertyHead head, const char* value,
                                       std::size_t size);
// FN, N, ORG or NICKNAME, which may give a card its name: decoded only
// once the card ends, and only if it gives the card's name.
DIALSHEET_NOINLINE void take_name(Cards& cards, EntrySink& sink, PropertyHead head, const char* value,
                                  std::size_t size);
DIALSHEET_RARE void take_agent(Cards& cards, EntrySink& sink, PropertyHead head, const char* value,
                               std::size_t size);

// A property that does not matter: it still ends an AGENT's hold on the
// next BEGIN.
inline void pass_property(Cards& cards) { cards.agent_waits = false; }

// At the end of the input: the cards still open end.
void end_cards(Cards& cards, EntrySink& sink);

}  // namespace dialsheet
