#include "markers.h"

#include <cstdint>
#include <cstring>

// DIALSHEET_PORTABLE_SCAN builds the plain byte loop that processors
// without SSE2 use, so that tests can run it here too.
#if defined(__SSE2__) && !defined(DIALSHEET_PORTABLE_SCAN)
#define DIALSHEET_SSE2 1
#include <emmintrin.h>
#endif

namespace dialsheet {

namespace {

constexpr char kCardStart[] = "BEGIN:VCARD";
constexpr int kCardStartLength = sizeof kCardStart - 1;
constexpr int kCardStartColon = 5;

// Every marker holds a pair "N:" after 'F' or 'I' ("FN:", "BEGIN:VCARD") or
// "L;" after 'E' ("TEL;"), which are rare in a vCard, so whole buffers are
// searched for those first. Checking a pair looks at most this far around it.
constexpr std::size_t kLookAhead = kCardStartLength - kCardStartColon + 1;
constexpr std::size_t kLookBehind = kCardStartColon - 1;

// A line that grows this long without its end is left to the piece reader,
// so that its start never has to leave the buffer.
constexpr std::size_t kLongLine = kReadBlock / 2;

// Notes the marker, if any, whose "N:" or "L;" pair starts at pair. Offsets
// are counted from line, the start of the line; bytes before it are not
// looked at, bytes up to end are.
void check_pair(const char* buffer, std::size_t line, std::size_t pair, std::size_t end, Markers& found) {
  const std::size_t offset = pair - line;
  if (buffer[pair + 1] == ';') {
    found.phone = found.phone || (offset >= 2 && buffer[pair - 2] == 'T' && buffer[pair - 1] == 'E');
    return;
  }
  if (offset >= 1 && buffer[pair - 1] == 'F' && found.name == -1) {
    found.name = static_cast<int>(offset - 1);
  }
  if (!found.card && offset >= kLookBehind && pair + kLookAhead <= end &&
      std::memcmp(buffer + pair - kLookBehind, kCardStart, kCardStartLength) == 0) {
    found.card = true;
  }
}

// Whether a marker's pair starts at p: "N:" after 'F' or 'I' ("FN:",
// "BEGIN:"), or "L;" after 'E' ("TEL;"). The byte before p is read only
// when p is past first.
bool pair_at(const char* first, const char* p) {
  const bool after = p > first;
  if (p[0] == 'N' && p[1] == ':') {
    return after && (p[-1] == 'F' || p[-1] == 'I');
  }
  return p[0] == 'L' && p[1] == ';' && after && p[-1] == 'E';
}

struct Events {
  std::uint64_t pairs;  // bit i: a marker's pair may start at position i of the block
  std::uint64_t ends;   // bit i: a line ends there
  std::uint64_t nuls;   // bit i: a NUL byte is there
};

constexpr std::size_t kBlock = 64;

// The events of the positions [at, at + kBlock); reads one byte before (at
// is past 0) and one after.
Events block_events(const char* buffer, std::size_t at) {
  Events events{0, 0, 0};
#ifdef DIALSHEET_SSE2
  for (std::size_t part = 0; part < kBlock; part += 16) {
    const char* p = buffer + at + part;
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i name_or_card = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('N')), _mm_cmpeq_epi8(next, _mm_set1_epi8(':'))),
        _mm_or_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8('F')), _mm_cmpeq_epi8(before, _mm_set1_epi8('I'))));
    const __m128i phone = _mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('L')), _mm_cmpeq_epi8(next, _mm_set1_epi8(';'))),
        _mm_cmpeq_epi8(before, _mm_set1_epi8('E')));
    const auto pairs = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(name_or_card, phone)));
    const auto ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, _mm_set1_epi8('\n'))));
    const auto nuls = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, _mm_setzero_si128())));
    events.pairs |= static_cast<std::uint64_t>(pairs) << part;
    events.ends |= static_cast<std::uint64_t>(ends) << part;
    events.nuls |= static_cast<std::uint64_t>(nuls) << part;
  }
#else
  for (std::size_t i = 0; i < kBlock; ++i) {
    events.pairs |= static_cast<std::uint64_t>(pair_at(buffer, buffer + at + i)) << i;
    events.ends |= static_cast<std::uint64_t>(buffer[at + i] == '\n') << i;
    events.nuls |= static_cast<std::uint64_t>(buffer[at + i] == '\0') << i;
  }
#endif
  return events;
}

int lowest(std::uint64_t bits) { return __builtin_ctzll(bits); }

// The bits below bit, and the bits above it.
std::uint64_t below(int bit) { return (std::uint64_t{1} << bit) - 1; }
std::uint64_t above(int bit) { return bit == 63 ? 0 : ~std::uint64_t{0} << (bit + 1); }

