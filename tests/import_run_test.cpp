/*
 * Feeds vCard text held in memory to the importer and compares the resulting list, one
 * "name=number" line per entry. Hand-written cases go through check(), which repeats them with
 * short reads and, where can_pad() allows, with other lines before and after. Further tests build
 * their input in loops, to move heads, escapes, entries and read ends across boundaries. Wanted
 * lists are Windows-1250: characters it lacks appear as decimal references, and an = inside a name
 * appears as &#61;, because a bare = ends the name.
 */
#include "import_run.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "memory_run.h"

namespace dialsheet {
namespace {

using namespace std::string_literals;

// Wraps lines in a card with CR LF line ends. The lines passed in must bring their own last line
// end, or END:VCARD would run on from the last value and the card would stay open.
std::string card(const std::string& lines) {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + lines + "END:VCARD\r\n";
}

// Each byte of text as a quoted-printable triplet.
std::string encoded(const std::string& text) {
  std::string triplets;
  for (const char c : text) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    triplets += {'=', kDigits[byte >> 4], kDigits[byte & 0xF]};
  }
  return triplets;
}

// A line that does not matter, after a case as more of an export would
// follow it: the lines before it are then read where they lie, not as the
// input's last bytes.
const std::string kLineAfter = "X-AFTER:" + std::string(64, 'a') + "\r\n";

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) {
    all += text;
  }
  return all;
}

// vcard is a std::string because some inputs hold NUL bytes. want is the whole list in the order
// the entries are written, so a missing, doubled or misplaced entry fails the case.
struct Case {
  std::string vcard;
  std::string want;
  const char* note;
};

// Whether lines that do not matter can go before and after the case
// without changing what it means: it starts with no mark, no fold and no
// UTF-16 unit, and ends with a line end that closes no soft line break.
bool can_pad(const std::string& vcard) {
  // \xEF may begin a UTF-8 mark, and \xFF or \xFE a UTF-16 mark, which would no longer come first
  // with a line before it. A space or a tab would turn the first line into a fold of X-BEFORE.
  const std::string starts = "\xEF\xFF\xFE \t";
  // The cases in UTF-16 without a mark have a NUL as their first or second byte, as in B\0 or \0B.
  // Where there is no NUL, find gives npos, which is not below 2, so plain text passes.
  if (vcard.empty() || starts.find(vcard.front()) != std::string::npos || vcard.find('\0') < 2) {
    return false;
  }
  const std::size_t last = vcard.find_last_not_of("\r\n");
  // Input made of nothing but line ends is refused, and so is one without a last line end, where
  // kLineAfter would be glued to the last line. An = before the line end could be a soft break
  // that would take kLineAfter in.
  return last != std::string::npos && last + 1 < vcard.size() && vcard[last] != '=';
}

// Every case also with reads that end anywhere, and with its lines at every
// offset of the stretches the reader maps and followed by more bytes (as in
// a real export): the list must not change.
template <std::size_t N>
void check(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(imported(c.vcard), c.want);
    // The step sets how much one read returns. With 1 a read ends after each byte, and so inside
    // line ends, folds, triplets and letters of several bytes; the other steps shift those ends
    // across the case.
    for (std::size_t step : {1, 2, 3, 7}) {
      SCOPED_TRACE(step);
      EXPECT_EQ(imported(c.vcard, step), c.want);
    }
    if (can_pad(c.vcard)) {
      // "X-BEFORE:" and its line end are 11 bytes, so the case starts at bytes 11 to 74 and meets
      // each position within a 64-byte stretch once.
      for (std::size_t offset = 0; offset < 64; ++offset) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(imported("X-BEFORE:" + std::string(offset, 'b') + "\r\n" + c.vcard + kLineAfter), c.want);
      }
    }
  }
}

// What an = at a line's end means depends on the head. In a quoted-printable property, even one
// that is ignored, the next line belongs to the value, so a TEL there is no telephone. In a plain
// value the = is text.
TEST(ImportContacts, Lines) {
  // In "Jan", CR LF, two spaces, "Nov" the fold takes the line end and the first space, and the
  // second space stays in the name. In the number, 777 and 123 close up because there was just one
  // space. A soft line break takes the = and the line end, so =C5 and =99 on two lines still join
  // to one letter.
  const Case cases[] = {
      {"BEGIN:VCARD\r\nFN:Eva\r\nTEL:1\r\nEND:VCARD\r\n", "Eva=1\n", "CR LF line ends"},
      {"BEGIN:VCARD\nFN:Eva\nTEL:1\nEND:VCARD\n", "Eva=1\n", "LF line ends"},
      {"BEGIN:VCARD\rFN:Eva\rTEL:1\rEND:VCARD\r", "Eva=1\n", "lone CR line ends"},
      {"BEGIN:VCARD\r\r\nFN:Eva\r\r\nTEL:1\r\r\nEND:VCARD\r\r\n", "Eva=1\n", "CR CR LF"},
      {"\n\r\nBEGIN:VCARD\n\n\nFN:Eva\n\r\n\rTEL:1\nEND:VCARD", "Eva=1\n", "empty lines, no last line end"},
      {card("FN:Jan\r\n  Nov\xC3\xA1k\r\nTEL:+420 777\r\n 123 456\r\n"), "Jan Nov\xE1k=+420 777123 456\n",
       "a folded line loses the line end and one space"},
      {card("FN:Ev\r\n\ta\r\nTEL:1\r\n"), "Eva=1\n", "a tab folds too"},
      {card("FN:Ev\r\n\r\n a\r\nTEL:1\r\n"), "Eva=1\n", "a fold after an empty line"},
      {card("FN:Eva\r\n" + std::string(150, '\n') + "TEL:1\r\n" + std::string(70, '\r') + "TEL:2\r\n"),
       "Eva=1\nEva=2\n", "rows of empty lines longer than 64 bytes"},
      {card("F\r\n N\r\n ;CHARSET=UTF-\r\n 8:Eva\r\nT\r\n EL:1\r\n"), "Eva=1\n", "folds inside the head"},
      {card("FN:Eva\r\nPHOTO;ENCODING=b:QUJD\r\n REVG\r\n\r\n\tR0g=\r\n TEL:2\r\nTEL:1\r\n"), "Eva=1\n",
       "the folds of a property that does not matter, an empty line and a TEL among them"},
      {card("FN:Eva\r\nNOTE;X=\"a:\r\n b\";QUOTED-PRINTABLE:c=\r\nTEL:2\r\nTEL:1\r\n"), "Eva=1\n",
       "a fold inside a quoted parameter, then a soft line break"},
      {card("FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=4A=69=C5=\r\n=99=C3=AD\r\nTEL:1\r\n"),
       "Ji\xF8\xED=1\n", "a soft line break inside a letter"},
      {card("FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=4A=61=6E=\r\n\r\nTEL:1\r\n"), "Jan=1\n",
       "a soft line break takes an empty next line"},
      {card("FN;QUOTED-PRINTABLE:Jan=\r\n Nov=C3=A1k\r\nTEL:1\r\n"), "Jan Nov\xE1k=1\n",
       "a soft line break keeps the next line's space"},
      {card("FN;QUOTED-PRINTABLE:A=\r\nB=\rC=\nD\r\nTEL:1\r\n"), "ABCD=1\n",
       "soft line breaks at every line end"},
      {card("FN:A=\r\nTEL:1\r\n"), "A&#61;=1\n", "an = ending a plain value is no soft line break"},
      {"BEGIN:VCARD\r\nTEL:1\r\nFN;ENCODING=QUOTED-PRINTABLE:=4A=61n=", "Jan=1\n",
       "a soft line break as the input's last byte"},
      {"BEGIN:VCARD\r\nTEL:1\r\nFN:Jan=", "Jan&#61;=1\n", "an = as the input's last byte of a plain value"},
      {card("FN:Eva\r\nNOTE;ENCODING=QUOTED-PRINTABLE:a=\r\nTEL:5\r\nTEL:6\r\n"), "Eva=6\n",
       "the soft line break of a property that does not matter"},
      {"\xEF\xBB\xBF" + card("FN:Eva\r\nTEL:1\r\n"), "Eva=1\n", "a byte order mark"},
      {"\xEF\xBB", "", "two bytes of a mark alone"},
  };
  check(cases);
}

