// Writes a made-up vCard export of N contacts to standard output, the same
// bytes for the same N and seed, with CR LF line ends and UTF-8 Czech,
// Slovak and Hungarian names.
//
//   gen-vcard N          vCard 3.0: one to three telephones per card (some
//                        behind an "item1." group), an e-mail, an address and
//                        now and then a long note; about 230 bytes a card
//   gen-vcard --mixed N  half the cards as an Android phone writes vCard 2.1
//                        (quoted-printable names with soft line breaks), half
//                        as an iPhone writes 3.0 (grouped and bare telephones,
//                        a folded photo now and then)
//
// --seed S before the other arguments makes other contacts of the same
// kinds; without it the seed is fixed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* kGiven[] = {
    "Jan",    "Petr",   "Jiří",    "Tomáš",  "Lukáš", "Martin",   "Zdeněk",   "Václav",    "Ľubomír",
    "Šimon",  "Řehoř",  "Čeněk",   "Ondřej", "Matúš", "Ľudovít",  "Zoltán",   "Gábor",     "László",
    "István", "Győző",  "Ödön",    "Jana",   "Eva",   "Zuzana",   "Kateřina", "Božena",    "Žofie",
    "Anežka", "Ľubica", "Jarmila", "Dáša",   "Ágnes", "Erzsébet", "Éva",      "Krisztián", "Ünige",
};

constexpr const char* kFamily[] = {
    "Novák",   "Dvořák",  "Černý",   "Procházka", "Kučera",    "Veselý", "Horák",  "Němec",
    "Pokorný", "Růžička", "Šťastný", "Žák",       "Křížek",    "Ďurica", "Ľupták", "Mráz",
    "Šimek",   "Čermák",  "Kovács",  "Szőke",     "Horváth",   "Tóth",   "Fűzi",   "Nagy",
    "Szabó",   "Kiss",    "Varga",   "Molnár",    "Németh",    "Farkas", "Balázs", "Lukács",
    "Ürögi",   "Öveges",  "Bíró",    "Štefánik",  "Hrušovský", "Kráľ",   "Ťapák",  "Ňukovič",
};

constexpr const char* kStreets[] = {
    "Dlouhá", "Krátká",      "Náměstí Míru", "Husova",   "Štefánikova", "Žižkova",
    "Hlavná", "Kossuth tér", "Petőfi utca",  "Ősz utca", "Úzká",        "Čs. armády",
};

constexpr const char* kCities[] = {
    "Praha",  "Brno",     "Ostrava", "Plzeň", "České Budějovice", "Bratislava", "Košice",
    "Žilina", "Budapest", "Győr",    "Pécs",  "Székesfehérvár",
};

constexpr const char* kCountries[] = {"Česká republika", "Slovensko", "Magyarország"};

constexpr const char* kTypes[] = {"CELL", "HOME", "WORK"};

constexpr const char* kNoteWords[] = {
    "volat",    "až",         "po",      "šesté",    "večer",  "kancelář", "v",       "přízemí", "vedle",
    "výtahu",   "nem",        "hívni",   "hétvégén", "kérem",  "őt",       "mobilon", "előbb",   "účet",
    "zaplacen", "čtvrtletně", "schôdza", "každý",    "piatok", "ráno",     "dodávka", "zboží",   "nářadí",
};

struct Random {
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  std::uint32_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<std::uint32_t>(state >> 16);
  }
  std::uint32_t below(std::uint32_t n) { return next() % n; }
  template <typename T, std::size_t N>
  const char* pick(const T (&items)[N]) {
    return items[below(static_cast<std::uint32_t>(N))];
  }
};

// ASCII form of a UTF-8 name for e-mail addresses: accented letters are
// dropped (their two bytes have the high bit set), the rest lower-cased.
void append_ascii(std::string& out, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte < 0x80 && byte != ' ') {
      out += static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte);
    }
  }
}

void append_digits(std::string& out, Random& random, int count) {
  for (int i = 0; i < count; ++i) {
    out += static_cast<char>('0' + random.below(10));
  }
}

