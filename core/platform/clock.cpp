/*
 * Formats the current local calendar date as eight digits.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace selin {

std::string todayDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[16];
  // The modulos cap each field at its printed width.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", (local.tm_year + 1900) % 10000,
                (local.tm_mon + 1) % 100, local.tm_mday % 100);
  return buf;
}

}  // namespace selin
