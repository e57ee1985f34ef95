// The search for an input that is not under its expected name: the name in
// another letter case, the name with its ending doubled (as Windows, hiding
// endings, makes of a renamed file), or the only file with the input's
// ending. The names of a folder are handed in one by one, in any order.
#pragma once

#include "file_names.h"

namespace dialsheet {

// How many of several candidates a message names.
constexpr int kShownNames = 5;

struct NameRules {
  const char* wanted;      // "Import.vcf"
  const char* doubled[2];  // the wanted name with an ending added; null when unused
  const char* endings[2];  // the only file with one of these is taken; null when unused
};

struct NameSearch {
  const NameRules* rules = nullptr;
  // The lowest name in byte order of each of the first two steps; empty for
  // none.
  char other_case[kFileNameSize];
  char doubled[kFileNameSize];
  // The files with one of the endings: how many, and the lowest of them in
  // byte order.
  long with_ending = 0;
  char lowest[kShownNames][kFileNameSize];
};

void start_search(NameSearch& search, const NameRules& rules);

void consider_name(NameSearch& search, const char* name);

// consider_name in the shape a folder listing calls, with the search as its
// context.
void consider_listed_name(void* search, const char* name);

enum class SearchResult {
  kNone,     // nothing that could be meant
  kFound,    // name is the one to take
  kSeveral,  // several files with the ending and no better name
};

SearchResult search_result(const NameSearch& search, const char*& name);

}  // namespace dialsheet
