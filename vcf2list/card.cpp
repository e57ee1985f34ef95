#include "card.h"

#include <cstring>

#include "convert_name.h"
#include "import_run.h"
#include "list_entry.h"
#include "text_case.h"

namespace dialsheet {

namespace {

void clear(Card& card) {
  card.source = NameSource::kNone;
  card.name[0] = '\0';
  card.held = 0;
}

void write_held(ImportRun& run, Card& card) {
  for (std::size_t at = 0; at < card.held; at += std::strlen(card.numbers + at) + 1) {
    write_entry(run, card.name, card.numbers + at);
  }
  card.held = 0;
}

void open_card(Cards& cards) { clear(cards.levels[cards.open++]); }

void end_card(ImportRun& run) {
  Cards& cards = run.cards;
  write_held(run, cards.levels[--cards.open]);
}

void offer_name(Card& card, NameSource source, const char* text) {
  if (text[0] != '\0' && source > card.source) {
    card.source = source;
    convert_name(card.name, text);
  }
}

void hold_number(ImportRun& run, Card& card, const char* text) {
  char* const number = run.cards.number;
  convert_number(number, text);
  const std::size_t size = std::strlen(number) + 1;
  if (size > kHeldNumbers - card.held) {
    write_held(run, card);
  }
  std::memcpy(card.numbers + card.held, number, size);
  card.held += size;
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

}  // namespace

void start_cards(Cards& cards) {
  cards.open = 0;
  cards.agent_waits = false;
}

void take_property(ImportRun& run, PropertyKind kind, const char* text) {
  Cards& cards = run.cards;
  const bool after_agent = cards.agent_waits;
  cards.agent_waits = false;
  Card* const card = cards.open > 0 ? &cards.levels[cards.open - 1] : nullptr;
  const std::size_t size = std::strlen(text);
  switch (kind) {
    case PropertyKind::kBegin:
      if (equals_upper(text, size, "VCARD")) {
        begin_card(run, after_agent);
      }
      break;
    case PropertyKind::kEnd:
      if (equals_upper(text, size, "VCARD") && card != nullptr) {
        end_card(run);
      }
      break;
    case PropertyKind::kAgent:
      cards.agent_waits = card != nullptr && size == 0;
      break;
    case PropertyKind::kFormattedName:
    case PropertyKind::kName:
    case PropertyKind::kOrganization:
      if (card != nullptr) {
        const NameSource source = kind == PropertyKind::kFormattedName ? NameSource::kFormattedName
                                  : kind == PropertyKind::kName        ? NameSource::kName
                                                                       : NameSource::kOrganization;
        offer_name(*card, source, text);
      }
      break;
    case PropertyKind::kTelephone:
      if (size == 0) {
        break;
      }
      if (card != nullptr) {
        hold_number(run, *card, text);
      } else {
        convert_number(cards.number, text);
        write_entry(run, "", cards.number);
      }
      break;
    case PropertyKind::kOther:
      break;
  }
}

void end_cards(ImportRun& run) {
  while (run.cards.open > 0) {
    end_card(run);
  }
}

}  // namespace dialsheet