// A head counts as TEL by its whole name: a group up to a dot is dropped, and X-MS-TEL or TELEX
// does not match. The colon that ends the head is the first one outside quotes, so TEL;X="a:1,
// with its quote left open, has no value and gives no entry.
TEST(ImportContacts, Properties) {
  const Case cases[] = {
      {"begin:vcard\nfn:Eva\ntel;cell:1\nTel;Type=Home:2\nend:vcard\n", "Eva=1\nEva=2\n",
       "names in any case"},
      {card("FN:Eva\r\nitem1.TEL;type=CELL:1\r\nitem2.TEL:2\r\nitem2.X-ABLabel:jiný\r\n"), "Eva=1\nEva=2\n",
       "grouped telephones"},
      {card("FN:Eva\r\nTEL:1\r\nX-MS-TEL:2\r\nX-FOO-TEL;CELL:3\r\nTELEX:4\r\n"), "Eva=1\n",
       "other properties ending or starting in TEL"},
      {card("FN:Eva\r\nNOTE:pracovn\xC3\xAD TEL;linka 25\r\nNOTE:viz FN:Pepa\r\nADR:;;TEL:7;;\r\nTEL:1\r\n"),
       "Eva=1\n", "text inside other properties"},
      {card("FN:Eva\r\nTEL;X-LABEL=\"a:b;c\":1\r\nTEL;TYPE=\"cell,voice\":2\r\n"), "Eva=1\nEva=2\n",
       "a colon and a semicolon inside a quoted parameter"},
      {card("FN:Eva\r\nTEL;CELL\r\nTEL\r\nTEL;X=\"a:1\r\n"), "", "telephones without a value"},
      {card("FN:Eva\r\nTEL;X-ABCDEFGHIJKLM=a;X-ABCDEFGHIJKLMN:1\r\nTEL;X-ABCDEFGHIJKLMNOP=\"p:q=r\";"
            "QUOTED-PRINTABLE:=32\r\nTEL;X-ABCDEFGHIJKLMNOPQ;ENCODING=QUOTED-PRINTABLE:=33\r\n"),
       "Eva=1\nEva=2\nEva=3\n", "long parameters, ending on either side of sixteen bytes"},
  };
  check(cases);
}

// The heads' colon at every place of the first blocks and past them, with
// the parameters that tell the value's encoding before and after the others.
// Each case as the file's end, and followed by more bytes as in an export:
// a head is read byte by byte near the end of the input, else from looks at
// the line where it lies.
TEST(ImportContacts, ParametersOfHeadsOfEveryLength) {
  for (const std::string& after : {std::string(), kLineAfter}) {
    for (std::size_t pad = 0; pad < 80; ++pad) {
      SCOPED_TRACE(testing::Message() << pad << (after.empty() ? " at the end" : " with bytes after"));
      const std::string x = ";X-" + std::string(pad, 'a');
      EXPECT_EQ(imported(card("FN;QUOTED-PRINTABLE" + x + ":=41\r\nTEL" + x + ":1\r\n") + after), "A=1\n");
      EXPECT_EQ(imported(card("FN" + x + ";ENCODING=QUOTED-PRINTABLE:=41\r\nTEL:1\r\n") + after), "A=1\n");
      // The colon inside the quotes must not end the head. Otherwise ENCODING would be read as
      // part of the value and =41 would not become A.
      EXPECT_EQ(imported(card("FN" + x + "=\"b:c\";ENCODING=QUOTED-PRINTABLE:=41\r\nTEL:1\r\n") + after),
                "A=1\n");
      // \xA9 is S with a caron in ISO-8859-2, and Windows-1250 has that letter at \x8A, so the
      // wanted byte shows that the charset was found behind the filler.
      EXPECT_EQ(imported(card("FN" + x + ";CHARSET=ISO-8859-2:\xA9\r\nTEL:1\r\n") + after), "\x8A=1\n");
      // An empty charset undoes the one before it.
      EXPECT_EQ(imported(card("FN;CHARSET=ISO-8859-2" + x + ";CHARSET=:\xA9\r\nTEL:1\r\n") + after),
                "\xA9=1\n");
      // Names that only nearly match, by a byte that differs in the case bit alone.
      EXPECT_EQ(imported(card("FN" + x +
                              ";ENCODING\x1DQUOTED-PRINTABLE;CHARSET\x1DISO-8859-2:=41\xA9\r\nTEL:1\r\n") +
                         after),
                "&#61;41\xA9=1\n");
    }
  }
}

