// Letter case of ASCII text: file names, extensions and book names compare without it.
#pragma once

#include <string>
#include <string_view>

namespace selin {

// `text` with the ASCII letters A-Z made lower case; other bytes as they are.
std::string lowerAscii(std::string_view text);

// True when a and b differ at most in the case of ASCII letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// True when the text holds a byte above the blank (a word, not only blanks and controls).
bool hasVisibleByte(std::string_view text);

}  // namespace selin
