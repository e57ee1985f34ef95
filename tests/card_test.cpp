/*
 * Feeds lists of vCard properties through the card layer and compares the written list and its two
 * counters with the expected text. entries_of plays the caller's part: it opens the writer on a
 * string, starts the cards, hands over the properties in order, ends the cards and closes the
 * writer, in that order. Three tests are tables of such lists; the last makes the same calls by
 * hand to overfill a card. The tests share one card state and one writer, so a run must start both
 * again and finish before the next begins.
 */
#include "card.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "string_sink.h"

namespace dialsheet {
namespace {

// Far too large for the stack, as in the program.
Cards cards;
// Shared by the runs: open_writer points it at a new string each time, and a run's sink holds its
// address, so two runs cannot overlap.
TextWriter list;

// A property as the card layer gets it: its head, and its value as the
// line writes it.
struct Property {
  // Picks the take_ function in entries_of; a kind without a case of its own there goes to
  // take_name.
  PropertyKind kind;
  // Measured with strlen, so a value in these tables cannot hold a NUL.
  const char* value;
  // False unless a row gives a third field, as the FN rows with "=20" and "=4A=61n" do.
  bool quoted_printable = false;
};

// The list the properties make, in order, with the counts after it.
std::string entries_of(std::initializer_list<Property> properties) {
  // The writer fills this string, so it has to outlive the writer's use of it: it is read only
  // after close_writer.
  std::string written;
  open_writer(list, written);
  // A new sink for each list, so its counters cover this list alone.
  EntrySink sink;
  sink.list = &list;
  start_cards(cards);
  for (const Property& p : properties) {
    PropertyHead head = head_as_written(p.kind, 1);
    // The value is handed over still encoded; decoding is the card layer's work. "=4A=61n" with
    // this set comes out as "Jan".
    head.encoding = p.quoted_printable ? Encoding::kQuotedPrintable : Encoding::kAsWritten;
    const std::size_t size = std::strlen(p.value);
    switch (p.kind) {
      case PropertyKind::kBegin:
        take_begin(cards, sink, head, p.value, size);
        break;
      case PropertyKind::kEnd:
        take_end(cards, sink, head, p.value, size);
        break;
      case PropertyKind::kTelephone:
        take_telephone(cards, sink, head, p.value, size);
        break;
      case PropertyKind::kAgent:
        take_agent(cards, sink, head, p.value, size);
        break;
      case PropertyKind::kOther:
        // Takes neither head nor value, yet must be called: the property cancels a waiting AGENT.
        // In the row with AGENT, OTHER, BEGIN the BEGIN ends the outer card instead of opening the
        // agent's card inside it.
        pass_property(cards);
        break;
      default:
        // FN, N, ORG and NICKNAME all land here; the kind in the head tells take_name which one it
        // has.
        take_name(cards, sink, head, p.value, size);
        break;
    }
  }
  // Numbers are held until their card ends, as a later property may still name them. A card whose
  // END never comes is written by this call, so it must precede close_writer: TEL 9, BEGIN, FN A,
  // TEL 1 gives "=9" and then "A=1".
  end_cards(cards, sink);
  close_writer(list);
  // Puts the counters in the compared text: "(2, 1)" means two entries, one of them with an empty
  // name.
  return written + "(" + std::to_string(sink.entries) + ", " + std::to_string(sink.empty_names) + ")";
}

constexpr PropertyKind kBegin = PropertyKind::kBegin;
constexpr PropertyKind kEnd = PropertyKind::kEnd;
constexpr PropertyKind kTel = PropertyKind::kTelephone;
constexpr PropertyKind kFn = PropertyKind::kFormattedName;
constexpr PropertyKind kN = PropertyKind::kName;
constexpr PropertyKind kOrg = PropertyKind::kOrganization;
constexpr PropertyKind kAgent = PropertyKind::kAgent;
constexpr PropertyKind kOther = PropertyKind::kOther;

// Covers which name a number gets and which card it belongs to. FN wins over N and N over ORG,
// whatever their order in the card, and a name that is blank once decoded and unescaped is passed
// over. Numbers outside a card get an empty name.
TEST(Cards, NamesNumbersAndTheirCards) {
  struct Case {
    // Filled while the table is built, so all the lists have run before the first comparison. The
    // note is traced for the comparison only, not for a crash inside entries_of.
    std::string got;
    std::string want;
    const char* note;
  };
  // The second counter counts entries, not cards: "=2" and "=1" give (2, 2). In the agent row the
  // inner card is written at its own END, so "B=2" comes before "A=1" although A was named first;
  // the outer card then goes on under its name. Without AGENT the inner BEGIN closes A's card, and
  // TEL 1 after B's END is outside any card.
  const Case cases[] = {
      {entries_of(
           {{kBegin, "VCARD"}, {kFn, "Eva"}, {kTel, "123"}, {kTel, "+420 777 123 456"}, {kEnd, "VCARD"}}),
       "Eva=123\nEva=+420 777 123 456\n(2, 0)", "a card's numbers under its name"},
      {entries_of({{kBegin, "VCARD"}, {kTel, "12345678"}, {kFn, "Eva"}, {kEnd, "VCARD"}}),
       "Eva=12345678\n(1, 0)", "a number before the name gets it"},
      {entries_of({{kBegin, "VCARD"},
                   {kOrg, "Firm;Dept"},
                   {kN, "Nov\\u00e1k;Jan;;Ing.;"},
                   {kTel, "1"},
                   {kEnd, "VCARD"}}),
       "Ing. Jan Nov\\u00e1k=1\n(1, 0)", "N before ORG, shown as a phone shows it"},
      {entries_of({{kBegin, "VCARD"}, {kFn, "Eva"}, {kN, "Novak;Jan"}, {kTel, "1"}, {kEnd, "VCARD"}}),
       "Eva=1\n(1, 0)", "FN before N, whichever comes first"},
      {entries_of({{kBegin, "VCARD"}, {kFn, " \\n "}, {kN, "Novak;Jan"}, {kTel, "1"}, {kEnd, "VCARD"}}),
       "Jan Novak=1\n(1, 0)", "an FN without text gives no name"},
      {entries_of({{kBegin, "VCARD"}, {kFn, "=20", true}, {kOrg, "Firm"}, {kTel, "1"}, {kEnd, "VCARD"}}),
       "Firm=1\n(1, 0)", "an encoded space is no text"},
      {entries_of({{kBegin, "VCARD"}, {kFn, "=4A=61n", true}, {kTel, "1"}, {kEnd, "VCARD"}}), "Jan=1\n(1, 0)",
       "an encoded name"},
      {entries_of({{kBegin, "VCARD"},
                   {kTel, "1"},
                   {kEnd, "VCARD"},
                   {kBegin, "VCARD"},
                   {kTel, "2"},
                   {kFn, "B"},
                   {kEnd, "VCARD"}}),
       "=1\nB=2\n(2, 1)", "a card without a name, never the next one's"},
      {entries_of({{kTel, "9"}, {kBegin, "VCARD"}, {kFn, "A"}, {kTel, "1"}}), "=9\nA=1\n(2, 1)",
       "numbers outside cards, and a card without its end"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "A"},
                   {kBegin, "VCARD"},
                   {kFn, "B"},
                   {kTel, "2"},
                   {kEnd, "VCARD"},
                   {kTel, "1"},
                   {kEnd, "VCARD"}}),
       "B=2\n=1\n(2, 1)", "a BEGIN inside a card ends it, and what follows is outside"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "A"},
                   {kAgent, ""},
                   {kBegin, "VCARD"},
                   {kFn, "B"},
                   {kTel, "2"},
                   {kEnd, "VCARD"},
                   {kTel, "1"},
                   {kEnd, "VCARD"}}),
       "B=2\nA=1\n(2, 0)", "an agent's card inside its card"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "A"},
                   {kAgent, ""},
                   {kOther, ""},
                   {kBegin, "VCARD"},
                   {kTel, "2"},
                   {kEnd, "VCARD"},
                   {kTel, "1"},
                   {kEnd, "VCARD"}}),
       "=2\n=1\n(2, 2)", "a property between AGENT and BEGIN makes the BEGIN end the card"},
      {entries_of({{kBegin, "vcard"}, {kFn, "A"}, {kTel, "1"}, {kEnd, "VCARD"}}), "A=1\n(1, 0)",
       "BEGIN in any case"},
      {entries_of({{kBegin, "VCALENDAR"}, {kTel, "1"}, {kEnd, "VCALENDAR"}}), "=1\n(1, 1)",
       "another BEGIN opens no card"},
      {entries_of({{kBegin, "VCARD"}, {kFn, "A=B"}, {kTel, "tel:+1 = 2"}, {kEnd, "VCARD"}}),
       "A&#61;B=+1 = 2\n(1, 0)", "a name's = is a reference, a number's stays"},
      {entries_of({{kBegin, "VCARD"}, {kFn, "A"}, {kTel, " \\, "}, {kEnd, "VCARD"}}), "A=,\n(1, 0)",
       "a number is unescaped and trimmed"},
      {entries_of({{kBegin, "VCARD"}, {kFn, "A"}, {kTel, "  "}, {kEnd, "VCARD"}}), "(0, 0)",
       "a number without text is none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Does not stop at a failure, so one run reports every wrong row.
    EXPECT_EQ(c.got, c.want);
  }
}