// The same with groups of every length before the names: the parameters
// then start further into the line. Bytes after the card, as in a real
// export, let its heads be looked at where they lie.
TEST(ImportContacts, ParametersOfGroupedHeadsOfEveryLength) {
  for (std::size_t group_size = 1; group_size < 20; ++group_size) {
    const std::string group = std::string(group_size, 'g') + ".";
    for (std::size_t pad = 0; pad < 40; ++pad) {
      SCOPED_TRACE(testing::Message() << group << " " << pad);
      const std::string x = ";X-" + std::string(pad, 'a');
      EXPECT_EQ(imported(card(group + "FN" + x + ";ENCODING=QUOTED-PRINTABLE:=41\r\n" + group + "TEL" + x +
                              ":1\r\n") +
                         kLineAfter),
                "A=1\n");
      EXPECT_EQ(imported(card(group + "FN" + x + ";CHARSET=ISO-8859-2:\xA9\r\n" + group + "TEL" + x +
                              "=\"b:c\":1\r\n") +
                         kLineAfter),
                "\x8A=1\n");
      EXPECT_EQ(imported(card("FN:A\r\n" + group + "TEL" + x + "=\"b:c:d\";TYPE=CELL:1\r\n" + group +
                              "X-TEL" + x + ":2\r\n") +
                         kLineAfter),
                "A=1\n");
    }
  }
}

// Escapes are undone after quoted-printable: =5C, first gives a backslash and a comma, then the
// comma alone. Among the broken triplets, =4 has one hex digit before the next = and =G1 has none,
// so both keep their = as text.
TEST(ImportContacts, Values) {
  // ã is code 227 and has no place in Windows-1250, so \xE3 read as ISO-8859-1 becomes a
  // reference; \x83 in Windows-1252 becomes 402 in the same way. A named charset wins over a
  // guess: =D8=8A would be one valid UTF-8 letter, but stays two bytes.
  const Case cases[] = {
      {card("FN:\xC5\xA0imek\\, Petr\r\nTEL:1\r\n"), "\x8Aimek, Petr=1\n", "an escaped comma"},
      {card("FN:a\\;b\\\\c\\nd\\Ne\\tf\\\r\nTEL:1\r\n"), "a;b\\c d e\\tf\\=1\n", "escapes, and others kept"},
      {card("FN;ENCODING=QUOTED-PRINTABLE:Jan=0D=0ANov=C3=A1k=0Ax\r\nTEL:1\r\n"), "Jan Nov\xE1k x=1\n",
       "line ends inside a value"},
      {card("FN;ENCODING=QUOTED-PRINTABLE:a=0Db=0D=0D=0Ac=0A=0Dd=0a\r\nTEL:1\r\n"), "a b  c  d=1\n",
       "lone CRs and LFs inside a value"},
      {card("FN;ENCODING=QUOTED-PRINTABLE:=3d=3D=4=G1\r\nTEL:1\r\n"), "&#61;&#61;&#61;4&#61;G1=1\n",
       "hex in either case; a broken = stays"},
      {card("FN;ENCODING=QUOTED-PRINTABLE:=5C,\r\nTEL:1\r\n"), ",=1\n",
       "an escape written in quoted-printable"},
      {card("FN;CHARSET=WINDOWS-1250:Ji\xF8\xED \x8A\r\nTEL:1\r\n"), "Ji\xF8\xED \x8A=1\n",
       "Windows-1250 named"},
      {card("FN;CHARSET=windows-1250;ENCODING=QUOTED-PRINTABLE:=D8=8A\r\nTEL:1\r\n"), "\xD8\x8A=1\n",
       "Windows-1250 named, a pair that UTF-8 could read"},
      {card("FN;CHARSET=ISO-8859-2:\xA9imek \xD8\r\nTEL:1\r\n"), "\x8Aimek \xD8=1\n", "ISO-8859-2"},
      {card("FN;CHARSET=ISO-8859-1:J\xFCrgen Wei\xDF \xE3\r\nTEL:1\r\n"), "J\xFCrgen Wei\xDF &#227;=1\n",
       "ISO-8859-1"},
      {card("FN;CHARSET=\"WINDOWS-1252\":\x80 \x9E \x83\r\nTEL:1\r\n"), "\x80 \x9E &#402;=1\n",
       "Windows-1252"},
      {card("FN;CHARSET=KOI8-R:Nov\xC3\xA1k\r\nTEL:1\r\n"), "Nov\xE1k=1\n", "an unknown charset as UTF-8"},
      {card("FN;CHARSET=US-ASCII;ENCODING=8BIT:Nov\xC3\xA1k\r\nTEL:1\r\n"), "Nov\xE1k=1\n",
       "8BIT as it stands"},
      {card("FN;encoding=Quoted-Printable;Charset=\"iso-8859-2\":=A9x\r\nTEL:1\r\n") +
           card("FN;ENCODING=QUOTED-PRINTABLF;CHARSETS=ISO-8859-2:=41\r\nTEL:2\r\n"),
       "\x8Ax=1\n&#61;41=2\n", "parameters in any case, and names that only nearly match"},
      {card("FN:Ji\xF8\xED\r\nTEL:1\r\n"), "Ji\xF8\xED=1\n",
       "no charset and not UTF-8: Windows-1250 already"},
      {card("FN: \t Eva Nov\xC3\xA1 \t \r\nTEL: \t+420 1 \r\n"), "Eva Nov\xE1=+420 1\n",
       "spaces around trimmed"},
      {card("FN:a=b\r\nTEL:1=2\r\n"), "a&#61;b=1=2\n", "= in a name, kept in a number"},
      {card("FN:E\0va\r\nTEL:1\0 2\r\n"s), "E=1\n", "a NUL ends a value"},
  };
  check(cases);
}

