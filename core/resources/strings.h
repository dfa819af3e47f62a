// The string table: every text the program shows, looked up by its resource id.
#pragma once

#include <span>
#include <string_view>

#include "resources/messages.h"

namespace selin {

struct StringEntry {
  int id;
  const char* text;
};

struct NamedString {
  std::string_view name;
  const char* text;
};

// The text of message `id`.
std::string_view stringText(Msg id);
// The text of string `id` (dialog labels and menu items), or an empty view if the table has no
// such id.
std::string_view stringText(int id);
// A text without an id, by its stable name; empty if unknown.
std::string_view namedText(std::string_view name);

std::span<const StringEntry> allStrings();
std::span<const NamedString> allNamedStrings();

}  // namespace selin