constexpr PropertyKind kNickname = PropertyKind::kNickname;

// Within one card a number is dropped when it equals one already held once the separators are left
// out; the spelling that came first is written. Cards do not share this memory, not even an
// agent's card and the one around it, and numbers outside cards are not compared at all.
TEST(Cards, EachNumberOnce) {
  struct Case {
    std::string got;
    std::string want;
    const char* note;
  };
  // In the first row six of the eight numbers are +420777123456 under their separators, so three
  // entries remain. "777 123 456" stays, since a missing country code makes it another number. In
  // the last row "ext" and "EXT" are the same and phone-context plays no part, so six numbers give
  // four entries: the plain one, ext. 1, ext. 2 and the one without an extension.
  const Case cases[] = {
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "Eva"},
                   {kTel, "+420 777 123 456"},
                   {kTel, "+420-777-123-456"},
                   {kTel, "+420777123456"},
                   {kTel, "(+420) 777.123/456"},
                   {kTel, "+420\t777 123 456"},
                   {kTel, "777 123 456"},
                   {kTel, "+420 777 123 457"},
                   {kTel, "+420 777 123 456"},
                   {kEnd, "VCARD"}}),
       "Eva=+420 777 123 456\nEva=777 123 456\nEva=+420 777 123 457\n(3, 0)",
       "one number spelled with spaces, tabs, dashes, dots, slashes and brackets is one entry, the first"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "A"},
                   {kTel, "123"},
                   {kEnd, "VCARD"},
                   {kBegin, "VCARD"},
                   {kFn, "B"},
                   {kTel, "1-2-3"},
                   {kEnd, "VCARD"}}),
       "A=123\nB=1-2-3\n(2, 0)", "the same number on two cards stays on both"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "Boss"},
                   {kTel, "12345678"},
                   {kAgent, ""},
                   {kBegin, "VCARD"},
                   {kFn, "Assistant"},
                   {kTel, "12345678"},
                   {kTel, "1234 5678"},
                   {kEnd, "VCARD"},
                   {kTel, "1234-5678"},
                   {kEnd, "VCARD"}}),
       "Assistant=12345678\nBoss=12345678\n(2, 0)", "an agent's card holds its numbers apart"},
      {entries_of({{kTel, "9"}, {kTel, "9"}}), "=9\n=9\n(2, 2)", "numbers outside any card are all written"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "Eva"},
                   {kTel, "\xE2\x80\xAD+420 777 123 456\xE2\x80\xAC"},
                   {kTel, "+420 777 123 456"},
                   {kTel, "tel:+1-555-0100;ext=1"},
                   {kTel, "tel:+1 555 0100;EXT=1;phone-context=x"},
                   {kTel, "tel:+1-555-0100;ext=2"},
                   {kTel, "tel:+1-555-0100"},
                   {kEnd, "VCARD"}}),
       "Eva=+420 777 123 456\nEva=+1-555-0100 ext. 1\nEva=+1-555-0100 ext. 2\nEva=+1-555-0100\n(4, 0)",
       "numbers compare as written: invisible characters dropped, the extension a part of it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(c.got, c.want);
  }
}