// FN outranks N, and N outranks ORG, wherever they stand in the card. An FN or N that is empty
// after decoding and trimming gives way to the next one. The numbers therefore wait for the card's
// end before they are written with its name.
TEST(ImportContacts, CardName) {
  // N holds family name, given name, additional names, prefix and suffix, in that order; the list
  // puts the prefix first and the family name just before the suffix, and skips blank parts with
  // their spaces. The encoded names take 11 times 3 = 33 bytes, then 19 times 3 and two triplets
  // and an x = 64, then one more, which ends them on either side of 64 bytes.
  const Case cases[] = {
      {card("FN:\r\nFN: \\n \r\nFN:Eva\r\nFN:Ida\r\nTEL:1\r\n"), "Eva=1\n", "the first FN that is not empty"},
      {card("N:Nov\xC3\xA1k;Jan;Josef;Ing.;Ph.D.\r\nTEL:1\r\n"), "Ing. Jan Josef Nov\xE1k Ph.D.=1\n",
       "N as a phone shows it"},
      {card("N: ;Jan ; ;;\r\nTEL:1\r\n"), "Jan=1\n", "empty parts of N skipped"},
      {card("N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C5=A0imek;Petr\\;Pavel;;;\r\nTEL:1\r\n"),
       "Petr;Pavel \x8Aimek=1\n", "N in quoted-printable, an escaped semicolon"},
      {card("N:;;;;\r\nN:Dvo\xC5\x99\xC3\xA1k\r\nTEL:1\r\n"), "Dvo\xF8\xE1k=1\n",
       "the first N that is not empty"},
      {card("N;ENCODING=QUOTED-PRINTABLE:=4E=6F=76;Jan\r\nFN;ENCODING=QUOTED-PRINTABLE:=45=76=61\r\nTEL:"
            "1\r\n"),
       "Eva=1\n", "an encoded N, then an encoded FN"},
      {card("N;ENCODING=QUOTED-PRINTABLE:=20;Jan\r\nTEL:1\r\n"), "Jan=1\n",
       "an encoded space before N's text"},
      {card("N;ENCODING=QUOTED-PRINTABLE:=20=09\r\nORG:Firma\r\nTEL:1\r\n"), "Firma=1\n",
       "an N of encoded spaces is empty"},
      {card("N;QUOTED-PRINTABLE:=0D=0A\r\nN:Nov;Jan\r\nTEL:1\r\n"), "Jan Nov=1\n",
       "an N of an encoded line end is empty"},
      {card("FN;QUOTED-PRINTABLE:=5C=3B\r\nFN:Eva\r\nTEL:1\r\n"), ";=1\n",
       "an encoded backslash starting FN"},
      {card("FN;QUOTED-PRINTABLE:=0AEva\r\nTEL:1\r\n"), "Eva=1\n", "an encoded line end starting FN"},
      {card("FN;QUOTED-PRINTABLE:=G1\r\nTEL:1\r\n") + card("FN;QUOTED-PRINTABLE:=4\r\nTEL:2\r\n"),
       "&#61;G1=1\n&#61;4=2\n", "an = starting FN that starts no triplet"},
      {card("FN;QUOTED-PRINTABLE:" + encoded("Eva Novakov") + "\r\nTEL:1\r\n") +
           card("FN;QUOTED-PRINTABLE:" + encoded("Eva Novakova Dvorak") + "=61=62x\r\nTEL:2\r\n") +
           card("FN;QUOTED-PRINTABLE:" + encoded("Eva Novakova Dvorak") + "=61=62xy\r\nTEL:3\r\n"),
       "Eva Novakov=1\nEva Novakova Dvorakabx=2\nEva Novakova Dvorakabxy=3\n",
       "encoded names of 33, 64 and 65 bytes"},
      {card("N;CHARSET=WINDOWS-1250;ENCODING=QUOTED-PRINTABLE:=8Aimek;Petr\r\nTEL:1\r\n"),
       "Petr \x8Aimek=1\n", "an encoded N in another charset"},
      {card("ORG:Firma s.r.o.;Obchod\r\nTEL:1\r\n"), "Firma s.r.o.=1\n", "the first component of ORG"},
      {card("ORG:;Obchod\r\nTEL:1\r\n"), "=1\n", "an empty first component of ORG"},
      {card("ORG:Firma\r\nN:Nov;Jan\r\nFN:Eva\r\nTEL:1\r\n"), "Eva=1\n", "FN before N before ORG"},
      {card("TEL:1\r\nN:Nov;Jan\r\nTEL:2\r\nFN:Eva\r\n"), "Eva=1\nEva=2\n", "numbers before the name"},
      {card("FN:Eva\r\nTEL:1\r\n") + card("TEL:2\r\n"), "Eva=1\n=2\n", "a card without a name"},
      {card("FN:Eva Nova\\;ka\r\nTEL:1\r\n") + card("FN:Eva Novakova Dvor\\,akova\r\nTEL:2\r\n") +
           card("FN:Eva Novakova Dvorakova Svobodova\\, Jr.\r\nTEL:3\r\n"),
       "Eva Nova;ka=1\nEva Novakova Dvor,akova=2\nEva Novakova Dvorakova Svobodova, Jr.=3\n",
       "an escape in the last bytes of an FN, short or long"},
      {card("FN:;Eva;\r\nTEL:1\r\n") + card("FN:\tEva\\\\\r\nTEL:2\r\n"), ";Eva;=1\nEva\\=2\n",
       "an FN that starts or ends with a semicolon, a tab or an escape"},
      {"BEGIN:VCARD\nFN:A\nTEL:1\nBEGIN:VCARD\nFN:B\nTEL:2\nEND:VCARD\nBEGIN:VCARD\nFN:C\nTEL:3\n",
       "A=1\nB=2\nC=3\n", "a missing END, and the end of the file"},
  };
  check(cases);
}

// Names of every size up to past the longest taken in pieces, with an
// escape at each place: a piece misplaced, or the end of one, loses it or
// a byte beside it.
TEST(ImportContacts, EscapeAtEachPlaceOfNamesOfEachSize) {
  for (std::size_t size = 2; size <= 40; ++size) {
    // The escape takes two bytes, so at stops at size - 2. With size 5 and at 1 the value is a,
    // the escape and zz, and the wanted name a,zz is one byte shorter.
    for (std::size_t at = 0; at + 2 <= size; ++at) {
      SCOPED_TRACE(testing::Message() << size << " bytes, the escape at " << at);
      const std::string before(at, 'a');
      const std::string after(size - at - 2, 'z');
      EXPECT_EQ(imported(card("FN:" + before + "\\," + after + "\r\nTEL:1\r\n")),
                before + "," + after + "=1\n");
      EXPECT_EQ(imported(card("N:" + before + "\\;" + after + "\r\nTEL:1\r\n")),
                before + ";" + after + "=1\n");
    }
  }
}

