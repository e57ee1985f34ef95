// What the page builder counts of its list while it reads it, for the
// warnings at the end of the run.
#pragma once

namespace dialsheet {

// Lines without "=" named by number in the warning; the rest are counted.
constexpr int kNamedLines = 5;

// 64-bit on every platform, so that no list makes a count wrap.
using LineCount = long long;
static_assert(sizeof(LineCount) >= 8, "a count of lines does not wrap");

struct ListCounts {
  LineCount lines = 0;           // lines read, blank ones included, as an editor numbers them
  LineCount entries = 0;         // lines that became entries of the page
  LineCount left_out = 0;        // lines with text past the room of the table
  LineCount cut_lines = 0;       // entries whose line did not fit an entry
  LineCount without_equals = 0;  // lines with text but no "=" in their first kMaxEntryChars characters
  LineCount without_equals_at[kNamedLines] = {};  // the numbers of the first of those lines
};

}  // namespace dialsheet
