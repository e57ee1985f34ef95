// The cards of the vCard as they open and end: the name each card goes by
// and its numbers, held until the card ends, so that a number written
// before the card's name still gets it.
#pragma once

#include <cstddef>

#include "limits.h"
#include "property_head.h"

namespace dialsheet {

struct ImportRun;

// A card's converted numbers, each NUL-ended. A card with more writes what
// it holds under the best name known so far and goes on.
constexpr std::size_t kHeldNumbers = std::size_t{1} << 16;
static_assert(kNameSize <= kHeldNumbers, "the longest number fits an empty card");

// A card, and the card of its agent inside it, as vCard 2.1 embeds one.
constexpr int kCardLevels = 2;

// Where a card's name came from; a better source replaces a worse one.
enum class NameSource { kNone, kOrganization, kName, kFormattedName };

struct Card {
  NameSource source = NameSource::kNone;
  char name[kNameSize];
  std::size_t held = 0;
  char numbers[kHeldNumbers];
};

struct Cards {
  int open = 0;              // open cards: 0 outside any card
  bool agent_waits = false;  // the last property was an AGENT without a value
  char number[kNameSize];    // a number being converted
  Card levels[kCardLevels];
};

void start_cards(Cards& cards);

// One property, with the text property_text made of its value; kOther for
// every property (or line) that does not matter, since it still breaks an
// AGENT's hold on the next BEGIN.
void take_property(ImportRun& run, PropertyKind kind, const char* text);

// At the end of the input: the cards still open end.
void end_cards(ImportRun& run);

}  // namespace dialsheet