TEST(ImportContacts, Numbers) {
  std::string twenty_numbers;
  std::string twenty_entries;
  for (int i = 1; i <= 20; ++i) {
    // The 7th and 14th numbers are long, 40 and 47 digits; the others have one or two. Short ones
    // stand before, between and after them, so the wanted list fails if long and short numbers are
    // not put back in their common order.
    const std::string number = i % 7 == 0 ? std::string(33 + i, '0' + i % 10) : std::to_string(i);
    twenty_numbers += "TEL:" + number + "\r\n";
    twenty_entries += "Eva=" + number + "\n";
  }
  // Spaces and signs inside these numbers stay, while blanks at the ends go and a leading tel:
  // goes in any case, with or without VALUE=uri. A number over 250 characters is cut, not dropped,
  // and one that is empty after trimming gives no entry.
  const Case cases[] = {
      {card("FN:Eva\r\nTEL:1\r\nTEL:" + std::string(33, '2') + "\r\nTEL:3\r\n"),
       "Eva=1\nEva=" + std::string(33, '2') + "\nEva=3\n", "a long number after a short one"},
      {card("FN:Eva\r\n" + twenty_numbers), twenty_entries, "long numbers among more than sixteen"},
      {card("FN:Eva\r\nTEL;VALUE=uri;TYPE=cell:tel:+420-777-2\r\nTEL:TEL: 3\r\n"), "Eva=+420-777-2\nEva=3\n",
       "the tel: of a URI goes"},
      {card("FN:Eva\r\nTEL:\r\nTEL:   \r\nTEL:tel:\r\nTEL;VALUE=uri:tel: \r\n"), "",
       "empty numbers give no entry"},
      {card("FN:Eva\r\nTEL;ENCODING=QUOTED-PRINTABLE:+420=20777\r\n"), "Eva=+420 777\n",
       "a number in quoted-printable"},
      {card("FN:Eva\r\nTEL:" + std::string(300, '7') + "\r\n"), "Eva=" + std::string(250, '7') + "\n",
       "at most 250 characters"},
      {card("FN:Eva\r\nTEL:" + std::string(250, '7') + "\r\nTEL:" + std::string(251, '8') + "\r\n"),
       "Eva=" + std::string(250, '7') + "\nEva=" + std::string(250, '8') + "\n", "250 digits and one more"},
      {card("FN:Eva\r\nTEL:+420 (777) 12-3.4/5 *#6\r\nTEL:1 2\t3\r\nTEL:1 &amp; 2\r\n"),
       "Eva=+420 (777) 12-3.4/5 *#6\nEva=1 2\t3\nEva=1 &amp; 2\n", "signs between the digits"},
      {card("FN:Eva\r\nTEL:1,2'3\"4!5$6%7\r\nTEL:1&2\r\nTEL:1234567x9\r\nTEL:12345678x\r\nTEL:"
            "123456789\t\r\n"),
       "Eva=1,2'3\"4!5$6%7\nEva=1&2\nEva=1234567x9\nEva=12345678x\nEva=123456789\n",
       "other signs, and letters and tabs on either side of eight bytes"},
      {card("FN:Eva\r\nTEL:+420 777 123 456\\, 789 000 111 222 333\r\nTEL:+420 777 123 456 789 000\\;1\r\n"
            "TEL:+420 77\\;1\r\nTEL:+420 777 123 456 \xC3\xA9 789 000 111 222 333 444 555 666\r\n"),
       "Eva=+420 777 123 456, 789 000 111 222 333\nEva=+420 777 123 456 789 000;1\nEva=+420 77;1\n"
       "Eva=+420 777 123 456 \xE9 789 000 111 222 333 444 555 666\n",
       "an escape or a letter past ASCII in the middle or the last bytes of a long number"},
      {card("FN:Eva\r\nTEL: 1234567\r\nTEL:1234568 \r\nTEL: +420 777 123 45\r\nTEL:+420 777 123 46 \r\n"
            "TEL: +420 777 123 456 789\r\nTEL:+420 777 123 456 789 000 111 222 333 \r\n"),
       "Eva=1234567\nEva=1234568\nEva=+420 777 123 45\nEva=+420 777 123 46\nEva=+420 777 123 456 789\n"
       "Eva=+420 777 123 456 789 000 111 222 333\n",
       "a space first or last in numbers of eight, sixteen, seventeen and more bytes goes"},
  };
  check(cases);
}

// The N and ORG rows hold no semicolon as written, yet the list shows their parts told apart, so a
// value is split after it is decoded. A value that breaks the rules of base64 at one place is kept
// whole as text, not decoded up to that place.
TEST(ImportContacts, Base64Values) {
  const Case cases[] = {
      {card("FN;ENCODING=b:SmFuIE5vdsOhaw==\r\nTEL:1\r\n"), "Jan Nov\xE1k=1\n", "vCard 3.0's ENCODING=b"},
      {card("FN;Encoding=Base64:SmFuIE5vdsOhaw\r\nTEL:1\r\n"), "Jan Nov\xE1k=1\n",
       "ENCODING=BASE64 in any case, its padding missing"},
      {card("FN;CHARSET=WINDOWS-1250;BASE64:RHZv+OFr\r\nTEL:1\r\n"), "Dvo\xF8\xE1k=1\n",
       "2.1's bare BASE64, decoded before the charset"},
      {card("FN;ENCODING=B:SmFu IE5v\tdsOh\r\n aw==\r\nTEL:1\r\n"), "Jan Nov\xE1k=1\n",
       "spaces, tabs and folds inside it"},
      {card("N;ENCODING=B:Tm92w6FrO0phbg==\r\nTEL:1\r\n"), "Jan Nov\xE1k=1\n", "N"},
      {card("ORG;ENCODING=B:RmlybWEgcy5yLm8uO09iY2hvZA==\r\nTEL:1\r\n"), "Firma s.r.o.=1\n", "ORG"},
      {card("NICKNAME;ENCODING=B:SmltbXksSmlt\r\nTEL:1\r\n"), "Jimmy=1\n", "NICKNAME"},
      {card("FN:Eva\r\nTEL;ENCODING=B;TYPE=CELL:KzQyMCA3NzcgMTIzIDQ1Ng==\r\n"), "Eva=+420 777 123 456\n",
       "TEL"},
      {card("FN;ENCODING=B:SmFuDQpFdmE=\r\nTEL:1\r\n"), "Jan Eva=1\n", "a decoded line end is a space"},
      {card("FN;ENCODING=B:ICA=\r\nORG:Firm\r\nTEL:1\r\n"), "Firm=1\n", "decoded spaces are no name"},
      {card("FN;ENCODING=B:SmFu*\r\nTEL:1\r\n"), "SmFu*=1\n", "a byte that is no base64: as written"},
      {card("FN;ENCODING=B:SmFuS\r\nTEL:1\r\n"), "SmFuS=1\n", "a lone last digit: as written"},
      {card("FN;ENCODING=B:SmE===\r\nTEL:1\r\n"), "SmE&#61;&#61;&#61;=1\n", "three = of padding: as written"},
      {card("FN;ENCODING=B:Sm=Fu\r\nTEL:1\r\n"), "Sm&#61;Fu=1\n", "an = before its end: as written"},
      {card("FN;B:SmFu\r\nTEL:1\r\n"), "SmFu=1\n", "a bare B tells nothing"},
      {card("FN;ENCODING=8BIT:SmFu\r\nTEL:1\r\n"), "SmFu=1\n", "another encoding"},
  };
  check(cases);
}