void append_number(std::string& out, Random& random) {
  switch (random.below(3)) {
    case 0:
      out += "+420 ";
      break;
    case 1:
      out += "+421 ";
      break;
    default:
      out += "+36 ";
      break;
  }
  append_digits(out, random, 3);
  out += ' ';
  append_digits(out, random, 3);
  out += ' ';
  append_digits(out, random, 3);
}

// The 3.0 N and FN lines of a card, as the exporters of both files write them.
void append_names(std::string& out, const char* given, const char* family) {
  out += "N:";
  out += family;
  out += ';';
  out += given;
  out += ";;;\r\nFN:";
  out += given;
  out += ' ';
  out += family;
  out += "\r\n";
}

void append_card(std::string& out, Random& random, unsigned long serial) {
  const char* given = random.pick(kGiven);
  const char* family = random.pick(kFamily);
  out += "BEGIN:VCARD\r\nVERSION:3.0\r\n";
  append_names(out, given, family);

  const std::uint32_t phones = 1 + random.below(3);
  for (std::uint32_t i = 0; i < phones; ++i) {
    const bool grouped = random.below(5) == 0;
    if (grouped) {
      out += "item1.";
    }
    out += "TEL;TYPE=";
    out += random.pick(kTypes);
    out += ':';
    append_number(out, random);
    out += "\r\n";
  }

  out += "EMAIL;TYPE=INTERNET:";
  append_ascii(out, given);
  out += '.';
  append_ascii(out, family);
  out += std::to_string(serial % 1000);
  out += "@example.cz\r\n";

  if (random.below(5) < 2) {
    out += "ADR;TYPE=HOME:;;";
    out += random.pick(kStreets);
    out += ' ';
    out += std::to_string(1 + random.below(200));
    out += ';';
    out += random.pick(kCities);
    out += ";;";
    append_digits(out, random, 5);
    out += ';';
    out += random.pick(kCountries);
    out += "\r\n";
  }

  if (random.below(10) == 0) {
    // 100 to 200 bytes of words.
    const std::size_t goal = 100 + random.below(101);
    const std::size_t start = out.size();
    out += "NOTE:";
    while (out.size() - start < goal) {
      const char* word = random.pick(kNoteWords);
      if (out.size() - start + std::strlen(word) + 1 > 200) {
        break;
      }
      out += ' ';
      out += word;
    }
    out += "\r\n";
  }
  out += "END:VCARD\r\n";
}

// An Android phone's quoted-printable text: every byte as "=XX", and a soft
// line break after every 23 encoded bytes, even inside a letter and even
// after the last byte (the property's own line end then follows).
void append_quoted_printable(std::string& out, const std::string& text) {
  constexpr int kBytesPerLine = 23;
  int on_line = 0;
  for (const char c : text) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "=%02X", static_cast<unsigned char>(c));
    out += hex;
    if (++on_line == kBytesPerLine) {
      out += "=\r\n";
      on_line = 0;
    }
  }
}

bool is_ascii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

void append_android_card(std::string& out, Random& random, unsigned long serial) {
  const std::string given = random.pick(kGiven);
  std::string family = random.pick(kFamily);
  if (random.below(3) == 0) {
    // A double surname makes the name long enough for a soft line break.
    family += '-';
    family += random.pick(kFamily);
  }
  const std::string full = given + ' ' + family;
  out += "BEGIN:VCARD\r\nVERSION:2.1\r\n";
  if (is_ascii(full)) {
    out += "N:" + family + ';' + given + ";;;\r\nFN:" + full + "\r\n";
  } else {
    out += "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:";
    append_quoted_printable(out, family);
    out += ';';
    append_quoted_printable(out, given);
    out += ";;;\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:";
    append_quoted_printable(out, full);
    out += "\r\n";
  }
  const std::uint32_t phones = 1 + random.below(3);
  for (std::uint32_t i = 0; i < phones; ++i) {
    out += "TEL;";
    out += random.pick(kTypes);
    out += ':';
    append_number(out, random);
    out += "\r\n";
  }
  out += "EMAIL;HOME:";
  append_ascii(out, given.c_str());
  out += '.';
  append_ascii(out, family.c_str());
  out += std::to_string(serial % 1000);
  out += "@example.cz\r\nEND:VCARD\r\n";
}

