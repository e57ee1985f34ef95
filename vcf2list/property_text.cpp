#include "property_text.h"

#include <cstdint>
#include <cstring>

#include "inlining.h"
#include "scan_kit.h"
#include "text_case.h"

namespace dialsheet {

namespace {

// The components of N in the order a phone shows them.
constexpr int kShownNameParts[] = {3, 1, 2, 0, 4};
constexpr int kNameParts = 5;

bool is_space(char c) { return c == ' ' || c == '\t'; }

// The component at index of a value whose components an unescaped ";"
// separates; empty when the value has fewer.
Value component(const char* value, std::size_t size, int index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (value[i] == '\\') {
      ++i;
    } else if (value[i] == ';') {
      if (index == 0) {
        return Value{value + start, i - start};
      }
      --index;
      start = i + 1;
    }
  }
  return index == 0 ? Value{value + start, size - start} : Value{value, 0};
}

// Where c is first found in text, or size.
std::size_t first_of(const char* text, std::size_t size, char c) {
  const void* found = std::memchr(text, c, size);
  return found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - text) : size;
}

// Drops the spaces and tabs around the text in place; returns its size.
DIALSHEET_NOINLINE std::size_t trim(char* text, std::size_t size) {
  while (size > 0 && is_space(text[size - 1])) {
    --size;
  }
  std::size_t lead = 0;
  while (lead < size && is_space(text[lead])) {
    ++lead;
  }
  std::memmove(text, text + lead, size - lead);
  return size - lead;
}

// Writes the text with escapes undone, the spaces around it trimmed;
// returns its size (never more than size).
std::size_t write_text(const char* in, std::size_t size, char* out) {
  // Most values hold nothing to undo.
  const std::size_t plain = first_of(in, size, '\\');
  std::memmove(out, in, plain);
  std::size_t written = plain;
  for (std::size_t i = plain; i < size; ++i) {
    char c = in[i];
    if (c == '\\' && i + 1 < size) {
      const char next = in[i + 1];
      if (next == ',' || next == ';' || next == '\\') {
        c = next;
        ++i;
      } else if (next == 'n' || next == 'N') {
        c = ' ';
        ++i;
      }
    }
    out[written++] = c;
  }
  return trim(out, written);
}

std::size_t write_shown_name(const char* value, std::size_t size, char* out) {
  std::size_t written = 0;
  for (int part = 0; part < kNameParts; ++part) {
    const Value piece = component(value, size, kShownNameParts[part]);
    const std::size_t gap = written > 0 ? 1 : 0;
    const std::size_t length = write_text(piece.data, piece.size, out + written + gap);
    if (length > 0) {
      if (gap > 0) {
        out[written] = ' ';
      }
      written += gap + length;
    }
  }
  return written;
}

// The first item of a NICKNAME that has text, written; 0 for none.
std::size_t write_nickname(const char* value, std::size_t size, char* out) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i + 1 < size && value[i] == '\\') {
      ++i;
    } else if (i == size || value[i] == ',') {
      const std::size_t written = write_text(value + start, i - start, out);
      if (written > 0) {
        return written;
      }
      start = i + 1;
    }
  }
  return 0;
}

// Whether the three bytes at text are an invisible formatting character
// in UTF-8 (a zero-width space or joiner, a direction mark or embedding, a
// word joiner, an isolate, a byte order mark): a phone shows nothing of
// it, and a number has no use for it.
bool is_invisible(const char* text) {
  const std::uint32_t bytes = static_cast<unsigned char>(text[0]) << 16U |
                              static_cast<unsigned char>(text[1]) << 8U | static_cast<unsigned char>(text[2]);
  // U+200B-200F, U+202A-202E, U+2060-2064, U+2066-2069 and U+FEFF.
  return bytes - 0xE2808BU < 5 || bytes - 0xE280AAU < 5 || bytes - 0xE281A0U < 5 || bytes - 0xE281A6U < 4 ||
         bytes == 0xEFBBBFU;
}

// Drops the invisible characters from the text in place; returns its size.
std::size_t drop_invisible(char* text, std::size_t size) {
  std::size_t written = 0;
  for (std::size_t read = 0; read < size; ++read) {
    if (read + 2 < size && is_invisible(text + read)) {
      read += 2;
    } else {
      text[written++] = text[read];
    }
  }
  return written;
}

