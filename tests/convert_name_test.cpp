/*
 * Checks the conversion of names and numbers to Windows-1250, where a character the code page
 * lacks becomes a numeric reference. The tests call convert_name through converted_by, which gives
 * it tightly sized buffers and checks the returned size. They go from single characters to mixed
 * names, then to one odd character at each place, to the length limit, and last to numbers, which
 * differ from names in keeping "=".
 */
#include "convert_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "limits.h"

namespace dialsheet {
namespace {

// Buffers of the programs' own size, and a source without a NUL after it,
// so that a sanitizer flags an overrun at the real limit. The size returned
// must be the text's.
std::string converted_by(TextUse use, const std::string& source) {
  // An empty source is fine too: new char[0] gives a valid pointer and memcpy copies nothing.
  const std::unique_ptr<char[]> exact(new char[source.size()]);
  std::memcpy(exact.get(), source.data(), source.size());
  char dest[kNameSize];
  const std::size_t size = convert_name(dest, exact.get(), source.size(), use);
  // Holds only if the result ends with a NUL and the returned size leaves that NUL out.
  EXPECT_EQ(size, std::strlen(dest));
  return dest;
}

std::string converted(const std::string& source) { return converted_by(TextUse::kName, source); }

std::string converted_number(const std::string& source) { return converted_by(TextUse::kNumber, source); }

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) {
    all += text;
  }
  return all;
}

TEST(ConvertName, EveryCharacterOfTheCodePageBecomesItsByte) {
  for (int byte = 0x80; byte < 0x100; ++byte) {
    const char32_t code_point = cp1250_code_point(static_cast<unsigned char>(byte));
    // The table gives an undefined byte its own number, such as 0x81 for 0x81, and such a
    // character is not turned back into the byte.
    if (code_point < 0xA0) {
      continue;  // an undefined byte: see the references below
    }
    SCOPED_TRACE(byte);
    char utf8[kMaxUtf8Size];
    // The plain letters on both sides show a conversion that takes or leaves a byte too many.
    const std::string source = "a" + std::string(utf8, put_utf8(utf8, code_point)) + "b";
    EXPECT_EQ(converted(source), "a" + std::string(1, static_cast<char>(byte)) + "b");
  }
}

