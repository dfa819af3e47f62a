// The local date as the file headers keep it.
#pragma once

#include <string>

namespace selin {

// Today's local date as "YYYYMMDD" (8 characters): the date a header gets when a file is
// created or rebuilt.
std::string todayDate();

}  // namespace selin
