// The about box's text, the program's version and the addresses of its web links.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace selin {

// The program's version as the about box shows it: four numbers.
inline constexpr std::array<int, 4> kProgramVersion = {2, 4, 0, 368};

// The home page and the web search for mirrors of the program (both in the help menu).
// The home page is the project's placeholder address until the program is published.
inline constexpr const char* kHomePageUrl = "https://selin.example.org/";
inline constexpr const char* kMirrorSearchUrl =
    "https://duckduckgo.com/?q=Selin+hebrejsk%C3%BD+slovn%C3%ADk+zrcadlo";

struct AboutFacts {
  std::array<int, 4> version = kProgramVersion;
  std::string buildDate;          // "Mmm dd yyyy", 11 characters, as the compiler's __DATE__
  std::string buildTime;          // "hh:mm:ss", 8 characters, as __TIME__
  long long totalMemory = 0;      // physical memory in bytes
  long long availableMemory = 0;  // available physical memory in bytes
};

// The physical memory of this machine (total and available, in bytes) with the build stamp.
AboutFacts currentAboutFacts(std::string_view buildDate, std::string_view buildTime);

// The about box's text in UTF-8: string AboutVersion with the version, string AboutCredits
// (credits), the home page, string AboutBuild (build environment) with the build date and time,
// then the physical and the available memory.
std::string aboutText(const AboutFacts& facts);

}  // namespace selin