// The source is judged as a whole: if all of it is UTF-8 it is converted, and a single broken
// sequence makes every byte pass as Windows-1250. So D8 8A alone becomes &#1546; but stays two
// bytes in a name with a lone F8. "=" becomes &#61; either way.
TEST(ConvertName, Names) {
  struct Case {
    // A std::string, as one row holds a NUL. The FF behind that NUL must not be looked at, or the
    // name would no longer count as UTF-8 and C3 A1 would stay.
    std::string source;
    std::string want;
    const char* note;
  } cases[] = {
      {"Nov\xC3\xA1k", "Nov\xE1k", "Nov\xC3\xA1k"},
      {"V\xC4\x9Bra \xC5\xAElehlov\xC3\xA1", "V\xECra \xD9lehlov\xE1", "\xC5\xAE"},
      {"J\xC3\xBCrgen Wei\xC3\x9F", "J\xFCrgen Wei\xDF", "\xC3\x9F"},
      {"\xC3\x84rger \xC3\x94to \xC5\x94\xC5\x95", "\xC4rger \xD4to \xC0\xE0",
       "\xC3\x84 \xC3\x94 \xC5\x94 \xC5\x95"},
      {"\xC5\x81ukasz \xC5\x9Bwi\xC4\x85tek \xC5\xBC", "\xA3ukasz \x9Cwi\xB9tek \xBF", "Polish letters"},
      {"\xE2\x80\x9E"
       "Fa"
       "\xE2\x80\x9C \xE2\x82\xAC",
       "\x84"
       "Fa\x93 \x80",
       "quotes and the euro sign"},
      {"\xD0\x9E\xD0\xBB\xD1\x8F", "&#1054;&#1083;&#1103;", "Cyrillic as references"},
      {"Eva \xF0\x9F\x98\x80", "Eva &#128512;", "an emoji as a reference"},
      {"\xC2\x81", "&#129;", "the control of an undefined byte as a reference"},
      {"a=b", "a&#61;b", "= as a reference"},
      {"Nov\xE1k", "Nov\xE1k", "Windows-1250 passes unchanged"},
      {"Dvo\xF8\xE1k \xD8\x8A", "Dvo\xF8\xE1k \xD8\x8A", "decided for the whole name, not per pair"},
      {"\xD8\x8A", "&#1546;", "a lone pair that is UTF-8 by chance"},
      {"Nov\xE1k=1", "Nov\xE1k&#61;1", "= in a Windows-1250 name"},
      {"&#1054;lga & Co", "&#1054;lga & Co", "references and & stay"},
      {"\xC5\x99\xD0\x96&#1054;\xC4\x80=\xC3\xA1 Ji\xC5\x99\xC3\xAD",
       "\xF8&#1046;&#1054;&#256;&#61;\xE1 Ji\xF8\xED",
       "letters of the code page, others, references and = mixed"},
      {"\xC5\x99\xC5(", "\xC5\x99\xC5(", "a lead byte without its trail after a letter"},
      {"Nov\xC3", "Nov\xC3", "a lead byte at the end"},
      // As lead * 64 + next byte, each pair falls where a letter of the
      // code page does (U+0159, U+0119).
      {"\xC5\x99\xC4\xD9", "\xC5\x99\xC4\xD9", "a lead byte followed by another"},
      {"\xC5\x99\xC5Y", "\xC5\x99\xC5Y", "a lead byte followed by a letter"},
      {std::string("Nov\xC3\xA1k\0\xFF", 8), "Nov\xE1k", "a NUL ends the text"},
      {"", "", "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(converted(c.source), c.want);
  }
}

// Texts of every length up to past the longest kept short, with one
// character that is not plain at each place: where a text is copied and
// looked at in pieces, a piece or its end misplaced shows here.
TEST(ConvertName, OneCharacterAtEachPlaceOfTextsOfEachLength) {
  struct Case {
    std::string source;
    std::string want;
    const char* note;
  } characters[] = {
      {"\xC5\x99", "\xF8", "a letter of two bytes"},
      {"=", "&#61;", "="},
      {"\xE2\x82\xAC", "\x80", "a character of three bytes the code page has"},
      {"\xD0\x96", "&#1046;", "a letter the code page lacks"},
      {"&#1054;", "&#1054;", "a reference"},
      {"\t", "\t", "a control"},
      {"\xC5", "\xC5", "a lone lead byte: not UTF-8"},
  };
  for (const Case& c : characters) {
    SCOPED_TRACE(c.note);
    // Starts at the character's own size, where it is the whole text, and adds plain letters one
    // at a time.
    for (std::size_t size = c.source.size(); size <= 40; ++size) {
      // The last place is the very end of the text, with nothing after it.
      for (std::size_t at = 0; at + c.source.size() <= size; ++at) {
        SCOPED_TRACE(testing::Message() << size << " bytes, the character at " << at);
        // Different letters before and after, so that text taken from the wrong side shows.
        const std::string before(at, 'a');
        const std::string after(size - at - c.source.size(), 'z');
        EXPECT_EQ(converted(before + c.source + after), before + c.want + after);
      }
    }
  }
}

// The limit counts characters of the result, not bytes, so 300 Cyrillic letters give kMaxNameChars
// references of seven bytes each, and no reference is cut in two.
TEST(ConvertName, AtMostTheLimitOfCharactersAReferenceCountingAsOne) {
  // One character short of the limit, so that exactly one more fits. With "&#x10FFFF" and no
  // semicolon that one is the bare "&".
  const std::string cut = repeated("a", kMaxNameChars - 1);
  // Two rows hold only for a limit of 250: 22 groups of 11 characters and 8 more make 250, and 125
  // pairs of bytes do too. In the latter the FF after 260 letters makes the whole source
  // Windows-1250, so each letter counts as two characters.
  struct Case {
    std::string source;
    std::string want;
    const char* note;
  } cases[] = {
      {repeated("a", 300), repeated("a", kMaxNameChars), "ASCII"},
      {repeated("\xD0\x96", 300), repeated("&#1046;", kMaxNameChars), "Cyrillic, no sooner than Czech"},
      {repeated("\xC5\x99", 300), repeated("\xF8", kMaxNameChars), "Czech"},
      {repeated("\xF8", 300), repeated("\xF8", kMaxNameChars), "Windows-1250"},
      {repeated("\xF0\x9F\x98\x80", 300), repeated("&#128512;", kMaxNameChars), "emoji"},
      {repeated("=", 300), repeated("&#61;", kMaxNameChars), "="},
      {cut + "\xF4\x8F\xBF\xBF"
             "b",
       cut + "&#1114111;", "the longest reference at the end, whole"},
      {cut + "&#x10FFFF;b", cut + "&#x10FFFF;", "a reference of the source counts as one"},
      {cut + "&#x10FFFF", cut + "&", "a broken reference is no character of its own"},
      {repeated("\xC5\x99"
                "abcdefghij",
                30),
       repeated("\xF8"
                "abcdefghij",
                22) +
           "\xF8"
           "abcdefg",
       "letters and plain words, cut inside a word"},
      {cut + "\xC5\x99\xC5\x99", cut + "\xF8", "a letter of two bytes as the last character"},
      {repeated("\xC5\x99", 260) + "\xFF", repeated("\xC5\x99", 125), "not UTF-8 only past the cut"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(converted(c.source), c.want);
  }
}

// Apart from "=", numbers follow the rules of names: Arabic digits become references, the dash
// U+2013 becomes byte 96, and the limit is the same.
TEST(ConvertNumber, KeepsEquals) {
  EXPECT_EQ(converted_number("+420 777=1"), "+420 777=1");
  EXPECT_EQ(converted_number("\xD9\xA1\xD9\xA2 \xE2\x80\x93 5"), "&#1633;&#1634; \x96 5");
  EXPECT_EQ(converted_number(repeated("1", 300)), repeated("1", kMaxNameChars));
}

}  // namespace
}  // namespace dialsheet
