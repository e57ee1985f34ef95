/*
 * Checks the small helpers that search, copy and shorten NUL-terminated text. Tables of cases give
 * each helper ordinary input and its limits, such as a needle cut off by the end of the text or a
 * count of zero or less. Copying is also tried with source and destination in one buffer.
 */
#include "text_kit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "limits.h"

namespace dialsheet {
namespace {

// Buffers of the programs' own size, so that a sanitizer flags an overrun
// at the real limit.
std::string copied(const char* source, int pos, int count) {
  char dest[kTextSize];
  copy_range(dest, source, pos, count);
  // The conversion to std::string reads up to a NUL, so copy_range must have written one, even
  // when it copies nothing.
  return dest;
}

std::string dropped(const char* text) {
  char buffer[kTextSize];
  // The text must be shorter than kTextSize, as strcpy does not check.
  std::strcpy(buffer, text);
  drop_first(buffer);
  return buffer;
}

TEST(FindText, FindsTheFirstOccurrence) {
  struct Case {
    const char* text;
    const char* needle;
    int want;
    const char* note;
  } cases[] = {
      {"ab=cd", "=", 2, "inside"},
      {"abc", "=", -1, "absent"},
      {" = ", "=", 1, "between spaces"},
      {"<<DIALSHEET x>", "<DIALSHEET", 1, "first needle byte repeated just before"},
      {"<D<DIALSHEET>", "<DIALSHEET", 2, "a partial match before the real one"},
      {"ab", "bc", -1, "partial match runs into the end"},
      {"COLS=1 COLS=3", "COLS=", 0, "first of several"},
      {"", "=", -1, "empty text"},
      {"FN:", "FN:", 0, "needle is the whole text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // In "<D<DIALSHEET>" the match begun at 0 breaks at index 2, on a byte that itself starts the
    // real match; a search that skipped it would miss that.
    EXPECT_EQ(find_text(c.text, c.needle), c.want);
  }
}

TEST(CopyRange, CopiesAtMostCountFromPosition) {
  struct Case {
    const char* source;
    int pos;
    int count;
    const char* want;
    const char* note;
  } cases[] = {
      {"abc", 1, kToEnd, "bc", "to the end"}, {"abc", 0, 2, "ab", "limited by count"},
      {"abc", 0, 0, "", "zero count"},        {"abc", 0, -1, "", "negative count"},
      {"abc", 3, kToEnd, "", "from the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Position 3 of "abc" is its NUL, the last position allowed, and gives an empty text.
    EXPECT_EQ(copied(c.source, c.pos, c.count), c.want);
  }
}

TEST(CopyRange, WorksInPlace) {
  char buffer[kTextSize] = "TEL;CELL:123";
  // Source and destination overlap here, the text moving three bytes towards the front.
  copy_range(buffer, buffer, 3, kToEnd);
  EXPECT_STREQ(buffer, ";CELL:123");
  // From position 0 nothing moves; the text is only cut after five bytes.
  copy_range(buffer, buffer, 0, 5);
  EXPECT_STREQ(buffer, ";CELL");
}

TEST(DropFirst, RemovesOneByte) {
  EXPECT_EQ(dropped("  12"), " 12");
  EXPECT_EQ(dropped("x"), "");
}

}  // namespace
}  // namespace dialsheet
