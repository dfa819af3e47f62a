/*
 * Collects the build stamp with the machine's total and available memory and formats the about
 * box's text from them in a fixed order.
 */
#include "tools/about.h"

#include <sys/sysinfo.h>

#include <cstdio>

#include "resources/strings.h"

namespace selin {

namespace {

// MemAvailable of /proc/meminfo in bytes (what the system can give without swapping), or -1.
long long availableFromMeminfo() {
  std::FILE* in = std::fopen("/proc/meminfo", "r");
  if (!in) return -1;
  long long bytes = -1;
  char line[256];
  long long kb = 0;
  // Only the first MemAvailable line counts; /proc/meminfo gives the value in kB, hence the factor
  // 1024.
  while (std::fgets(line, sizeof line, in))
    if (std::sscanf(line, "MemAvailable: %lld", &kb) == 1) {
      bytes = kb * 1024;
      break;
    }
  std::fclose(in);
  return bytes;
}

}  // namespace

AboutFacts currentAboutFacts(std::string_view buildDate, std::string_view buildTime) {
  AboutFacts f;
  // substr keeps shorter stamps whole and cuts longer ones to the fixed width.
  f.buildDate = std::string(buildDate.substr(0, 11));
  f.buildTime = std::string(buildTime.substr(0, 8));
  struct sysinfo info {};
  // sysinfo counts memory in units of mem_unit bytes.
  if (sysinfo(&info) == 0) {
    f.totalMemory = (long long)info.totalram * info.mem_unit;
    // freeram leaves out the page cache, so it stays only when /proc/meminfo gives no
    // MemAvailable.
    f.availableMemory = (long long)info.freeram * info.mem_unit;
  }
  if (long long available = availableFromMeminfo(); available >= 0) f.availableMemory = available;
  return f;
}

std::string aboutText(const AboutFacts& facts) {
  char version[64];
  // The version line ends with a blank line so the credits stand apart from it.
  std::snprintf(version, sizeof version, "%d.%d.%d.%d\n\n", facts.version[0], facts.version[1],
                facts.version[2], facts.version[3]);
  char memory[160];
  // snprintf cuts the text to the buffer rather than overrunning it.
  std::snprintf(memory, sizeof memory,
                "\n\n\n Physical memory:  %lld bytes\n Free memory:        %lld bytes\n",
                facts.totalMemory, facts.availableMemory);
  std::string text(stringText(Msg::AboutVersion));
  text += version;
  text += stringText(Msg::AboutCredits);
  text += '\n';
  text += kHomePageUrl;
  text += '\n';
  text += stringText(Msg::AboutBuild);
  text += facts.buildDate;
  text += "  ";
  text += facts.buildTime;
  text += memory;
  return text;
}

}  // namespace selin
