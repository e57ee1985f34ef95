#include "scan_kit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dialsheet {
namespace {

// The bytes each question is asked of: the marks themselves, their
// neighbours in value, and bytes past ASCII, whose sign bit a vector compare
// must not take for a mark nor for a small byte.
const std::string kFillers = std::string("a9 !&=:;\".\\\t\x0B\x0C\x0E\x1F\x7F", 18) + "\x80\x8A\x8D\xA0\xFF";

// A text of size bytes for place at, every filler at every offset in turn,
// the marks dense and sparse.
std::string text_for(std::size_t size, std::size_t at, std::size_t seed) {
  std::string text(size, 'x');
  for (std::size_t i = 0; i < size; ++i) {
    text[i] = kFillers[(i * (seed % 5 + 1) + at + seed) % kFillers.size()];
  }
  return text;
}

// Where both bodies are built, the vector one answers as the plain one does
// at every offset and size; the plain one is checked on its own terms too.
struct Bodies {
  const char* (*next_line_end)(const char*, const char*);
  LineEndBits (*line_ends)(const char*);
  const char* (*next_parameter_stop)(const char*, const char*);
  bool (*is_plain_number)(const char*, std::size_t);
  bool (*holds_byte)(const char*, std::size_t, char);
  std::uint64_t (*name_stops)(const char*, std::size_t);
  std::uint64_t (*number_stops)(const char*, std::size_t);
};

constexpr Bodies kPlain{plain_scan::next_line_end,    plain_scan::line_ends,  plain_scan::next_parameter_stop,
                        plain_scan::is_plain_number,  plain_scan::holds_byte, plain_scan::text_stops<true>,
                        plain_scan::text_stops<false>};
#ifdef DIALSHEET_SSE2
constexpr Bodies kVector{vector_scan::next_line_end,       vector_scan::line_ends,
                         vector_scan::next_parameter_stop, vector_scan::is_plain_number,
                         vector_scan::holds_byte,          vector_scan::text_stops<true>,
                         vector_scan::text_stops<false>};
#else
constexpr Bodies kVector = kPlain;
#endif

// One byte at a time, the meaning of each question.
std::size_t first_of(const std::string& text, const char* bytes) {
  const std::size_t found = text.find_first_of(bytes);
  return found == std::string::npos ? text.size() : found;
}

TEST(ScanKit, VectorAndPlainBodiesAgreeAtEveryOffset) {
  constexpr std::size_t kRoom = 2 * kStretch + 300;
  for (std::size_t seed = 0; seed < 6; ++seed) {
    for (std::size_t at = 0; at < kStretch; ++at) {
      for (std::size_t size = 0; size <= kMaxNameChars + 2; size += size < 40 ? 1 : 7) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", at " + std::to_string(at) + ", size " +
                     std::to_string(size));
        // The text lies at every offset of a buffer with room to look past
        // its end; what lies past it must not change any answer.
        std::vector<char> room(kRoom + kLook, '\n');
        const std::string text = text_for(size, at, seed);
        std::memcpy(room.data() + at, text.data(), size);
        const char* const from = room.data() + at;
        const char* const to = from + size;

        EXPECT_EQ(kVector.next_line_end(from, to) - from, kPlain.next_line_end(from, to) - from);
        EXPECT_EQ(static_cast<std::size_t>(kPlain.next_line_end(from, to) - from), first_of(text, "\r\n"));
        EXPECT_EQ(kVector.next_parameter_stop(from, to) - from, kPlain.next_parameter_stop(from, to) - from);
        EXPECT_EQ(static_cast<std::size_t>(kPlain.next_parameter_stop(from, to) - from),
                  first_of(text, ";:\"="));
        EXPECT_EQ(kVector.holds_byte(from, size, '\\'), kPlain.holds_byte(from, size, '\\'));
        EXPECT_EQ(kVector.is_plain_number(from, size), kPlain.is_plain_number(from, size));
        if (size >= 1 && size <= kLongestEights) {
          EXPECT_EQ(kVector.name_stops(from, size), kPlain.name_stops(from, size));
          EXPECT_EQ(kVector.number_stops(from, size), kPlain.number_stops(from, size));
        }
      }
      std::vector<char> stretch(kStretch + kLook);
      const std::string text = text_for(kStretch, at, seed);
      std::memcpy(stretch.data(), text.data(), kStretch);
      stretch[at] = seed % 2 == 0 ? '\r' : '\n';
      EXPECT_EQ(kVector.line_ends(stretch.data()), kPlain.line_ends(stretch.data())) << at;
      const Look look(stretch.data() + at % kLook);
      const plain_scan::Look plain(stretch.data() + at % kLook);
      for (const char mark : {':', ';', '"', '.', '\x8A'}) {
        EXPECT_EQ(look.marks(mark), plain.marks(mark)) << at << " " << mark;
      }
      EXPECT_EQ(look.marks_of_pair(':'), plain.marks(':') | plain.marks(';')) << at;
    }
  }
}

// The plain body's own answers, which the vector one is held to above.
TEST(ScanKit, PlainNumbersAreDigitsAndSignsWithoutSpacesAtTheEnds) {
  struct Case {
    const char* value;
    bool want;
    const char* note;
  };
  const Case cases[] = {
      {"+420 777 123 456", true, "a number with spaces inside"},
      {"12345678", true, "the shortest taken"},
      {"1234567", false, "shorter ones go the longer way"},
      {" 2345678", false, "a space at the start is trimmed"},
      {"1234567 ", false, "a space at the end is trimmed"},
      {"(06)1234-5/6.7#*", true, "the signs before the digits"},
      {"12345&#8;", false, "an & may start a reference"},
      {"123456789:", false, "a colon is past the digits"},
      {"1234\\,5678", false, "an escape"},
      {"1234\t5678", false, "a tab"},
      {"1234\xC3\xA1"
       "5678",
       false, "a letter past ASCII"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(plain_scan::is_plain_number(c.value, std::strlen(c.value)), c.want);
    EXPECT_EQ(is_plain_number(c.value, std::strlen(c.value)), c.want);
  }
  const std::string longest(kMaxNameChars, '5');
  EXPECT_TRUE(is_plain_number(longest.data(), longest.size()));
  const std::string too_long(kMaxNameChars + 1, '5');
  EXPECT_FALSE(is_plain_number(too_long.data(), too_long.size())) << "longer than a number keeps";
}

}  // namespace
}  // namespace dialsheet
