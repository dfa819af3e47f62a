// How many files of each kind the program keeps open side by side: three dictionary pairs (one
// slot per direction), three lexicons and six books. Every table of slots is sized from here.
#pragma once

namespace selin {

inline constexpr int kDictionarySlots = 6;
inline constexpr int kLexiconSlots = 3;
inline constexpr int kBookSlots = 6;

}  // namespace selin