TEST(ImportContacts, CleanNumbers) {
  // Each invisible formatting character as UTF-8, before, inside and after
  // a number; the characters just outside the ranges stay.
  const struct {
    char32_t first;
    char32_t last;
  } invisible[] = {{0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x2069}, {0xFEFF, 0xFEFF}};
  // Builds three-byte UTF-8, which is right for 0x0800 to 0xFFFF, where the values used here lie.
  // 0x200B gives 0xE0|2, 0x80|0 and 0x80|0x0B, that is E2 80 8B.
  const auto utf8 = [](char32_t c) {
    return std::string{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (c & 0x3F))};
  };
  for (const auto& range : invisible) {
    for (char32_t c = range.first; c <= range.last; ++c) {
      SCOPED_TRACE(static_cast<unsigned>(c));
      const std::string mark = utf8(c);
      EXPECT_EQ(
          imported(card("FN:A" + mark + "\r\nTEL:" + mark + "+420 777" + mark + " 123 456" + mark + "\r\n")),
          "A&#" + std::to_string(c) + ";=+420 777 123 456\n");
    }
    for (const char32_t kept : {range.first - 1, range.last + 1}) {
      // 0x2065 lies between two of the ranges and is the neighbour of both; this check leaves it
      // out.
      if (kept != 0x2065 && kept != 0x2066) {
        SCOPED_TRACE(static_cast<unsigned>(kept));
        EXPECT_EQ(imported(card("TEL:1" + utf8(kept) + "2\r\n")), "=1&#" + std::to_string(kept) + ";2\n");
      }
    }
  }
  // In a tel: URI the parameters after the number go, and a filled ext comes back as " ext. 12".
  // In a value that is no URI the same text, ;ext=12, is part of the number. These cards have no
  // name, so their entries begin with =.
  const Case cases[] = {
      {card("TEL;VALUE=uri:tel:+420-222-333-444;ext=12\r\n"), "=+420-222-333-444 ext. 12\n", "an extension"},
      {card("TEL;VALUE=uri:TEL:+1-555-0100;phone-context=example.com;EXT=7;isub=9\r\n"),
       "=+1-555-0100 ext. 7\n", "EXT in any case among other parameters, which go"},
      {card("TEL;VALUE=uri:tel:5550100;isub=1234\r\n"), "=5550100\n", "other parameters go"},
      {card("TEL;VALUE=uri:tel:+1-555-0100;ext=\r\n"), "=+1-555-0100\n", "an empty extension goes"},
      {card("TEL;VALUE=uri:tel:;ext=5\r\n"), "", "no number, only an extension: no entry"},
      {card("TEL:+420 222\\;ext=12\r\n"), "=+420 222;ext=12\n", "no URI: the value as written"},
      {card("TEL:\xE2\x80\x8B\r\n"), "", "a number of invisible characters alone is none"},
  };
  check(cases);
}

// An AGENT with an empty value directly before BEGIN puts the next card inside the open one. The
// inner card is finished first, so Assistant=2 comes before Boss=1, and Boss then goes on
// collecting, with its own name and numbers kept apart.
TEST(ImportContacts, OutsideCardsAndAgents) {
  // One inner card is open at a time: a second AGENT inside the agent's card ends that card, A=2,
  // and C takes its place while Boss still waits. With a value on AGENT, or a line between it and
  // BEGIN, the BEGIN ends the outer card, and a TEL after the following END lies in no card and
  // gets an empty name.
  const Case cases[] = {
      {"TEL:1\nFN:A\n" + card("FN:B\r\nTEL:2\r\n") + "TEL:3\nEND:VCARD\nTEL:4", "=1\nB=2\n=3\n=4\n",
       "telephones outside any card"},
      {card("FN:Boss\r\nTEL:1\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:Assistant\r\nTEL:2\r\nEND:VCARD\r\nTEL:3\r\n"),
       "Assistant=2\nBoss=1\nBoss=3\n", "an agent's card inside a card"},
      {card("FN:Boss\r\nTEL:1\r\nAGENT;TYPE=x: \r\nBEGIN:VCARD\r\nTEL:2\r\nEND:VCARD\r\nTEL:3\r\n"),
       "=2\nBoss=1\nBoss=3\n", "an agent's card without a name"},
      {card("FN:Boss\r\nTEL:1\r\nAGENT:http://x\r\nBEGIN:VCARD\r\nFN:B\r\nTEL:2\r\nEND:VCARD\r\nTEL:3\r\n"),
       "Boss=1\nB=2\n=3\n", "an AGENT with a value holds no card"},
      {card("FN:Boss\r\nAGENT:\r\nNOTE:x\r\nBEGIN:VCARD\r\nFN:B\r\nTEL:2\r\nEND:VCARD\r\nTEL:3\r\n"),
       "B=2\n=3\n", "a line between AGENT and BEGIN"},
      {card("FN:Boss\r\nTEL:1\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:A\r\nTEL:2\r\nBEGIN:VCARD\r\nFN:C\r\nTEL:3\r\n"),
       "A=2\nBoss=1\nC=3\n", "a plain BEGIN in an agent's card ends both cards"},
      {card("FN:Boss\r\nTEL:1\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:A\r\nTEL:2\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:"
            "C\r\nTEL:"
            "3\r\nEND:VCARD\r\nTEL:4\r\n"),
       "A=2\nC=3\nBoss=1\nBoss=4\n", "an agent inside an agent's card ends that card"},
      {"AGENT:\nBEGIN:VCARD\nFN:A\nTEL:1\nEND:VCARD\n", "A=1\n", "an AGENT outside any card"},
  };
  check(cases);
}