// A tel: URI's number, at text, up to its parameters: an "ext" one written
// after it as " ext. VALUE", the others dropped. Returns the size; the
// text has room for one byte more than it holds.
std::size_t write_uri_number(char* text, std::size_t size) {
  const std::size_t number_end = first_of(text, size, ';');
  const std::size_t number_size = trim(text, number_end);
  constexpr char kName[] = ";EXT=";
  constexpr std::size_t kNameSize = sizeof kName - 1;
  std::size_t at = number_end;
  while (at + kNameSize < size && !equals_upper(text + at, kNameSize, kName)) {
    ++at;
  }
  const char* const value = text + at + kNameSize;
  const std::size_t value_size = at + kNameSize < size ? first_of(value, size - at - kNameSize, ';') : 0;
  if (number_size == 0 || value_size == 0) {
    return number_size;
  }
  constexpr char kWritten[] = " ext. ";
  constexpr std::size_t kWrittenSize = sizeof kWritten - 1;
  std::memmove(text + number_size + kWrittenSize, value, value_size);
  std::memcpy(text + number_size, kWritten, kWrittenSize);
  return number_size + kWrittenSize + value_size;
}

std::size_t write_number(const char* value, std::size_t size, char* out) {
  std::size_t written = write_text(value, size, out);
  written = trim(out, drop_invisible(out, written));
  constexpr char kUri[] = "TEL:";
  constexpr std::size_t kUriSize = sizeof kUri - 1;
  if (starts_upper(out, written, kUri)) {
    std::memmove(out, out + kUriSize, written - kUriSize);
    written = write_uri_number(out, written - kUriSize);
  }
  return written;
}

}  // namespace

bool has_text(PropertyKind kind, const char* value, std::size_t size) {
  // In N every component counts, in ORG only the first.
  const bool components = kind == PropertyKind::kName || kind == PropertyKind::kOrganization;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = value[i];
    if (c == '\\') {
      if (i + 1 == size || (value[i + 1] != 'n' && value[i + 1] != 'N')) {
        return true;
      }
      ++i;
    } else if (c == ';' && components) {
      if (kind == PropertyKind::kOrganization) {
        return false;
      }
    } else if (!is_space(c) && !(c == ',' && kind == PropertyKind::kNickname)) {
      return true;
    }
  }
  return false;
}

// A quoted-printable value that starts with "=" whose triplet's byte tells
// that it has text, or with an "=" that no triplet follows: then the "="
// itself does. Decoding keeps the ASCII bytes that tell, and makes a first
// byte past ASCII another one, so any other value is decoded whole.
DIALSHEET_NOINLINE bool name_has_unsure_text(const PropertyHead& head, const char* value, std::size_t size,
                                             ValueBuffers& buffers) {
  if (size != 0 && is_quoted_printable(head) && value[0] == '=') {
    const int pair = size < 3 ? -1 : hex_pair(value + 1);
    if (pair < 0 || (kFirstBytes.tells[pair] & kTellsUnquoted) != 0) {
      return true;
    }
  }
  const Value decoded = decode_value(head, value, size, buffers);
  return has_text(head.kind, decoded.data, decoded.size);
}

bool is_own_text(const char* value, std::size_t size) {
  return size > 0 &&
         (kFirstBytes.tells[static_cast<unsigned char>(value[0])] &
          kFirstBytes.tells[static_cast<unsigned char>(value[size - 1])] & kTellsAsWritten) != 0 &&
         !holds_byte(value, size, '\\');
}

std::size_t property_text(PropertyKind kind, const char* value, std::size_t size, char* out) {
  std::size_t written = 0;
  if (kind == PropertyKind::kName) {
    written = write_shown_name(value, size, out);
  } else if (kind == PropertyKind::kOrganization) {
    const Value first = component(value, size, 0);
    written = write_text(first.data, first.size, out);
  } else if (kind == PropertyKind::kTelephone) {
    written = write_number(value, size, out);
  } else if (kind == PropertyKind::kNickname) {
    written = write_nickname(value, size, out);
  } else {
    written = write_text(value, size, out);
  }
  out[written] = '\0';
  return written;
}

}  // namespace dialsheet