// The marked line [line, stop) is complete (stop is one past its LF, or the
// end of the input), its markers in the batch's next slot: takes it into
// the batch if it is one piece.
bool take_line(char* buffer, std::size_t line, std::size_t stop, bool has_nul, MarkedLines& lines) {
  char* const text = buffer + line;
  std::size_t size = stop - line;
  const bool crlf = size >= 2 && text[size - 1] == '\n' && text[size - 2] == '\r';
  if (has_nul || size - (crlf ? 1 : 0) > kMaxPiece) {
    return false;
  }
  if (crlf) {
    text[size - 2] = '\n';
    --size;
  }
  lines.found[lines.count].size = static_cast<int>(size);
  lines.pieces[lines.count] = Piece{text, size};
  ++lines.count;
  return true;
}

}  // namespace

Markers find_markers(const char* text, int size) {
  Markers found;
  int i = 0;
  for (; i < size && text[i] != '\0'; ++i) {
    if (i + 1 < size && pair_at(text, text + i)) {
      check_pair(text, 0, static_cast<std::size_t>(i), static_cast<std::size_t>(size), found);
    }
  }
  found.size = i;
  // A pair cut off by a NUL is no pair, and nothing after the NUL counts.
  return found;
}

void next_marked_lines(TextReader& reader, MarkedLines& lines) {
  lines.count = 0;
  lines.pieces_next = false;
  lines.end = false;
  lines.found[0] = Markers{};
  bool marked = false;
  std::size_t line = reader.start;
  std::size_t at = reader.start;
  std::size_t nul_after = 0;  // one past the last NUL passed, or 0
  for (;;) {
    // Until the input ends, a pair is looked at only with all the bytes
    // around it that its check needs.
    std::size_t limit = reader.end;
    if (!reader.source_done) {
      limit = reader.end > kLookAhead ? reader.end - kLookAhead : 0;
    } else if (limit > 0) {
      limit -= 1;  // the last byte starts no pair, and a line end there ends the input anyway
    }
    while (at < limit) {
      Events events{0, 0, 0};
      std::size_t span = 1;
      if (at > 0 && at + kBlock <= limit) {
        events = block_events(reader.buffer, at);
        span = kBlock;
      } else {
        events.pairs = pair_at(reader.buffer, reader.buffer + at) ? 1 : 0;
        events.ends = reader.buffer[at] == '\n' ? 1 : 0;
        events.nuls = reader.buffer[at] == '\0' ? 1 : 0;
      }
      std::uint64_t pairs = events.pairs;
      std::uint64_t ends = events.ends;
      for (;;) {
        Markers& found = lines.found[lines.count];
        if (!marked) {
          // Only the last line end before the next pair matters.
          const std::uint64_t before = pairs == 0 ? ends : ends & below(lowest(pairs));
          if (before != 0) {
            line = at + kBlock - static_cast<std::size_t>(__builtin_clzll(before));
          }
          if (pairs == 0) {
            break;
          }
          const int bit = lowest(pairs);
          pairs &= pairs - 1;
          ends &= above(bit);
          check_pair(reader.buffer, line, at + static_cast<std::size_t>(bit), reader.end, found);
          marked = found.card || found.name != -1 || found.phone;
          continue;
        }
        // In a marked line: its further pairs, then its end.
        const std::uint64_t inside = ends == 0 ? pairs : pairs & below(lowest(ends));
        for (std::uint64_t left = inside; left != 0; left &= left - 1) {
          check_pair(reader.buffer, line, at + static_cast<std::size_t>(lowest(left)), reader.end, found);
        }
        if (ends == 0) {
          break;
        }
        const int bit = lowest(ends);
        const std::size_t stop = at + static_cast<std::size_t>(bit) + 1;
        const std::uint64_t line_bits = line > at ? ~below(static_cast<int>(line - at)) : ~std::uint64_t{0};
        const bool has_nul = nul_after > line || (events.nuls & below(bit) & line_bits) != 0;
        if (!take_line(reader.buffer, line, stop, has_nul, lines)) {
          reader.start = line;
          lines.pieces_next = true;
          return;
        }
        marked = false;
        line = stop;
        if (lines.count == kMarkedBatch) {
          reader.start = stop;
          return;
        }
        lines.found[lines.count] = Markers{};
        pairs &= above(bit);
        ends &= ends - 1;
      }
      if (events.nuls != 0) {
        nul_after = at + kBlock - static_cast<std::size_t>(__builtin_clzll(events.nuls));
      }
      at += span;
    }
    if (reader.source_done) {
      reader.start = reader.end;
      // The last byte was not looked at: it can still be a NUL.
      const bool has_nul = nul_after > line || (line < reader.end && reader.buffer[reader.end - 1] == '\0');
      if (marked && !take_line(reader.buffer, line, reader.end, has_nul, lines)) {
        reader.start = line;
        lines.pieces_next = true;
        return;
      }
      lines.end = true;
      return;
    }
    reader.start = line;
    // The pieces found so far point into the buffer, which is about to move.
    if (lines.count > 0 || reader.end - line >= kLongLine) {
      lines.pieces_next = lines.count == 0;
      return;
    }
    const std::size_t looked = at - line;
    nul_after = nul_after > line ? nul_after - line : 0;
    refill_reader(reader);
    line = reader.start;
    at = line + looked;
  }
}

}  // namespace dialsheet