TEST(ImportContacts, LongLines) {
  std::string photo = "PHOTO;ENCODING=b;TYPE=JPEG:";
  for (int i = 0; i < 2000; ++i) {
    photo += std::string(75, "TEL:+/="[i % 7]) + "\r\n ";
  }
  const std::string long_line(200000, 'x');
  // The room counts the head too: 3 bytes of "FN:", 4,094 letters of two bytes and one byte more
  // make 8192. A letter cut at that limit is dropped, so the rest still reads as UTF-8. In the
  // last row the lone \xC5 is the value's real end and makes it invalid UTF-8; each two-byte
  // letter then counts as two characters, and 125 of them fill the 250.
  const Case cases[] = {
      {card("FN:Eva\r\nTEL:1\r\n" + photo + "x\r\nTEL:2\r\n"), "Eva=1\nEva=2\n", "a folded PHOTO of 150 KB"},
      {card("FN:Eva\r\nPHOTO:" + long_line + "\r\nNOTE:" + long_line + "TEL:3\r\nTEL:2\r\n"), "Eva=2\n",
       "lines longer than the read buffer"},
      {card("FN:" + std::string(300, 'e') + "\r\nTEL:1\r\n"), std::string(250, 'e') + "=1\n",
       "a name of at most 250 characters"},
      {card("FN:" + std::string(kLineRoom, ' ') + "Eva\r\nN:;Jan\r\nTEL:1\r\n"), "Jan=1\n",
       "only the first bytes of a long line count"},
      {card("FN;CHARSET=WINDOWS-1250:" + std::string(5000, '\xE1') + "\r\nTEL:1\r\n"),
       std::string(250, '\xE1') + "=1\n", "a name whose UTF-8 fills the room of a value"},
      // "FN:" and 4,094 letters of two bytes leave room for one byte of the
      // next; "FN:" and 2,729 of three bytes for two.
      {card("FN:" + repeated("\xC5\x99", 5000) + "\r\nTEL:1\r\n"), std::string(250, '\xF8') + "=1\n",
       "a long name cut inside a letter of two bytes: the letter goes"},
      {card("FN:" + repeated("\xE2\x82\xAC", 3000) + "\r\nTEL:1\r\n"), std::string(250, '\x80') + "=1\n",
       "a long name cut inside a letter of three bytes"},
      {card("FN:" + repeated("\xC5\x99", 4094) + "\xC5\r\n \x99" + repeated("\xC5\x99", 10) +
            "\r\nTEL:1\r\n"),
       std::string(250, '\xF8') + "=1\n", "a long name whose fold, at the cut, falls inside a letter"},
      {card("FN:" + repeated("\xC5\x99", 4094) + "\xC5\r\nTEL:1\r\n"), repeated("\xC5\x99", 125) + "=1\n",
       "a name that just fills the room, ending in a lone lead byte, is not cut: Windows-1250"},
  };
  check(cases);
}

TEST(ImportContacts, CardThatDoesNotFitItsBuffer) {
  // Each number holds 11 bytes with its NUL: the 5958th does not fit. Also
  // with the name and the numbers encoded, so that the name is decoded
  // while a decoded number waits to be held.
  const struct {
    const char* name;
    const char* number;
    // The numbers differ in their last five digits, as a card holds each
    // number once.
  } forms[] = {{"N:;Jan\r\n", "TEL:12345"},
               {"N;QUOTED-PRINTABLE:;=4A=61=6E\r\n", "TEL;QUOTED-PRINTABLE:=312345"}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form.name);
    std::string numbers;
    std::string want;
    for (int i = 0; i < 6000; ++i) {
      const std::string last = std::to_string(10000 + i);
      numbers += form.number + last + "\r\n";
      // 5957 numbers take 65,527 bytes, and one more would need 65,538. Those held are then
      // written with the name known so far, Jan from N, because FN stands at the card's end. The
      // numbers after them wait for that end and get Eva.
      want += (i < 5957 ? "Jan=12345" : "Eva=12345") + last + "\n";
    }
    EXPECT_EQ(imported(card(form.name + numbers + "FN:Eva\r\n")), want);
  }
}

// A list of many blocks. First a block's worth of 16-byte entries, then one
// of 32-byte ones, each block's last entry ending at its end, with the
// copies of a card's entries reaching past it, those of its number's run
// and of the entries the card lacks; then names and numbers just under, of
// and just over the runs a card's entries are copied as, so that entries
// end at every place of a block.
TEST(ImportContacts, ListOfManyBlocks) {
  std::string vcards;
  std::string want;
  for (const std::size_t entry_size : {16, 32}) {
    // "=1" and the line end take three bytes, so a name of 13 letters makes an entry of 16 bytes,
    // and one of 29 an entry of 32.
    const std::string name(entry_size - 3, 'n');
    for (std::size_t i = 0; i < kWriteBlock / entry_size; ++i) {
      vcards += card("FN:" + name + "\r\nTEL:1\r\n");
      want += name + "=1\n";
    }
  }
  for (int i = 0; i < 9000; ++i) {
    // Names run from 0 to 36 letters. At 0 no FN line is written, and the entries begin with =.
    const std::string name_of_card(static_cast<std::size_t>(i % 37), static_cast<char>('a' + i % 26));
    std::string lines = name_of_card.empty() ? "" : "FN:" + name_of_card + "\r\n";
    for (int n = 0; n <= i % 3; ++n) {
      // The fill digit is n, so the one to three numbers of a card differ and none can pass for a
      // repeat. Fill lengths of 4 to 34 run against 37 name lengths, which keeps shifting where
      // entries end.
      const std::string number = std::to_string(i) + std::string(static_cast<std::size_t>(4 + (i + n) % 31),
                                                                 static_cast<char>('0' + n));
      lines += "TEL:" + number + "\r\n";
      want += name_of_card + "=" + number + "\n";
    }
    vcards += card(lines);
  }
  EXPECT_EQ(imported(vcards), want);
}