// A JPEG's worth of base64, folded as an iPhone folds it: 75 bytes to a
// line, each continuation line starting with a space.
void append_photo(std::string& out, Random& random) {
  static constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  constexpr std::size_t kLine = 75;
  std::string line = "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD";
  const std::size_t length = 4000 + random.below(4001);
  for (std::size_t i = 0; i < length; ++i) {
    line += kBase64[random.below(64)];
  }
  line += "==";
  std::size_t at = 0;
  std::size_t room = kLine;
  while (line.size() - at > room) {
    out.append(line, at, room);
    out += "\r\n ";
    at += room;
    room = kLine - 1;
  }
  out.append(line, at, std::string::npos);
  out += "\r\n";
}

constexpr const char* kAppleLabels[] = {"_$!<Other>!$_", "chata", "_$!<HomeFAX>!$_", "práce"};
constexpr const char* kAppleTypes[] = {"CELL", "HOME", "WORK", "IPHONE"};

void append_iphone_card(std::string& out, Random& random, unsigned long serial) {
  const char* given = random.pick(kGiven);
  const char* family = random.pick(kFamily);
  out += "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//iPhone OS 17.5//EN\r\n";
  append_names(out, given, family);
  const std::uint32_t phones = 1 + random.below(3);
  int group = 0;
  for (std::uint32_t i = 0; i < phones; ++i) {
    switch (random.below(3)) {
      case 0:
        out += "TEL;type=";
        out += random.pick(kAppleTypes);
        out += ";type=VOICE";
        out += i == 0 ? ";type=pref:" : ":";
        append_number(out, random);
        out += "\r\n";
        break;
      case 1:
        out += "TEL:";
        append_number(out, random);
        out += "\r\n";
        break;
      default:
        ++group;
        out += "item" + std::to_string(group) + ".TEL:";
        append_number(out, random);
        out += "\r\nitem" + std::to_string(group) + ".X-ABLabel:";
        out += random.pick(kAppleLabels);
        out += "\r\n";
        break;
    }
  }
  out += "EMAIL;type=INTERNET;type=HOME;type=pref:";
  append_ascii(out, given);
  out += '.';
  append_ascii(out, family);
  out += std::to_string(serial % 1000);
  out += "@example.cz\r\n";
  if (random.below(40) == 0) {
    append_photo(out, random);
  }
  out += "END:VCARD\r\n";
}

// The number text holds, or false when it holds anything else.
bool read_count(const char* text, unsigned long& value) {
  char* end = nullptr;
  value = std::strtoul(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  int next = 1;
  unsigned long seed = 0;
  const bool seeded = argc > next + 1 && std::strcmp(argv[next], "--seed") == 0;
  if (seeded) {
    if (!read_count(argv[next + 1], seed)) {
      std::fprintf(stderr, "gen-vcard: not a seed: %s\n", argv[next + 1]);
      return 2;
    }
    next += 2;
  }
  const bool mixed = argc == next + 2 && std::strcmp(argv[next], "--mixed") == 0;
  if (argc != next + 1 && !mixed) {
    std::fprintf(stderr, "usage: %s [--seed S] [--mixed] CARDS > Import.vcf\n", argv[0]);
    return 2;
  }
  const char* count = argv[argc - 1];
  unsigned long cards = 0;
  if (!read_count(count, cards)) {
    std::fprintf(stderr, "gen-vcard: not a card count: %s\n", count);
    return 2;
  }
  Random random;
  if (seeded) {
    // Any seed but 0 gives a state of its own; the generator's state must
    // never be 0.
    random.state ^= (std::uint64_t{seed} + 1) * 0xD1B54A32D192ED03ULL;
    if (random.state == 0) {
      random.state = 1;
    }
  }
  std::string out;
  out.reserve(1 << 20);
  for (unsigned long serial = 0; serial < cards; ++serial) {
    if (!mixed) {
      append_card(out, random, serial);
    } else if (random.below(2) == 0) {
      append_android_card(out, random, serial);
    } else {
      append_iphone_card(out, random, serial);
    }
    if (out.size() >= (1 << 20) - 1024) {
      if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
        return 1;
      }
      out.clear();
    }
  }
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    return 1;
  }
  return 0;
}
