// The names of files: UTF-16 and back, folder parts, the page's name, the
// search for an export under a near name, and the look for a vCard.
#include "file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "name_search.h"
#include "vcard_look.h"
#include "wide_text.h"

namespace dialsheet {
namespace {

// Room counts UTF-16 units and includes the closing NUL, so a room of 4 takes "abc" but not
// "abcd". A refusal comes back as readable text instead of a failed assertion, which lets a test
// expect it with a plain EXPECT_EQ.
std::u16string to_wide(const std::string& text, std::size_t room = kPathSize) {
  std::vector<char16_t> out(room);
  if (!utf8_text_to_wide(text.c_str(), out.data(), room)) return u"(does not fit)";
  return out.data();
}

// The reverse of to_wide; here room counts bytes, again with the NUL. The result is read up to its
// first NUL, so text with a NUL inside cannot be tested through these two helpers.
std::string to_utf8(const std::u16string& text, std::size_t room = kPathSize) {
  std::vector<char> out(room);
  if (!wide_to_utf8(text.c_str(), out.data(), room)) return "(does not fit)";
  return out.data();
}

// Each case is converted both ways, so only well-formed text belongs in this table: a faulty
// sequence turns into U+FFFD and would not come back as it was.
TEST(WideText, Utf8AndUtf16) {
  struct Case {
    std::string utf8;
    std::u16string wide;
    const char* note;
  } cases[] = {
      {"Z:\\tmp\\a.vcf", u"Z:\\tmp\\a.vcf", "ASCII"},
      {"Stažené/Jan Novák.vcf", u"Sta\u017Een\u00E9/Jan Nov\u00E1k.vcf", "two-byte letters"},
      {"Контакты", u"\u041A\u043E\u043D\u0442\u0430\u043A\u0442\u044B", "Cyrillic, beyond any ANSI page"},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", u"\u20AC \U0001F600", "three bytes, and four as a surrogate pair"},
      {"", u"", "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(to_wide(c.utf8), c.wide);
    EXPECT_EQ(to_utf8(c.wide), c.utf8);
  }
}

TEST(WideText, FaultsBecomeReplacements) {
  // The faulty bytes are replaced one by one, not as a group: C0 AF gives two U+FFFD and ED A0 80
  // gives three.
  EXPECT_EQ(to_wide("a\xC3"), u"a\uFFFD") << "a sequence cut off";
  EXPECT_EQ(to_wide("\xC0\xAF"), u"\uFFFD\uFFFD") << "an overlong slash";
  EXPECT_EQ(to_wide("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD") << "a surrogate in UTF-8";
  EXPECT_EQ(to_utf8(std::u16string{u'a', char16_t{0xD800}, u'b'}),
            "a\xEF\xBF\xBD"
            "b")
      << "a lone surrogate";
  EXPECT_EQ(to_utf8(std::u16string{char16_t{0xDC00}}), "\xEF\xBF\xBD") << "a low surrogate first";
}

TEST(WideText, KeepsToItsRoom) {
  EXPECT_EQ(to_wide("abc", 4), u"abc");
  EXPECT_EQ(to_wide("abcd", 4), u"(does not fit)");
  // Two letters and a surrogate pair are four units, and the NUL makes five, one more than the
  // room.
  EXPECT_EQ(to_wide("ab\xF0\x9F\x98\x80", 4), u"(does not fit)") << "a pair is never split";
  // Two letters of two bytes each and the NUL fill exactly 5 bytes; with a room of 4 the text is
  // refused whole, not shortened.
  EXPECT_EQ(to_utf8(u"\u00E1\u00E1", 5), "\xC3\xA1\xC3\xA1");
  EXPECT_EQ(to_utf8(u"\u00E1\u00E1", 4), "(does not fit)");
  // A console gets the text in pieces: a character whose units do not fit
  // waits for the next one.
  char16_t out[3];
  // After "ab" one unit of the three is free, but the four-byte character needs two. The step
  // stops at byte 2, and a caller goes on from there with an empty buffer.
  const WideStep step = utf8_to_wide("ab\xF0\x9F\x98\x80", 6, out, 3);
  EXPECT_EQ(step.read, 2U);
  EXPECT_EQ(step.written, 2U);
}

// The inputs hold zero bytes, so each is built with an explicit length. In little-endian order "="
// (3D) and D8 make the unit D83D, which with DE00 is U+1F600. The flag last says that no more
// bytes follow: without it an incomplete end is left unread for the next piece, with it the end is
// read and becomes U+FFFD.
TEST(WideText, FileBytesInPiecesAndOddEnds) {
  struct Case {
    std::string in;
    bool big_endian;
    bool last;
    std::size_t read;
    std::string out;
    const char* note;
  } cases[] = {
      {std::string("A\0\x0D\x01", 4), false, false, 4, "A\xC4\x8D", "little-endian"},
      {std::string("\0A\x01\x0D", 4), true, false, 4, "A\xC4\x8D", "big-endian"},
      {std::string("=\xD8\x00\xDE", 4), false, false, 4, "\xF0\x9F\x98\x80", "a surrogate pair"},
      {std::string("\xD8=\xDE\x00", 4), true, false, 4, "\xF0\x9F\x98\x80", "a big-endian pair"},
      {std::string("=\xD8", 2), false, false, 0, "", "half a pair waits for more"},
      {std::string("=\xD8"
                   "A\0",
                   4),
       false, false, 4,
       "\xEF\xBF\xBD"
       "A",
       "a high surrogate without its partner"},
      {std::string("=\xD8", 2), false, true, 2, "\xEF\xBF\xBD", "half a pair at the end"},
      {std::string("\x00\xDC"
                   "A\0",
                   4),
       false, false, 4,
       "\xEF\xBF\xBD"
       "A",
       "a lone low surrogate"},
      {std::string("A\0B", 3), false, false, 2, "A", "a lone byte waits for more"},
      {std::string("A\0B", 3), false, true, 3, "A\xEF\xBF\xBD", "a lone last byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    char out[16];
    const WideStep step = wide_bytes_to_utf8(reinterpret_cast<const unsigned char*>(c.in.data()), c.in.size(),
                                             c.big_endian, c.last, out, sizeof out);
    EXPECT_EQ(step.read, c.read);
    // The text is cut to step.written, so the check does not rely on a closing NUL.
    EXPECT_EQ(std::string(out, step.written), c.out);
  }
}

// With windows set, a backslash, a slash and a drive's colon all end the folder part; otherwise
// only a slash does, and "dir\a.vcf" is one plain name. "C:a.vcf" must give "C:DialSheet.txt" with
// no backslash added, since "C:\" would mean the drive's root and not its current folder.
TEST(FileNames, FolderPartsOnBothPlatforms) {
  struct Case {
    const char* path;
    bool windows;
    const char* name;
    const char* beside;  // DialSheet.txt in the same folder
  } cases[] = {
      {"Import.vcf", false, "Import.vcf", "DialSheet.txt"},
      {"/home/eva/Stažené/Jan Novák.vcf", false, "Jan Novák.vcf", "/home/eva/Stažené/DialSheet.txt"},
      {"/a.vcf", false, "a.vcf", "/DialSheet.txt"},
      {"dir\\a.vcf", false, "dir\\a.vcf", "DialSheet.txt"},
      {"Z:\\tmp\\Контакты\\a.vcf", true, "a.vcf", "Z:\\tmp\\Контакты\\DialSheet.txt"},
      {"C:a.vcf", true, "a.vcf", "C:DialSheet.txt"},
      {"sub/dir\\a.vcf", true, "a.vcf", "sub/dir\\DialSheet.txt"},
      {"\\\\server\\share\\a.vcf", true, "a.vcf", "\\\\server\\share\\DialSheet.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_STREQ(base_name(c.path, c.windows), c.name);
    char out[kPathSize];
    ASSERT_TRUE(name_beside(c.path, "DialSheet.txt", out, sizeof out, c.windows));
    EXPECT_STREQ(out, c.beside);
  }
  char small[8];
  // "/abc/DialSheet.txt" takes 18 bytes and a NUL, far more than 8. The buffer starts
  // uninitialised, so the next check shows that a refusal also leaves an empty string in it.
  EXPECT_FALSE(name_beside("/abc/a.vcf", "DialSheet.txt", small, sizeof small, false));
  EXPECT_STREQ(small, "");
}

TEST(FileNames, JoinPath) {
  char out[kPathSize];
  ASSERT_TRUE(join_path("/home/eva", "DialSheet.txt", out, sizeof out, '/'));
  EXPECT_STREQ(out, "/home/eva/DialSheet.txt");
  ASSERT_TRUE(join_path("/", "DialSheet.txt", out, sizeof out, '/'));
  EXPECT_STREQ(out, "/DialSheet.txt") << "a root keeps its one separator";
  ASSERT_TRUE(join_path("C:\\", "DialSheet.txt", out, sizeof out, '\\'));
  EXPECT_STREQ(out, "C:\\DialSheet.txt");
  char small[10];
  EXPECT_FALSE(join_path("/home", "abcd", small, sizeof small, '/')) << "9 bytes and the NUL: no room";
}

// Only a dot in the last part of the path starts an ending, so the dots in "seznam.v2" and
// "Tel.2024" are left alone. The last such dot counts, and one that opens the name does not:
// ".txt" becomes ".txt.html".
TEST(FileNames, PageNameForAList) {
  struct Case {
    const char* list;
    bool windows;
    const char* page;
  } cases[] = {
      {"DialSheet.txt", false, "DialSheet.html"},
      {"/home/eva/Rodina.txt", false, "/home/eva/Rodina.html"},
      {"Rodina", false, "Rodina.html"},
      {"Rodina.tar.txt", false, "Rodina.tar.html"},
      {"seznam.v2/Rodina", false, "seznam.v2/Rodina.html"},
      {".txt", false, ".txt.html"},
      {"Z:\\Tel.2024\\Rodina", true, "Z:\\Tel.2024\\Rodina.html"},
      {"Z:\\Tel\\Rodina.HTML", true, "Z:\\Tel\\Rodina.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    char out[kPathSize];
    ASSERT_TRUE(page_name_for(c.list, out, sizeof out, c.windows));
    EXPECT_STREQ(out, c.page);
  }
}

TEST(FileNames, NamesAsWindowsComparesThem) {
  EXPECT_TRUE(same_name("DialSheet0.html", "dialsheet0.HTML"));
  EXPECT_FALSE(same_name("DialSheet0.html", "DialSheet0.htm"));
  // C1 and E1 are the two cases of one letter in some single-byte code pages, yet they must
  // compare as different.
  EXPECT_FALSE(same_name("\xC1.vcf", "\xE1.vcf")) << "only ASCII letters have a case here";
  EXPECT_TRUE(ends_with_ignoring_case("Kontakty.VCF", ".vcf"));
  // The name is shorter than the ending, so the lengths have to be compared before any bytes are.
  EXPECT_FALSE(ends_with_ignoring_case("vcf", ".vcf"));
}

// In order: the name wanted, its doubled forms, and the endings that mark a vCard file.
constexpr NameRules kRules = {"Import.vcf", {"Import.vcf.vcf", "Import.vcf.txt"}, {".vcf", ".vcard"}};

// Runs a whole search over the names in the order given and puts its result into words. The search
// object is static and shared by all calls, so start_search has to clear what the previous call
// left; a stale count or name would show up in the next case.
std::string searched(const std::vector<const char*>& names, long* with_ending = nullptr) {
  static NameSearch search;
  start_search(search, kRules);
  for (const char* name : names) consider_name(search, name);
  if (with_ending != nullptr) *with_ending = search.with_ending;
  const char* found = nullptr;
  switch (search_result(search, found)) {
    case SearchResult::kFound:
      return found;
    case SearchResult::kSeveral: {
      // with_ending counts every match, even those beyond the names kept, so the loop needs both
      // bounds: two matches show two names, eight show five.
      std::string shown = "several:";
      for (long i = 0; i < kShownNames && i < search.with_ending; ++i)
        shown += std::string(" ") + search.lowest[i];
      return shown;
    }
    case SearchResult::kNone:
      break;
  }
  return "none";
}

// The order of preference is another letter case of the name, then a doubled form, then a vCard
// ending if just one file has it. Byte order puts capitals first, so "IMPORT.VCF" comes before
// "Import.VCF" (M is 4D, m is 6D).
TEST(NameSearch, TakesTheNameMeant) {
  struct Case {
    std::vector<const char*> names;
    std::string want;
    const char* note;
  } cases[] = {
      {{}, "none", "an empty folder"},
      {{"DialSheet.txt", "notes.txt", "vcf"}, "none", "nothing that could be meant"},
      {{"import.VCF"}, "import.VCF", "another letter case"},
      {{"import.vcf", "IMPORT.VCF", "Import.VCF"},
       "IMPORT.VCF",
       "of several cases, the lowest in byte order"},
      {{"a.vcf", "import.vcf.TXT", "Import.vcf.vcf"}, "Import.vcf.vcf", "a doubled ending before any vCard"},
      {{"Import.vcf.vcf", "a.vcf", "IMPORT.vcf"}, "IMPORT.vcf", "another case before a doubled ending"},
      {{"Import.vcf.txt.vcf", "x.txt"}, "Import.vcf.txt.vcf", "no doubled ending, but the only vCard"},
      {{"Jan Novák a 212 dalších.vcf", "notes.txt"}, "Jan Novák a 212 dalších.vcf", "the only .vcf"},
      {{"00001.VCARD"}, "00001.VCARD", "the only .vcard"},
      {{"b.vcf", "a.vcard"}, "several: a.vcard b.vcf", "two vCards: none is taken"},
      {{"Import.vcf"}, "Import.vcf", "the name itself counts only as a vCard file: it is opened directly"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(searched(c.names), c.want);
  }
}

TEST(NameSearch, KeepsTheFiveLowestOfMany) {
  long count = 0;
  EXPECT_EQ(searched({"g.vcf", "c.vcf", "e.vcf", "a.vcf", "f.vcf", "b.vcf", "h.vcf", "d.vcf"}, &count),
            "several: a.vcf b.vcf c.vcf d.vcf e.vcf");
  EXPECT_EQ(count, 8);
  // Names in falling order each go to the front of the list. The first five fill it, then "0.vcf"
  // pushes out "e.vcf", while the count still rises to 6.
  EXPECT_EQ(searched({"e.vcf", "d.vcf", "c.vcf", "b.vcf", "a.vcf", "0.vcf"}, &count),
            "several: 0.vcf a.vcf b.vcf c.vcf d.vcf");
  EXPECT_EQ(count, 6);
}

TEST(VcardLook, FindsBeginInEveryEncoding) {
  // Each unit of UTF-16 as two bytes.
  auto utf16 = [](const std::string& text, bool big_endian) {
    std::string bytes;
    // The braces make a string of these two characters; with parentheses the first would be taken
    // as a repeat count.
    for (char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
  };
  const std::string begin = "BEGIN:VCARD\r\n";
  struct Case {
    std::string data;
    bool want;
    const char* note;
  } cases[] = {
      {begin, true, "UTF-8"},
      {"\xEF\xBB\xBF" + begin, true, "UTF-8 with its mark"},
      {"\r\n\r\nbegin:vcard\n", true, "any letter case, after blank lines"},
      {utf16(begin, false), true, "UTF-16 little-endian"},
      {utf16(begin, true), true, "UTF-16 big-endian"},
      {"\xFF\xFE" + utf16(begin, false), true, "UTF-16 little-endian with its mark"},
      {"\xFE\xFF" + utf16(begin, true), true, "UTF-16 big-endian with its mark"},
      {utf16("bEgIn:VcArD", true), true, "UTF-16 in any letter case"},
      {"Name,Phone\r\nJan,604\r\n", false, "a CSV"},
      {"BEGIN:VCAR", false, "cut short"},
      {utf16("BEGIN:VCAR", false), false, "UTF-16 cut short"},
      {utf16("BEGIN:VCA", false) + "RD", false, "UTF-16 that turns into bytes midway"},
      {"B\x01"
       "E\x01G\x01I\x01N\x01:\x01V\x01"
       "C\x01"
       "A\x01R\x01"
       "D",
       false, "not UTF-16: no zero halves"},
      {"", false, "an empty file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // The size is passed along because the UTF-16 cases are full of zero bytes, at which a C
    // string would end.
    EXPECT_EQ(looks_like_vcard(c.data.data(), c.data.size()), c.want);
  }
}

TEST(VcardLook, LooksAtTheFirst64KiB) {
  // The 11 letters of "BEGIN:VCARD" end exactly on the last byte of the look, so a search that
  // stops one position early would miss them.
  std::string data(kVcardLook - 11, ' ');
  data += "BEGIN:VCARD";
  EXPECT_TRUE(looks_like_vcard(data.data(), kVcardLook));
  EXPECT_FALSE(looks_like_vcard(data.data(), kVcardLook - 1)) << "one byte short of the look";
}

}  // namespace
}  // namespace dialsheet
