// Whether a file looks like a vCard export: a "BEGIN:VCARD" near its start,
// in any letter case, as bytes (UTF-8 and the single-byte code pages) or as
// UTF-16 of either byte order, with or without a byte order mark.
#pragma once

#include <cstddef>
#include <cstdio>

namespace dialsheet {

// How far into a file the look goes: an export starts with its first card,
// but may come after a mark, blank lines or a few lines of a program's own.
constexpr std::size_t kVcardLook = std::size_t{64} << 10;

bool looks_like_vcard(const char* data, std::size_t size);

// Reads up to kVcardLook bytes from the start of the file of that name into
// look and says whether they look like a vCard export; error is the errno of
// the open or the read, 0 when both went well.
bool file_looks_like_vcard(const char* name, char (&look)[kVcardLook], int& error);

}  // namespace dialsheet
