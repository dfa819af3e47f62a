/*
 * Reads a file's bytes in one go, in binary mode so line ends stay as stored; a read error after
 * the copy counts as failure.
 */
#include "platform/whole_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace selin {

bool readWholeFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return false;
  bytes = std::move(s).str();
  return true;
}

}  // namespace selin
