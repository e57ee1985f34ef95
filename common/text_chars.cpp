#include "text_chars.h"

#include <algorithm>
#include <cstring>

#include "cp1250.h"

namespace dialsheet {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = sizeof kByteOrderMark - 1;

// The byte order that a UTF-16 mark at the start of the reader's bytes
// gives, if there is one.
WideOrder wide_order(const TextReader& reader) {
  if (reader.end - reader.start < 2) {
    return WideOrder::kNone;
  }
  const auto first = static_cast<unsigned char>(reader.buffer[reader.start]);
  const auto second = static_cast<unsigned char>(reader.buffer[reader.start + 1]);
  if (first == 0xFF && second == 0xFE) {
    return WideOrder::kLittleEndian;
  }
  if (first == 0xFE && second == 0xFF) {
    return WideOrder::kBigEndian;
  }
  return WideOrder::kNone;
}

struct Verdict {
  bool valid = true;       // well-formed UTF-8 so far
  bool non_ascii = false;  // and holding a character beyond ASCII
};

// Checks the reader's unread bytes; stops before a character that may go on
// in the bytes not read yet. Returns the bytes checked.
std::size_t check_utf8(const TextReader& reader, Verdict& verdict) {
  const char* const begin = reader.buffer + reader.start;
  const std::size_t left = reader.end - reader.start;
  std::size_t at = 0;
  while (at < left) {
    if (static_cast<unsigned char>(begin[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t code_point = 0;
    const std::size_t length = decode_utf8(begin + at, left - at, code_point);
    if (length == 0) {
      verdict.valid = verdict.valid && !reader.source_done && left - at < kMaxUtf8Size;
      return at;
    }
    verdict.non_ascii = true;
    at += length;
  }
  return at;
}

// Bytes that stand for themselves: all but the LF and CR of a line end and
// the "&" that may start a reference, and in UTF-8 the bytes of characters
// beyond ASCII.
struct PlainBytes {
  bool cp1250[256];
  bool utf8[256];
};

constexpr PlainBytes make_plain_bytes() {
  PlainBytes plain{};
  for (int byte = 0; byte < 256; ++byte) {
    plain.cp1250[byte] = byte != '\n' && byte != '\r' && byte != '&';
    plain.utf8[byte] = plain.cp1250[byte] && byte < 0x80;
  }
  return plain;
}

constexpr PlainBytes kPlain = make_plain_bytes();

// The bytes at in, up to most of them, before the first that is not plain.
std::size_t plain_run(const char* in, std::size_t most, const bool* plain) {
  std::size_t run = 0;
  while (run < most && plain[static_cast<unsigned char>(in[run])]) {
    ++run;
  }
  return run;
}

}  // namespace

void choose_encoding(TextReader& reader) {
  // Enough for either mark, however few bytes each read gives.
  do {
    refill_reader(reader);
  } while (reader.end - reader.start < kByteOrderMarkSize && !reader.source_done);
  // A file saved as UTF-16 is read again from its start as UTF-8, its mark
  // turned into UTF-8's own. One that cannot be read again (a pipe) is
  // taken as it stands.
  const WideOrder wide = wide_order(reader);
  if (wide != WideOrder::kNone && can_rewind(reader)) {
    reader.wide = wide;
    rewind_reader(reader);
    refill_reader(reader);
  }
  const bool marked = reader.end - reader.start >= kByteOrderMarkSize &&
                      std::memcmp(reader.buffer + reader.start, kByteOrderMark, kByteOrderMarkSize) == 0;
  if (marked) {
    reader.start += kByteOrderMarkSize;
    reader.utf8 = true;
    return;
  }
  const std::size_t first = reader.start;
  bool read_ahead = false;  // the buffer no longer holds the first block
  Verdict verdict;
  for (;;) {
    reader.start += check_utf8(reader, verdict);
    if (!verdict.valid || reader.source_done) {
      break;
    }
    // A file that cannot be read again, such as a pipe, is judged on the
    // block in the buffer.
    if (!read_ahead && !can_rewind(reader)) {
      break;
    }
    read_ahead = true;
    refill_reader(reader);
  }
  // At the very end, what is left unchecked is a character cut short.
  if (reader.source_done) {
    verdict.valid = verdict.valid && reader.start == reader.end;
  }
  reader.utf8 = verdict.valid && verdict.non_ascii;
  if (read_ahead) {
    rewind_reader(reader);
  } else {
    reader.start = first;
  }
}

bool read_chars(TextReader& reader, char* out, std::size_t max_chars, std::size_t& size) {
  // Room for the longest piece: every character a reference, and a CR
  // before the line end.
  const std::size_t look_ahead = max_chars * kMaxReferenceSize + 1;
  while (reader.end - reader.start < look_ahead && !reader.source_done) {
    refill_reader(reader);
  }
  const char* in = reader.buffer + reader.start;
  const char* const stop = reader.buffer + reader.end;
  if (in == stop) {
    return false;
  }
  const bool* const plain = reader.utf8 ? kPlain.utf8 : kPlain.cp1250;
  char* o = out;
  for (std::size_t chars = 0; chars < max_chars && in < stop; ++chars) {
    // A run of plain bytes, most of any text, goes in one copy.
    const std::size_t most = std::min(max_chars - chars, static_cast<std::size_t>(stop - in));
    const std::size_t run = plain_run(in, most, plain);
    std::memcpy(o, in, run);
    o += run;
    in += run;
    chars += run;
    if (chars == max_chars || in == stop) {
      break;
    }
    const auto left = static_cast<std::size_t>(stop - in);
    if (*in == '\n' || (*in == '\r' && left > 1 && in[1] == '\n')) {
      *o++ = '\n';
      in += *in == '\r' ? 2 : 1;
      break;
    }
    char32_t code_point = 0;
    std::size_t length = *in == '&' ? reference_size(in, left, code_point) : 0;
    if (length != 0) {
      std::memcpy(o, in, length);
      o += length;
      in += length;
      continue;
    }
    if (reader.utf8 && static_cast<unsigned char>(*in) >= 0x80) {
      length = decode_utf8(in, left, code_point);
    }
    if (length != 0) {
      o += put_cp1250(o, code_point);
      in += length;
    } else {
      *o++ = *in++;
    }
  }
  *o = '\0';
  size = static_cast<std::size_t>(o - out);
  reader.start = static_cast<std::size_t>(in - reader.buffer);
  return true;
}

}  // namespace dialsheet
