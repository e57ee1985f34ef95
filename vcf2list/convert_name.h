// Names from UTF-8 to Windows-1250, for the Czech, Slovak and Hungarian
// letters that UTF-8 writes with the lead bytes 0xC3, 0xC4 and 0xC5.
#pragma once

namespace dialsheet {

// Writes source (UTF-8) into dest (a text buffer) converted. A two-byte
// letter of those lead bytes that the tables lack becomes a placeholder
// ('x', 'y' or 'z' by lead byte); every other byte passes unchanged.
void convert_name(char* dest, const char* source);

}  // namespace dialsheet
