#include "convert_name.h"

#include <cstddef>

namespace dialsheet {

namespace {

struct Letter {
  unsigned char second;  // second byte of the UTF-8 sequence
  unsigned char cp1250;  // the letter in Windows-1250
};

constexpr Letter kLeadC3[] = {
    {0x81, 0xC1},  // Á
    {0x89, 0xC9},  // É
    {0x8D, 0xCD},  // Í
    {0x93, 0xD3},  // Ó
    {0x96, 0xD6},  // Ö
    {0x9A, 0xDA},  // Ú
    {0x9C, 0xDC},  // Ü
    {0x9D, 0xDD},  // Ý
    {0xA1, 0xE1},  // á
    {0xA4, 0xE4},  // ä
    {0xA9, 0xE9},  // é
    {0xAD, 0xED},  // í
    {0xB3, 0xF3},  // ó
    {0xB6, 0xF6},  // ö
    {0xB4, 0xF4},  // ô
    {0xBA, 0xFA},  // ú
    {0xBC, 0xFC},  // ü
    {0xBD, 0xFD},  // ý
};

constexpr Letter kLeadC4[] = {
    {0x8C, 0xC8},  // Č
    {0x8E, 0xCF},  // Ď
    {0x9A, 0xCC},  // Ě
    {0xB9, 0xC5},  // Ĺ
    {0xBD, 0xBC},  // Ľ
    {0x8D, 0xE8},  // č
    {0x8F, 0xEF},  // ď
    {0x9B, 0xEC},  // ě
    {0xBA, 0xE5},  // ĺ
    {0xBE, 0xBE},  // ľ
};

constexpr Letter kLeadC5[] = {
    {0x87, 0xD2},  // Ň
    {0x90, 0xD5},  // Ő
    {0x98, 0xD8},  // Ř
    {0xA0, 0x8A},  // Š
    {0xA4, 0x8D},  // Ť
    {0xB0, 0xDB},  // Ű
    {0xBD, 0x8E},  // Ž
    {0x88, 0xF2},  // ň
    {0x91, 0xF5},  // ő
    {0x99, 0xF8},  // ř
    {0xA1, 0x9A},  // š
    {0xA5, 0x9D},  // ť
    {0xAF, 0xF9},  // ů
    {0xB1, 0xFB},  // ű
    {0xBE, 0x9E},  // ž
};

constexpr unsigned char kFirstLead = 0xC3;
constexpr int kLeadCount = 3;
constexpr char kPlaceholders[kLeadCount] = {'x', 'y', 'z'};

// One lookup for every step of the conversion: row 0 maps a byte that is
// no lead byte to itself, rows 1 to 3 map the byte after 0xC3, 0xC4 or 0xC5
// to its letter or the lead byte's placeholder.
struct StepTable {
  char out[1 + kLeadCount][256];
};

template <int N>
constexpr void fill(StepTable& table, int lead, const Letter (&letters)[N]) {
  for (int second = 0; second < 256; ++second) {
    table.out[1 + lead][second] = kPlaceholders[lead];
  }
  // Walk backwards so that the first row of a second byte wins.
  for (int i = N - 1; i >= 0; --i) {
    table.out[1 + lead][letters[i].second] = static_cast<char>(letters[i].cp1250);
  }
}

constexpr StepTable make_step_table() {
  StepTable table{};
  for (int byte = 0; byte < 256; ++byte) {
    table.out[0][byte] = static_cast<char>(byte);
  }
  fill(table, 0, kLeadC3);
  fill(table, 1, kLeadC4);
  fill(table, 2, kLeadC5);
  return table;
}

constexpr StepTable kSteps = make_step_table();

}  // namespace

void convert_name(char* dest, const char* source) {
  const auto* in = reinterpret_cast<const unsigned char*>(source);
  char* out = dest;
  // Accented letters come in no pattern, so each step picks its row and
  // column without a branch on the byte.
  while (*in != '\0') {
    const unsigned lead_index = static_cast<unsigned>(*in) - kFirstLead;
    const unsigned lead = lead_index < kLeadCount ? 1U : 0U;
    // Whatever follows a lead byte is its second byte, even another lead
    // byte; a lead byte at the very end meets the NUL, which gives its
    // placeholder, and the name ends there.
    const unsigned char column = in[lead];
    *out++ = kSteps.out[static_cast<std::size_t>(lead) * (1 + lead_index)][column];
    if (column == '\0') {
      break;
    }
    in += 1 + lead;
  }
  *out = '\0';
}

}  // namespace dialsheet
