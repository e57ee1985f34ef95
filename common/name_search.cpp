/*
 * Picks a likely input from names handed in one by one, keeping only the lowest candidates in byte
 * order, so the listing's order does not change the answer. start_search comes first, then
 * consider_name for each name, then search_result. The search keeps a pointer to the rules, which
 * must outlive it.
 */
#include "name_search.h"

#include <cstring>

namespace dialsheet {

namespace {

// Keeps the lower of best and name in best.
void keep_lower(char (&best)[kFileNameSize], const char* name) {
  if (best[0] == '\0' || std::strcmp(name, best) < 0) {
    std::strncpy(best, name, kFileNameSize - 1);
    best[kFileNameSize - 1] = '\0';
  }
}

bool has_ending(const NameRules& rules, const char* name) {
  for (const char* ending : rules.endings) {
    if (ending != nullptr && ends_with_ignoring_case(name, ending)) {
      return true;
    }
  }
  return false;
}

bool is_doubled(const NameRules& rules, const char* name) {
  for (const char* doubled : rules.doubled) {
    if (doubled != nullptr && same_name(name, doubled)) {
      return true;
    }
  }
  return false;
}

// Puts name among the lowest names, which stay in byte order.
void keep_among_lowest(NameSearch& search, const char* name) {
  // with_ending counts past kShownNames, but only that many slots are filled; the caller raises it
  // after this call, so here it still excludes name.
  const long kept = search.with_ending < kShownNames ? search.with_ending : kShownNames;
  long at = kept;
  while (at > 0 && std::strcmp(name, search.lowest[at - 1]) < 0) {
    --at;
  }
  if (at == kShownNames) {
    return;
  }
  // Shifts from the back so that no name is overwritten before it is copied. With five kept and at
  // = 2, slot 3 goes to 4 and 2 to 3, and the old fifth name drops out.
  for (long i = kept < kShownNames ? kept : kShownNames - 1; i > at; --i) {
    std::memcpy(search.lowest[i], search.lowest[i - 1], kFileNameSize);
  }
  std::strncpy(search.lowest[at], name, kFileNameSize - 1);
  search.lowest[at][kFileNameSize - 1] = '\0';
}

}  // namespace

void start_search(NameSearch& search, const NameRules& rules) {
  search.rules = &rules;
  search.other_case[0] = '\0';
  search.doubled[0] = '\0';
  search.with_ending = 0;
}

void consider_name(NameSearch& search, const char* name) {
  const NameRules& rules = *search.rules;
  if (std::strcmp(name, rules.wanted) != 0 && same_name(name, rules.wanted)) {
    keep_lower(search.other_case, name);
  } else if (is_doubled(rules, name)) {
    keep_lower(search.doubled, name);
  }
  // Tested apart from the steps above: a name kept there counts here too if it has an ending.
  if (has_ending(rules, name)) {
    keep_among_lowest(search, name);
    ++search.with_ending;
  }
}

// Another letter case beats a doubled ending, which beats a sole file with an ending. The name
// points into search, and stays null for kSeveral.
SearchResult search_result(const NameSearch& search, const char*& name) {
  name = nullptr;
  if (search.other_case[0] != '\0') {
    name = search.other_case;
  } else if (search.doubled[0] != '\0') {
    name = search.doubled;
  } else if (search.with_ending == 1) {
    name = search.lowest[0];
  } else if (search.with_ending > 1) {
    return SearchResult::kSeveral;
  }
  return name != nullptr ? SearchResult::kFound : SearchResult::kNone;
}

void consider_listed_name(void* search, const char* name) {
  consider_name(*static_cast<NameSearch*>(search), name);
}

}  // namespace dialsheet
