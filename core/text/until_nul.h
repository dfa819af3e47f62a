// Text stored in a fixed-width field or a buffer ends at its first zero byte.
#pragma once

#include <string_view>

namespace selin {

// The text up to its first zero byte, or all of it when it holds none.
inline std::string_view untilNul(std::string_view s) { return s.substr(0, s.find('\0')); }

}  // namespace selin
