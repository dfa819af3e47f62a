// Latin text in the 8-bit Windows character set of a file, converted to and from UTF-8
// through iconv.
#pragma once

#include <string>
#include <string_view>

namespace selin {

class Ui;

// The iconv name of the code page behind a Windows character set number (238 -> "CP1250",
// 0 -> "CP1252", 204 -> "CP1251", ...). Unknown numbers fall back to CP1252.
const char* codePageName(int charset);

// 8-bit text in that character set -> UTF-8. Bytes the code page leaves undefined become U+FFFD.
std::string latinToUtf8(std::string_view bytes, int charset);

// UTF-8 -> 8-bit text. Characters the code page cannot hold become '?' and are counted in
// *unconvertible when given. Malformed UTF-8 counts as unconvertible too.
std::string utf8ToLatin(std::string_view utf8, int charset, int* unconvertible = nullptr);

// The characters of UTF-8 text that the code page cannot hold, each once in order of first
// appearance and separated by blanks; empty when the text fits. Malformed UTF-8 shows as U+FFFD.
std::string unrepresentableChars(std::string_view utf8, int charset);

// Checks typed Latin text before it is stored in a file of that code page: when characters do
// not fit, shows CharsNotInCodePage naming them and returns false, so nothing is stored with '?' in
// their place.
bool checkCodePageText(Ui& ui, std::string_view utf8, int charset);

}  // namespace selin
