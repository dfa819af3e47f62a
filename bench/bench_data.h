// Where the benchmarks find the shared data sets: $SELIN_SHARED_DATA, or ../shared/data beside
// the repository.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace selin::bench {

inline std::filesystem::path dataDir() {
  if (const char* env = std::getenv("SELIN_SHARED_DATA")) return env;
  return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "shared" / "data";
}

}  // namespace selin::bench
