// Writing book files (.dbk). The program itself only reads books; importers and tests build
// them here from plain verse lists.
//
// The writer refuses what the reader could not find its way through: record boundaries are
// found by scanning for four zero bytes, so book, chapter and verse numbers must lie in 1..255
// and texts must be non-empty and free of zero bytes; verses of a book must ascend by (chapter,
// verse). Book names, sync codes and the title are cut to what their fields hold.
#pragma once

#include <string>
#include <vector>

#include "platform/limits.h"

namespace selin {

struct BookSourceVerse {
  int chapter = 0;
  int verse = 0;
  std::string text;  // stored bytes: glyph codes in reading order, or 8-bit Latin text
};

struct BookSourceBook {
  std::string name;      // up to 31 bytes are kept
  std::string syncCode;  // up to 7 bytes are kept
  std::vector<BookSourceVerse> verses;
};

struct BookSource {
  std::string title;  // up to 39 bytes are kept
  bool hebrew = false;
  int charset =
      kDefaultCodePage;  // Windows character set of Latin text; written as 0 for Hebrew books
  std::vector<BookSourceBook> books;
};

// What makes the source unwritable, or an empty string when it can be written.
std::string checkBookSource(const BookSource& source);

// The bytes of the book file. The source must pass checkBookSource.
std::string buildBookFile(const BookSource& source);

// Checks the source and writes the file through a temporary file in the target's folder that
// is renamed over it. False with `error` set when the source is refused or writing failed.
// `written` receives the bytes of the file.
bool writeBookFile(const std::string& path, const BookSource& source, std::string* error,
                   std::string* written = nullptr);

}  // namespace selin
