// fmod without libm: the remainder of x / y with the quotient truncated, computed exactly.
#pragma once

#include <cmath>

namespace selin {

inline double exactFmod(double x, double y) {
#if defined(__x86_64__) || defined(__i386__)
  // fprem reduces by at most 2^63 a step and sets C2 (bit 2 of the status word's high byte)
  // while the reduction is incomplete; the result is exact, as a remainder always is.
  long double r = x;
  const long double d = y;
  asm("1:\n\tfprem\n\tfnstsw %%ax\n\ttestb $4, %%ah\n\tjnz 1b" : "+t"(r) : "u"(d) : "ax", "cc");
  return double(r);
#else
  return std::fmod(x, y);
#endif
}

}  // namespace selin
