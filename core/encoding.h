#pragma once

// The data file holds Windows-1252 text, one byte a character; the windows and the terminal speak
// Unicode. These convert between the two at the program's edges; everything inside the core keeps
// the file's bytes, so fixed widths count bytes.

#include <string>
#include <string_view>

namespace bloomscout {

// Returns the UTF-8 form of Windows-1252 text. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same value, so that every
// byte string survives a round trip through Utf8ToCp1252.
std::string Cp1252ToUtf8(std::string_view cp1252);

// Returns the Windows-1252 form of UTF-8 text. Throws DataError (Refused) naming the first
// character that Windows-1252 cannot hold, or saying that the text is not valid UTF-8.
std::string Utf8ToCp1252(std::string_view utf8);

// True for the five bytes that Windows-1252 leaves undefined.
bool IsUndefinedCp1252(unsigned char byte);

}  // namespace bloomscout
