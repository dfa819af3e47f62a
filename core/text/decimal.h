// The one reader of decimal numbers in typed fields and text files.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace selin {

// Where a read number stops growing: far beyond any 32-bit value, so every caller can still
// tell a number that does not fit its range, and no text overflows the reader.
inline constexpr long long kDecimalSaturation = 1'000'000'000'000;

// Reads a number at `pos` as the C library's "%d" does: white space (of the "C" locale), an
// optional sign, digits. The value saturates at kDecimalSaturation (with its sign). On success
// `pos` moves past the last digit; nothing (and `pos` unchanged) when no digit follows.
std::optional<long long> scanDecimal(std::string_view text, size_t& pos);

// Reads "a,b,c...": out.size() numbers (scanDecimal) separated by commas, as the lines of a .tab
// file hold them; anything after the last is ignored. False when a number or comma is missing.
bool scanDecimalList(std::string_view line, std::span<long long> out);

}  // namespace selin
