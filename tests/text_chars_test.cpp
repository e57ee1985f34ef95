/*
 * Checks how a reader settles the encoding of an input and how the text is then cut into pieces
 * counted in characters. Many cases go through read_all, which opens a reader, calls
 * choose_encoding once and then read_chars until it returns false; the tests on files, a pipe and
 * short reads take these steps themselves. The expected pieces hold Windows-1250 bytes, and a
 * decoded character that the code page lacks stands as a decimal reference such as &#1046;.
 */
#include "text_chars.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "folded_sort.h"
#include "limits.h"

namespace dialsheet {
namespace {

using namespace std::string_literals;

struct Read {
  bool utf8 = false;
  std::vector<std::string> pieces;
};

// The text as the page builder reads it, in pieces of max_chars characters
// in a buffer of the promised size.
Read read_all(const std::string& text, std::size_t max_chars = kMaxPieceChars) {
  static TextReader reader;
  open_reader(reader, text.data(), text.size());
  choose_encoding(reader);
  Read read;
  read.utf8 = reader.utf8;
  // Each character may grow into a reference of kMaxReferenceSize bytes; the one byte more is for
  // the NUL checked below.
  std::vector<char> out(max_chars * kMaxReferenceSize + 1);
  std::size_t size = 0;
  while (read_chars(reader, out.data(), max_chars, size)) {
    EXPECT_EQ(out[size], '\0');
    // The size sets the length, not the NUL, because a piece may hold NUL bytes of its own.
    read.pieces.emplace_back(out.data(), size);
  }
  return read;
}

std::string repeated(const std::string& text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) {
    all += text;
  }
  return all;
}

TEST(ChooseEncoding, DecidesForTheWholeFile) {
  const std::string far = repeated("Jan Novak=1\n", 10000);  // well past one read block
  const std::vector<std::string> far_pieces(10000, "Jan Novak=1\n");
  const auto with = [&](std::vector<std::string> before, std::vector<std::string> after) {
    before.insert(before.end(), far_pieces.begin(), far_pieces.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  // D8 8A decodes to 0x18 * 64 + 0x0A = 1546, hence &#1546;. The same two bytes stay as they are
  // when a later line holds E1 before a k, which is not valid UTF-8.
  struct Case {
    std::string text;
    bool utf8;
    std::vector<std::string> pieces;
    const char* note;
  } cases[] = {
      {"\xEF\xBB\xBFJan=1\n", true, {"Jan=1\n"}, "the mark alone makes UTF-8, and is not read"},
      {"\xEF\xBB\xBF", true, {}, "only the mark"},
      {"\xEF\xBB\xBFNov\xE1k\n", true, {"Nov\xE1k\n"}, "after the mark a stray byte passes as it is"},
      {"Nov\xC3\xA1k\n", true, {"Nov\xE1k\n"}, "valid UTF-8 with a letter beyond ASCII"},
      {"Jan=1\n", false, {"Jan=1\n"}, "ASCII reads the same either way"},
      {"Nov\xE1k\n", false, {"Nov\xE1k\n"}, "Windows-1250"},
      {"\xD8\x8A\n", true, {"&#1546;\n"}, "one lone pair is valid UTF-8 by chance"},
      {"\xD8\x8A\nNov\xE1k\n", false, {"\xD8\x8A\n", "Nov\xE1k\n"}, "not per line: the file decides"},
      {"Nov\xC3\xA1k\n" + far + "\xE1\n", false, with({"Nov\xC3\xA1k\n"}, {"\xE1\n"}),
       "a fault far into the file"},
      {far + "Nov\xC3\xA1k\n", true, with({}, {"Nov\xE1k\n"}), "a letter far into the file"},
      {"\xC3", false, {"\xC3"}, "a character cut short by the end"},
      {"", false, {}, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Read read = read_all(c.text);
    EXPECT_EQ(read.utf8, c.utf8);
    EXPECT_TRUE(read.pieces == c.pieces);
  }
}

// The text in UTF-16 of the byte order, its mark first; the code points
// above U+FFFF as surrogate pairs.
std::string utf16(const std::u32string& text, bool big_endian) {
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  const auto put = [&](char32_t unit) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += big_endian ? high : low;
    out += big_endian ? low : high;
  };
  for (const char32_t c : text) {
    // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
    // 0x200, give DE00.
    if (c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

TEST(ChooseEncoding, ReadsUtf16AsTheSameTextInUtf8) {
  const std::u32string far = [] {
    std::u32string all;
    for (int i = 0; i < 30000; ++i) all += U"\u017Dofie=1\r\n";  // well past a block, as UTF-16 and as UTF-8
    return all;
  }();
  // In the case of the high surrogate, substr(2) drops the second text's mark, so the units are a,
  // D800, b. The half without a partner is read as U+FFFD, &#65533;, and b is still read as
  // itself.
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
    const char* note;
  } cases[] = {
      {utf16(U"Jan=1\r\nEva=2", false), {"Jan=1\n", "Eva=2"}, "little-endian, CR LF, no last line end"},
      {utf16(U"Jan=1\r\nEva=2", true), {"Jan=1\n", "Eva=2"}, "big-endian"},
      {utf16(U"\u010Capek=\u0416\U0001F600\n", false),
       {"\xC8"
        "apek=&#1046;&#128512;\n"},
       "letters and a pair"},
      {utf16(U"", false), {}, "only the mark"},
      {utf16(U"a", false) + "\x00\xD8"s + utf16(U"b", false).substr(2),
       {"a&#65533;b"},
       "a lone high surrogate"},
      {utf16(U"a", true) + "\xDC\x00", {"a&#65533;"}, "a lone low surrogate at the end"},
      {utf16(U"ab", false) + "c", {"ab&#65533;"}, "a last odd byte"},
      {utf16(U"a\0b\n"s, false), {"a\0b\n"s}, "a NUL is a character like another"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    const Read read = read_all(c.text);
    // The flag is set for UTF-16 input too, even when nothing follows the mark.
    EXPECT_TRUE(read.utf8);
    EXPECT_EQ(read.pieces, c.pieces);
  }
  // A long file in reads that end anywhere, a pair split between two.
  for (const std::size_t step : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4093}}) {
    SCOPED_TRACE(step);
    // The odd steps take big-endian text and end reads in the middle of a unit; step 0 sets no
    // limit and takes little-endian.
    const std::string text = utf16(far + U"\U0001F600", step % 2 == 1);
    static TextReader reader;
    open_reader(reader, text.data(), text.size());
    // Set before choose_encoding, so that the first look at the text is cut into the same small
    // reads.
    reader.memory_step = step;
    choose_encoding(reader);
    char out[kPieceSize];
    std::size_t size = 0;
    std::size_t lines = 0;
    bool all_same = true;
    while (read_chars(reader, out, kMaxPieceChars, size)) {
      ++lines;
      // One flag gathers the 30000 equal lines, so a fault is reported once and not for each line.
      // Piece 30001 is the surrogate pair alone, without a line end, and is compared by itself.
      all_same = all_same && (lines > 30000 || std::string(out, size) ==
                                                   "\x8E"
                                                   "ofie=1\n");
      if (lines == 30001) {
        EXPECT_EQ(std::string(out, size), "&#128512;");
      }
    }
    EXPECT_TRUE(all_same);
    EXPECT_EQ(lines, 30001U);
  }
}

TEST(ChooseEncoding, AWindows1250ListOfRealNamesIsNeverTakenForUtf8) {
  // Every pair of the code page's letters inside ordinary names, each name a
  // list of its own: the pairs that are UTF-8 by chance ("\xC5\x98\xC5\xA0", D8 8A)
  // must not turn the name into UTF-8.
  const char* const frames[][2] = {
      {"Jana ", "ov\xE1"}, {"Petr ", "\xE1k"}, {"", "ek Nov\xE1k"}, {"Ad\xE9l ", "a"}};
  for (int first = 0x80; first < 0x100; ++first) {
    for (int second = 0x80; second < 0x100; ++second) {
      // A byte that folds to itself is taken for no letter, and pairs with such a byte are left
      // out.
      if (fold_byte(static_cast<unsigned char>(first)) == first ||
          fold_byte(static_cast<unsigned char>(second)) == second) {
        continue;  // not a letter
      }
      // Each frame holds E1 or E9 right before an ASCII byte. Either one opens a three-byte UTF-8
      // character, so without its continuation bytes the name is invalid whatever the pair in it
      // is.
      for (const auto& frame : frames) {
        const std::string name =
            frame[0] + std::string{static_cast<char>(first), static_cast<char>(second)} + frame[1] + "=1\n";
        const Read read = read_all(name);
        ASSERT_FALSE(read.utf8) << first << " " << second << " " << frame[0];
        ASSERT_EQ(read.pieces, std::vector<std::string>{name});
      }
    }
  }
}

TEST(ChooseEncoding, StartsAFileAgainAtItsFirstByte) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const std::string text =
      "\xC5\xBD"
      "aneta=1\n" +
      repeated("Jan=2\n", 20000);
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
  // The position stands behind the text just written; without going back the reader would find the
  // end at once.
  std::rewind(file);
  static TextReader reader;
  open_reader(reader, file);
  choose_encoding(reader);
  EXPECT_TRUE(reader.utf8);
  char out[kPieceSize];
  std::size_t size = 0;
  ASSERT_TRUE(read_chars(reader, out, kMaxPieceChars, size));
  // The first line holds the only letter beyond ASCII. Had the reader gone on from where its look
  // ahead stopped, a later Jan=2 line, or a part of one, would come first.
  EXPECT_EQ(std::string(out, size),
            "\x8E"
            "aneta=1\n");
  EXPECT_TRUE(close_reader(reader));
}

TEST(ChooseEncoding, APipeIsJudgedOnItsFirstBlockAndLosesNothing) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // More than a block: the reader cannot look at all of it and start again.
  const std::string text = repeated("Nov\xC3\xA1k=1\n", 20000) + "Nov\xE1k=2\n";
  // The text is 180000 bytes and more, beyond what a pipe holds by default on Linux, so writing it
  // all before reading would block for good. A second thread writes while this one reads.
  std::thread writer([&] {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t wrote = write(ends[1], text.data() + done, text.size() - done);
      if (wrote <= 0) {
        break;
      }
      // write may take only a part of what it is given, so the loop goes on from the bytes already
      // taken.
      done += static_cast<std::size_t>(wrote);
    }
    // Closing this end gives the reader its end of file; otherwise the loop below would wait for
    // more.
    close(ends[1]);
  });
  std::FILE* file = fdopen(ends[0], "rb");
  ASSERT_NE(file, nullptr);
  static TextReader reader;
  open_reader(reader, file);
  choose_encoding(reader);
  // The stray E1 in the last line makes the text as a whole invalid UTF-8, but it lies far behind
  // the first block, so the choice made there stands.
  EXPECT_TRUE(reader.utf8);
  char out[kPieceSize];
  std::size_t size = 0;
  std::size_t lines = 0;
  while (read_chars(reader, out, kMaxPieceChars, size)) {
    ++lines;
    if (lines == 1) {
      EXPECT_EQ(std::string(out, size), "Nov\xE1k=1\n");
    }
  }
  // The thread uses ends and text by reference, so it has to finish before they go out of scope.
  writer.join();
  // The 20000 valid lines and the last one with the stray byte, each a single piece.
  EXPECT_EQ(lines, 20001U);
  EXPECT_TRUE(close_reader(reader));
}

TEST(ReadChars, PiecesCountCharacters) {
  const std::string zh = "\xD0\x96";  // Ж
  const std::string ref = "&#1046;";
  // The limit counts characters, not bytes: each Ж is two bytes read and seven written, and five
  // of them at a limit of 3 give three references, then two with the line end. The leading C5 BD
  // in several cases is a letter beyond ASCII that makes the text UTF-8. Eight digits are no
  // reference, so there each byte of &#12345678; counts by itself.
  struct Case {
    std::string text;
    std::size_t max_chars;
    std::vector<std::string> pieces;
    const char* note;
  } cases[] = {
      {"\xC5\xBD"
       "\xD0\x96\xF0\x9F\x98\x80\n",
       10,
       {"\x8E"
        "&#1046;&#128512;\n"},
       "converted from UTF-8"},
      {"a\r\nb\nc", 10, {"a\n", "b\n", "c"}, "CR LF read as LF, a last line without one"},
      {"a\rb\r", 10, {"a\rb\r"}, "a CR alone stays"},
      {"abc\r\n", 3, {"abc", "\n"}, "the line end after a full piece"},
      {"ab\r\n", 3, {"ab\n"}, "CR LF is one character"},
      {repeated(zh, 5) + "\n", 3, {repeated(ref, 3), repeated(ref, 2) + "\n"}, "a letter counts as one"},
      {"\xC5\xBD" + repeated("&#x10FFFF;", 3),
       2,
       {"\x8E&#x10FFFF;", "&#x10FFFF;&#x10FFFF;"},
       "a reference of the file counts as one and is never split"},
      {"\xC5\xBD&#12345678;", 4, {"\x8E&#1", "2345", "678;"}, "eight digits are no reference"},
      {"\xC5\xBD"
       "a\0b\n"s,
       10,
       {"\x8E"
        "a\0b\n"s},
       "a NUL is a byte of the piece"},
      {"\xEF\xBB\xBF\xC5\xBD\xC3", 10, {"\x8E\xC3"}, "a character cut short by the end passes as it is"},
      {"\xEF\xBB\xBF\xD0\x96\xE1"
       "a",
       10,
       {"&#1046;\xE1"
        "a"},
       "a stray byte after the mark passes"},
      {"\xEF\xBB\xBF\xF0\x9F\x98\x80", 1, {"&#128512;"}, "the longest UTF-8 letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(read_all(c.text, c.max_chars).pieces, c.pieces);
  }
}

TEST(ReadChars, AFullPieceOfTheLongestReferences) {
  // Every character the longest reference, and the line end as CR LF: the
  // most bytes a piece can take, read whole across the read blocks.
  const std::string line = repeated("\xF4\x8F\xBF\xBF", kMaxPieceChars - 1) + "\r\n";
  // F4 8F BF BF is U+10FFFF, decimal 1114111, so four bytes read become ten written. The line end
  // takes the last place in the piece, hence one letter fewer than kMaxPieceChars.
  const std::string want = repeated("&#1114111;", kMaxPieceChars - 1) + "\n";
  const Read read = read_all("\xEF\xBB\xBF" + repeated(line, 100));
  // If CR LF counted as two characters, the line end would no longer fit and the count would rise
  // above 100.
  ASSERT_EQ(read.pieces.size(), 100U);
  for (const std::string& piece : read.pieces) {
    ASSERT_EQ(piece, want);
  }
}

}  // namespace
}  // namespace dialsheet
