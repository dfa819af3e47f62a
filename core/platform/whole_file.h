// Reading a small file at once.
#pragma once

#include <string>

namespace selin {

// Reads the whole file at `path` into `bytes`; false when it cannot be opened or read (a
// folder too), and `bytes` is then as it was.
bool readWholeFile(const std::string& path, std::string& bytes);

}  // namespace selin
