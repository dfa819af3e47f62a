// The rules of file names: which names the program takes as files of its working folder, and
// when two names are one file.
#pragma once

#include <string>
#include <string_view>

namespace selin {

// A bare file name names a file in the working directory: not empty, no path separator and
// no "..". Anything else is refused as a name that cannot be opened.
bool isBareName(std::string_view name);

// The file name after the last "/" (the whole text when it has none).
std::string_view baseName(std::string_view path);

// Case-insensitive comparison of file names (ASCII letters), as the dialogs compare them.
bool sameFileName(std::string_view a, std::string_view b);

// Two file names that name the same book file: equal without regard to letter case (as the
// dialogs compare them) and, on this case-sensitive system, the same file on disk.
bool sameBookFileName(const std::string& a, const std::string& b);

}  // namespace selin