TEST(ImportContacts, CountsEntriesAndEmptyNames) {
  // The two entries with an empty name are the 3, from a card without a name, and the 4, which
  // lies outside any card. Both still count in entries.
  const Imported run = import_in_memory(card("FN:Eva\r\nTEL:1\r\nTEL:2\r\n") + card("TEL:3\r\n") + "TEL:4\n");
  EXPECT_EQ(run.entries, 4);
  EXPECT_EQ(run.empty_names, 2);
}

// UTF-16 with its mark (or without), from text written as UTF-16 code
// units.
std::string utf16(const std::u16string& text, bool big_endian, bool marked = true) {
  std::string bytes;
  // The mark U+FEFF goes in front as a unit like the others, so it comes out in the same byte
  // order: FF FE for little-endian, FE FF for big-endian.
  for (const char16_t unit : (marked ? u"\uFEFF" : u"") + text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

TEST(ImportContacts, Utf16) {
  // U+1F600 lies past 0xFFFF and takes two units, so the wanted 128512 needs the surrogate pair to
  // be joined.
  const std::u16string text = u"BEGIN:VCARD\r\nFN:Ji\u0159\u00ed \U0001F600\r\nTEL:1\r\nEND:VCARD\r\n";
  // check() runs these with short reads but without lines around them, since can_pad() refuses a
  // first byte of FF or FE and a NUL among the first two. A surrogate without its partner, or a
  // lone last byte, becomes U+FFFD, 65533. The literal is split after \xD800 so that the 2 is not
  // taken as a fifth hex digit.
  const Case cases[] = {
      {utf16(text, false), "Ji\xF8\xED &#128512;=1\n", "little-endian"},
      {utf16(text, true), "Ji\xF8\xED &#128512;=1\n", "big-endian"},
      {utf16(text, false, false), "Ji\xF8\xED &#128512;=1\n", "little-endian without a mark"},
      {utf16(text, true, false), "Ji\xF8\xED &#128512;=1\n", "big-endian without a mark"},
      {utf16(u"\r\nTEL:1\r\n", false, false), "=1\n", "without a mark, from a blank first line"},
      {utf16(u"begin:vcard\r\nfn:Eva\r\ntel:1\r\nend:vcard\r\n", false, false), "Eva=1\n",
       "little-endian without a mark, in small letters"},
      {utf16(u"begin:vcard\r\nfn:Eva\r\ntel:1\r\nend:vcard\r\n", true, false), "Eva=1\n",
       "big-endian without a mark, in small letters"},
      {utf16(u"TEL:1\xD800"
             u"2\xDC00",
             false),
       "=1&#65533;2&#65533;\n", "lone surrogates"},
      {utf16(u"TEL:12", false) + "3", "=12&#65533;\n", "a lone last byte"},
  };
  check(cases);
}

// Enough cards for the UTF-8 made of them to fill the reader's window
// several times over.
TEST(ImportContacts, Utf16OfManyWindows) {
  std::u16string text;
  std::string want;
  // size() counts units of two bytes, so the input is at least six times kReadBlock bytes long.
  for (int i = 0; text.size() < 3 * kReadBlock; ++i) {
    const std::string number = std::to_string(i);
    text += u"BEGIN:VCARD\r\nFN:Ji\u0159\u00ed\r\nTEL:" + std::u16string(number.begin(), number.end()) +
            u"\r\nEND:VCARD\r\n";
    want += "Ji\xF8\xED=" + number + "\n";
  }
  EXPECT_EQ(imported(utf16(text, false)), want);
}

TEST(ImportContacts, ReadsEndingAnywhereChangeNothing) {
  // Card-like lines mixed with folds, soft breaks, CRs, NULs and long runs,
  // so that line ends and heads fall on every kind of read boundary.
  const std::string lines[] = {"BEGIN:VCARD",
                               "VERSION:2.1",
                               "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Nov=C3=A1k;=4A=61=",
                               "=6E;;;",
                               "FN:Jan Nov\xC3\xA1k",
                               " continued",
                               "TEL;TYPE=CELL:+420 777 123 456",
                               "item1.TEL:555",
                               "AGENT:",
                               "NOTE;QUOTED-PRINTABLE:TEL=",
                               "ADR;TYPE=HOME:;;Hlavn\xC3\xAD 1;Praha",
                               "END:VCARD",
                               "PHOTO:" + std::string(3000, 'p'),
                               std::string(kLineRoom + 5, 'q'),
                               "FN:" + std::string(kLineRoom, 'f'),
                               "TEL;X=\"a:b\":" + std::string(248, '1')};
  // The s suffix keeps the NUL as a string of one byte; made from a plain "\0", the string would
  // be empty.
  const std::string parts[] = {"BEGIN:VCARD", "FN:", "TEL:", "=",    " ", "\t",
                               "\r",          "\n",  "\0"s,  "\xC3", ";", ":"};
  // CR LF stands twice and so is picked twice as often as each other end. The empty end joins a
  // line to whatever comes next.
  const std::string ends[] = {"\r\n", "\r\n", "\n", "\r", "\r\r\n", ""};
  std::mt19937 random(7);
  auto pick = [&random](const auto& choices) {
    return choices[random() % (sizeof choices / sizeof choices[0])];
  };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string vcard;
    // The input is at least one and a half read blocks long, so one block cannot hold it and the
    // reader has to go on to another.
    while (vcard.size() < kReadBlock + kReadBlock / 2) {
      if (random() % 4 != 0) {
        vcard += pick(lines);
      } else {
        for (int i = random() % 6; i >= 0; --i) {
          vcard += pick(parts);
        }
      }
      vcard += pick(ends);
    }
    // The list read without a step is the standard here. The test therefore shows that read
    // boundaries change nothing, not that the list itself is right, which is left to the cases
    // with written-out lists.
    const std::string whole = imported(vcard);
    for (std::size_t step : {1, 5, 64, 4093}) {
      SCOPED_TRACE(step);
      ASSERT_EQ(imported(vcard, step), whole);
    }
  }
}

}  // namespace
}  // namespace dialsheet
