#include "convert_name.h"

#include <gtest/gtest.h>

#include <string>

#include "limits.h"

namespace dialsheet {
namespace {

std::string converted(const char* source) {
  char dest[kTextSize];
  convert_name(dest, source);
  return dest;
}

TEST(ConvertName, EveryLetterOfTheTables) {
  struct Case {
    const char* utf8;
    const char* cp1250;
    const char* note;
  } cases[] = {
      {"\xC3\x81\xC3\x89\xC3\x8D\xC3\x93\xC3\x96\xC3\x9A\xC3\x9C\xC3\x9D", "\xC1\xC9\xCD\xD3\xD6\xDA\xDC\xDD",
       "ÁÉÍÓÖÚÜÝ"},
      {"\xC3\xA1\xC3\xA4\xC3\xA9\xC3\xAD\xC3\xB3\xC3\xB6\xC3\xB4\xC3\xBA\xC3\xBC\xC3\xBD",
       "\xE1\xE4\xE9\xED\xF3\xF6\xF4\xFA\xFC\xFD", "áäéíóöôúüý"},
      {"\xC4\x8C\xC4\x8E\xC4\x9A\xC4\xB9\xC4\xBD", "\xC8\xCF\xCC\xC5\xBC", "ČĎĚĹĽ"},
      {"\xC4\x8D\xC4\x8F\xC4\x9B\xC4\xBA\xC4\xBE", "\xE8\xEF\xEC\xE5\xBE", "čďěĺľ"},
      {"\xC5\x87\xC5\x90\xC5\x98\xC5\xA0\xC5\xA4\xC5\xB0\xC5\xBD", "\xD2\xD5\xD8\x8A\x8D\xDB\x8E", "ŇŐŘŠŤŰŽ"},
      {"\xC5\x88\xC5\x91\xC5\x99\xC5\xA1\xC5\xA5\xC5\xAF\xC5\xB1\xC5\xBE", "\xF2\xF5\xF8\x9A\x9D\xF9\xFB\x9E",
       "ňőřšťůűž"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(converted(c.utf8), c.cp1250);
  }
}

TEST(ConvertName, PlaceholdersAndPassThrough) {
  struct Case {
    const char* utf8;
    const char* want;
    const char* note;
  } cases[] = {
      {"Nov\xC3\xA1k", "Nov\xE1k", "Novák"},
      {"Dvo\xC5\x99\xC3\xA1k", "Dvo\xF8\xE1k", "Dvořák"},
      {"\xC3\x84rger", "xrger", "Ä is not converted"},
      {"\xC3\x94to", "xto", "Ô is not converted"},
      {"\xC5\xAEsek", "zsek", "Ů is not converted"},
      {"\xC5\x94\xC5\x95", "zz", "Ŕ and ŕ are not converted"},
      {"\xC5\x81ukasz", "zukasz", "Ł"},
      {"J\xC3\xBCrgen Wei\xC3\x9F", "J\xFCrgen Weix", "ß"},
      {"Zo\xC3\xAB", "Zox", "ë"},
      {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5", "the euro sign passes through"},
      {"\xD0\x96", "\xD0\x96", "other lead bytes pass through"},
      {"Plain ASCII 123", "Plain ASCII 123", "ASCII"},
      {"", "", "empty"},
      {"Ab\xC3"
       "3cd",
       "Abxcd", "the table's digit is no letter"},
      {"Ab\xC4"
       "4cd",
       "Abycd", "digit 4 after 0xC4"},
      {"Ab\xC5"
       "5cd",
       "Abzcd", "digit 5 after 0xC5"},
      {"Ab\xC3"
       "cd",
       "Abxd", "whatever follows a lead byte is its second byte"},
      {"\xC3\xC3\xA1", "x\xA1", "a lead byte as second byte is not tested again"},
      {"Jan \xC3", "Jan x", "a lone lead byte at the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    EXPECT_EQ(converted(c.utf8), c.want);
  }
}

}  // namespace
}  // namespace dialsheet
