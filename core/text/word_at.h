// The word at a position of a displayed text, as a click or the mouse picks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace selin {

// The word under the mouse in the lexicon view. `chars` are the view's characters (code points;
// line ends as 0x0A), `faces` an id of the font face of each. From the position under the mouse
// and the one left of it, blanks are skipped outward in step; the word then grows in both
// directions while the characters are in the same face and are no separators (a blank or one
// of . , ; " - : ( ) ! ?). Nothing is found when only blanks surround the position.
struct TextSpan {
  bool found = false;
  size_t start = 0;
  size_t length = 0;
};
TextSpan findWordAt(const std::vector<uint32_t>& chars, const std::vector<int>& faces, size_t pos);

}  // namespace selin
