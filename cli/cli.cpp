/*
 * Shared command-line plumbing. Args splits tokens into flags, valued options and positional
 * words. CliUi answers the program's dialogs on the terminal. Helpers parse numbers and verse
 * positions, convert Hebrew and Latin text between stored bytes and UTF-8, and print tab-separated
 * rows or "[id] text" messages. Each command group adds itself to a fixed-size table through
 * registerCommand during static initialisation, and commands() and findCommand read that table.
 */
#include "cli/cli.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

#include "book/book_file.h"
#include "dictionary/dictionary_format.h"
#include "lexicon/lexicon_format.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/limits.h"
#include "resources/strings.h"
#include "tools/import/convert.h"
#include "text/codepage.h"
#include "text/decimal.h"
#include "text/unicode.h"

namespace selin::cli {

// Repeated options keep every value in order, so "--x a --x b" gives option() "b" and options()
// both. A value-taking option as the last token has nothing to take, so it only sets error_.
Args::Args(std::vector<std::string> tokens, std::initializer_list<std::string_view> flagNames) {
  std::set<std::string_view> flagSet(flagNames);
  for (size_t i = 0; i < tokens.size(); ++i) {
    // "--codepage" is the older spelling of "--code-page"; both are accepted.
    const std::string& t = tokens[i] == "--codepage" ? std::string("--code-page") : tokens[i];
    // Only tokens longer than two characters that start with "--" are names, so a lone "--" or
    // "-x" is positional.
    if (t.size() > 2 && t.rfind("--", 0) == 0) {
      if (flagSet.count(t)) {
        flags_.insert(t);
      } else if (i + 1 < tokens.size()) {
        // The next token is taken as the value whatever it looks like, even another "--name", and
        // i skips past it.
        options_[t].push_back(tokens[++i]);
      } else {
        error_ = "option " + t + " needs a value";
      }
    } else {
      positional_.push_back(t);
    }
  }
}

std::optional<std::string> Args::option(std::string_view name) const {
  auto it = options_.find(std::string(name));
  if (it == options_.end() || it->second.empty()) return std::nullopt;
  // The last occurrence wins when the option repeats.
  return it->second.back();
}

std::vector<std::string> Args::options(std::string_view name) const {
  auto it = options_.find(std::string(name));
  return it == options_.end() ? std::vector<std::string>{} : it->second;
}

bool Args::intOption(std::string_view name, int& value) const {
  auto v = option(name);
  // An absent option counts as success and leaves value untouched, so callers preset the default
  // before calling.
  return !v || parseInt(*v, value);
}

std::optional<std::string> Args::unknownOption(
    std::initializer_list<std::string_view> known) const {
  std::set<std::string_view> k(known);
  // Flags are checked before options, each in sorted order, so the name reported is the
  // alphabetically first unknown flag, else the first unknown option.
  for (const auto& f : flags_)
    if (!k.count(f)) return f;
  for (const auto& [name, values] : options_)
    if (!k.count(name)) return name;
  return std::nullopt;
}

Answer CliUi::show(const Message& message) {
  // A question is printed only when it will be answered No; with assumeYes it passes silently as
  // Yes.
  if (message.buttons == Buttons::YesNo || message.buttons == Buttons::YesNoCancel) {
    if (!assumeYes_) printMessage(stderr, message.textId, message.text);
    return assumeYes_ ? Answer::Yes : Answer::No;
  }
  if (message.buttons == Buttons::OkCancel) return Answer::Ok;
  printMessage(stderr, message.textId, message.text);
  // Only stop and warning messages are remembered; information is printed but not recorded.
  if (message.icon == Icon::Stop || message.icon == Icon::Warning) lastError_ = message.textId;
  return Answer::Ok;
}

int fail(Msg id, std::vector<MessageArg> args) {
  printMessage(stderr, id, fillMessage(stringText(id), args));
  return kExitFailure;
}

int usage(std::string_view text) {
  std::fprintf(stderr, "usage: %.*s\n", int(text.size()), text.data());
  return kExitUsage;
}

std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    // Byte 0xA7 gives 'a' from the high nibble 10 and '7' from the low nibble 7.
    out += digits[uint8_t(c) >> 4];
    out += digits[uint8_t(c) & 15];
  }
  return out;
}

std::string hebrewOut(std::string_view visual, bool raw) {
  return raw ? std::string(visual) : visualGlyphsToUnicode(visual);
}

std::string hebrewIn(std::string_view arg, bool raw) {
  return raw ? std::string(arg) : unicodeToVisualGlyphs(arg).glyphs;
}