// NICKNAME ranks after FN, N and ORG. An AGENT whose value is just BEGIN:VCARD opens the agent's
// card by itself, with no BEGIN property after it, and its END returns to the card around it.
TEST(Cards, NicknameLastAndInlineAgents) {
  struct Case {
    std::string got;
    std::string want;
    const char* note;
  };
  // The list " , ,Jimmy\, Jr. ,Jim" splits at the bare commas into two blank items, "Jimmy\, Jr. "
  // and "Jim"; the first with text is then unescaped and trimmed. An agent's card without a name
  // does not borrow the outer one: TEL 2 gives "=2", not "Boss=2". Agents nest one deep: in the
  // last row C replaces A's card, and C's END leads back to Boss.
  const Case cases[] = {
      {entries_of({{kBegin, "VCARD"}, {kNickname, "Jim"}, {kTel, "1"}, {kEnd, "VCARD"}}), "Jim=1\n(1, 0)",
       "a card with only a NICKNAME goes by it"},
      {entries_of({{kBegin, "VCARD"}, {kNickname, "Jim"}, {kOrg, "Firm"}, {kTel, "1"}, {kEnd, "VCARD"}}),
       "Firm=1\n(1, 0)", "ORG before NICKNAME"},
      {entries_of({{kBegin, "VCARD"}, {kN, "Novak;Jan"}, {kNickname, "Jim"}, {kTel, "1"}, {kEnd, "VCARD"}}),
       "Jan Novak=1\n(1, 0)", "N before NICKNAME, whichever comes first"},
      {entries_of({{kBegin, "VCARD"}, {kFn, " "}, {kNickname, "Jim"}, {kTel, "1"}, {kEnd, "VCARD"}}),
       "Jim=1\n(1, 0)", "an FN without text gives way to NICKNAME"},
      {entries_of({{kBegin, "VCARD"}, {kNickname, " , ,Jimmy\\, Jr. ,Jim"}, {kTel, "1"}, {kEnd, "VCARD"}}),
       "Jimmy, Jr.=1\n(1, 0)", "the first item with text; \\, is a comma inside an item"},
      {entries_of(
           {{kBegin, "VCARD"}, {kNickname, " , "}, {kNickname, "Bob,Rob"}, {kTel, "1"}, {kEnd, "VCARD"}}),
       "Bob=1\n(1, 0)", "the first NICKNAME that has an item with text"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "Boss"},
                   {kTel, "1"},
                   {kAgent, "BEGIN:VCARD"},
                   {kFn, "Assistant"},
                   {kTel, "2"},
                   {kEnd, "VCARD"},
                   {kTel, "3"},
                   {kEnd, "VCARD"}}),
       "Assistant=2\nBoss=1\nBoss=3\n(3, 0)", "an agent's card starting on the AGENT line"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "Boss"},
                   {kAgent, " begin:vcard\t"},
                   {kTel, "2"},
                   {kEnd, "VCARD"},
                   {kTel, "3"},
                   {kEnd, "VCARD"}}),
       "=2\nBoss=3\n(2, 1)", "in any case, spaces at its ends ignored"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "Boss"},
                   {kAgent, "BEGIN:VCARD\\nFN:A\\nTEL:2\\nEND:VCARD"},
                   {kTel, "3"},
                   {kEnd, "VCARD"}}),
       "Boss=3\n(1, 0)", "a whole card in the value stays a value"},
      {entries_of({{kBegin, "VCARD"},
                   {kFn, "Boss"},
                   {kAgent, "BEGIN:VCARD"},
                   {kFn, "A"},
                   {kTel, "2"},
                   {kAgent, "BEGIN:VCARD"},
                   {kFn, "C"},
                   {kTel, "3"},
                   {kEnd, "VCARD"},
                   {kTel, "4"},
                   {kEnd, "VCARD"}}),
       "A=2\nC=3\nBoss=4\n(3, 0)", "an inline agent inside an agent's card ends that card"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(c.got, c.want);
  }
}

