// Lexicon text: Latin text with Hebrew runs in "{" "}".
#pragma once

#include <string>
#include <string_view>

namespace selin {

// Rewrites lexicon text run by run: `latin` converts the parts outside the braces, `hebrew` the
// runs inside them (the braces are kept); an unclosed brace runs to the end of the text.
template <class Latin, class Hebrew>
std::string convertMixedText(std::string_view text, Latin latin, Hebrew hebrew) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('{', i);
    out += latin(text.substr(i, open == std::string_view::npos ? open : open - i));
    if (open == std::string_view::npos) break;
    const size_t close = text.find('}', open + 1);
    const std::string_view run =
        text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    out += '{';
    out += hebrew(run);
    if (close == std::string_view::npos) break;
    out += '}';
    i = close + 1;
  }
  return out;
}

}  // namespace selin