std::string latinOut(std::string_view bytes, int charset, bool raw) {
  return raw ? std::string(bytes) : latinToUtf8(bytes, charset);
}

std::string latinIn(std::string_view arg, int charset, bool raw) {
  return raw ? std::string(arg) : utf8ToLatin(arg, charset);
}

std::string enterFolderOf(const std::string& file) {
  std::filesystem::path p(file);
  // A bare name has no parent path, so no chdir happens and the working directory stays as it was.
  if (p.has_parent_path() && ::chdir(p.parent_path().c_str()) != 0) return {};
  return p.filename().string();
}

bool parseInt(std::string_view s, int& value, NumberText form) {
  // Bare refuses a leading space or '+' before scanDecimal sees it; Padded leaves such text to
  // scanDecimal.
  if (form == NumberText::Bare && (s.empty() || !(s[0] == '-' || (s[0] >= '0' && s[0] <= '9'))))
    return false;
  size_t end = 0;
  const std::optional<long long> v = scanDecimal(s, end);
  // "12x" fails because the scan stops at 2, not the size 3; "3000000000" scans but exceeds int
  // and fails.
  if (!v || end != s.size() || *v < std::numeric_limits<int>::min() ||
      *v > std::numeric_limits<int>::max())
    return false;
  value = int(*v);
  return true;
}

int typedCodePage(std::string_view text) {
  size_t end = 0;
  const std::optional<long long> v = scanDecimal(text, end);
  // Only the leading number counts, so "5 abc" gives 5, while "300" exceeds 255 and gives the
  // default.
  return v && *v >= 0 && *v <= 255 ? int(*v) : kDefaultCodePage;
}

std::optional<FileKind> sniffFileKind(const std::string& name) {
  DataFile f;
  if (!isBareName(name) || !f.open(name, OpenMode::ReadOnly)) return std::nullopt;
  // Zero-filled, so bytes past the end of a short file read as 0.
  char h[6] = {};
  const size_t got = f.readAt(0, h, sizeof h);
  if (f.readFailed()) return std::nullopt;
  FileKind kind;
  // The magic needs four bytes read; a shorter file falls through as a dictionary.
  kind.lexicon = got >= 4 && std::string_view(h, 4) == std::string_view(lex::kMagic, 4);
  kind.direction = uint8_t(h[dict::kDirectionOffset]);
  return kind;
}

// "B:C:V" -> a position.
bool parsePosition(std::string_view s, VersePosition& pos) {
  size_t a = s.find(':');
  // Both colons are required: "1:2" fails. With "1:2:3:4", the last part "3:4" goes to parseInt,
  // which refuses it.
  size_t b = a == std::string_view::npos ? a : s.find(':', a + 1);
  if (b == std::string_view::npos) return false;
  return parseInt(s.substr(0, a), pos.book) && parseInt(s.substr(a + 1, b - a - 1), pos.chapter) &&
         parseInt(s.substr(b + 1), pos.verse);
}

int checkTypedText(std::string_view arg, std::string_view stored, int width, bool raw) {
  if (!raw && !isValidUtf8(arg)) return fail(Msg::NotUtf8);
  // A negative width skips the size check.
  if (width >= 0 && stored.size() > size_t(width))
    return fail(Msg::TextTooWideForField, {std::string(arg), (long long)width});
  return 0;
}

void printRow(std::initializer_list<std::string_view> fields) {
  std::string line;
  bool first = true;
  for (auto f : fields) {
    if (!first) line += '\t';
    line += f;
    first = false;
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

void printMessage(std::FILE* stream, Msg id, std::string_view text) {
  std::fprintf(stream, "[%d] ", msgId(id));
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

void printRow(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) line += '\t';
    line += fields[i];
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

namespace {
// Zero-initialised before any registration runs, whatever the order of the files.
constexpr size_t kMaxCommands = 16;
Command registered[kMaxCommands];
size_t registeredCount = 0;
}  // namespace

bool registerCommand(const Command& command) {
  // The table has kMaxCommands entries, so one registration more aborts the program.
  if (registeredCount == kMaxCommands) std::abort();
  registered[registeredCount++] = command;
  return true;
}

std::span<const Command> commands() {
  // Sorts the table in place on every call; findCommand scans linearly, so it finds a name in
  // either order.
  std::sort(registered, registered + registeredCount,
            [](const Command& a, const Command& b) { return std::strcmp(a.name, b.name) < 0; });
  return {registered, registeredCount};
}

const Command* findCommand(std::string_view name) {
  for (size_t i = 0; i < registeredCount; ++i)
    if (name == registered[i].name) return &registered[i];
  return nullptr;
}

}  // namespace selin::cli