// A card with more numbers than it holds writes those it holds under the
// name known by then, and goes on with the rest.
TEST(Cards, MoreNumbersThanACardHolds) {
  std::string written;
  open_writer(list, written);
  EntrySink sink;
  sink.list = &list;
  start_cards(cards);
  // Numbers of the longest size, each its own, ending in its index.
  const auto number = [](std::size_t i) {
    // Six digits for every index used, so all numbers have the same length and differ only at the
    // end.
    const std::string last = std::to_string(100000 + i);
    // Pads with digits alone: nothing here is a separator or a blank, so the number is written and
    // compared just as it stands.
    return std::string(kMaxNameChars - last.size(), '7') + last;
  };
  // A held number takes its characters and one byte more out of kHeldNumbers. Computed from the
  // constants, so the test follows a change of either.
  const std::size_t fit = kHeldNumbers / (number(0).size() + 1);
  take_begin(cards, sink, head_as_written(kBegin, 1), "VCARD", 5);
  // The only name known when the card fills up, so the first batch goes out under it.
  take_name(cards, sink, head_as_written(kN, 1), "Jan", 3);
  // Among many numbers, one held already is not held again. After the
  // first fit, the first again: it is held once more, as those written are
  // no longer held; and then again, the second time not.
  for (std::size_t i = 0; i <= fit + 2; ++i) {
    // Indexes 0 to fit - 1 fill the card. Number fit no longer has room, which sends the held ones
    // out as Jan's and leaves it held alone. Index fit + 1 sends number 0, which is held again,
    // and fit + 2 sends it once more and is dropped.
    const std::string tel = number(i <= fit ? i : 0);
    take_telephone(cards, sink, head_as_written(kTel, 1), tel.data(), tel.size());
    // Repeats number 3 after number 100 and number 103 after number 200. Both are still held then,
    // which needs fit to be above 200; otherwise the second repeat would not meet a held number.
    if (i == 100 || i == 200) {
      const std::string again = number(i - 97);
      take_telephone(cards, sink, head_as_written(kTel, 1), again.data(), again.size());
    }
  }
  // Comes after the first batch was written, so it renames only the two numbers still held; FN
  // outranks the N given earlier.
  take_name(cards, sink, head_as_written(kFn, 1), "Eva", 3);
  take_end(cards, sink, head_as_written(kEnd, 1), "VCARD", 5);
  end_cards(cards, sink);
  close_writer(list);
  // The fit numbers written early and the two written at END; the three repeats add nothing.
  EXPECT_EQ(sink.entries, static_cast<long>(fit + 2));
  std::string want;
  for (std::size_t i = 0; i < fit; ++i) {
    want += "Jan=" + number(i) + "\n";
  }
  // Number 0 appears a second time, as the card remembers only what it still holds.
  want += "Eva=" + number(fit) + "\nEva=" + number(0) + "\n";
  EXPECT_EQ(written, want);
}

}  // namespace
}  // namespace dialsheet
