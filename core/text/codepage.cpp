#include "text/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <unordered_map>
#include <vector>
#include <utility>

#include "platform/ui.h"
#include "text/unicode.h"

namespace selin {

const char* codePageName(int charset) {
  switch (charset) {
    case 0:
    case 1:
    case 2: return "CP1252";
    case 77: return "MACINTOSH";
    case 128: return "CP932";
    case 129: return "CP949";
    case 134: return "CP936";
    case 136: return "CP950";
    case 161: return "CP1253";
    case 162: return "CP1254";
    case 163: return "CP1258";
    case 177: return "CP1255";
    case 178: return "CP1256";
    case 186: return "CP1257";
    case 204: return "CP1251";
    case 222: return "CP874";
    case 238: return "CP1250";
    case 255: return "CP437";
    default: return "CP1252";
  }
}

namespace {

// iconv descriptors are costly to open; keep one per direction and character set for the run,
// in each thread: a descriptor holds the state of its conversion, so two threads converting at
// once (the importers' halves) must not share one.
struct DescriptorCache {
  std::map<std::pair<std::string, std::string>, iconv_t> open;
  ~DescriptorCache() {
    for (auto& [key, cd] : open)
      if (cd != iconv_t(-1)) iconv_close(cd);
  }
};

iconv_t descriptor(const char* to, const char* from) {
  thread_local DescriptorCache cache;
  auto key = std::make_pair(std::string(to), std::string(from));
  auto it = cache.open.find(key);
  if (it != cache.open.end()) return it->second;
  iconv_t cd = iconv_open(to, from);
  cache.open.emplace(key, cd);
  return cd;
}

}  // namespace

std::string latinToUtf8(std::string_view bytes, int charset) {
  std::string out;
  bool ascii = true;
  for (char c : bytes) ascii = ascii && uint8_t(c) < 0x80;
  if (ascii) return std::string(bytes);
  iconv_t cd = descriptor("UTF-8", codePageName(charset));
  if (cd == iconv_t(-1)) {
    for (char c : bytes) appendUtf8(out, uint8_t(c) < 0x80 ? char32_t(c) : 0xFFFD);
    return out;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Convert one byte at a time where a byte is undefined, so one bad byte costs one U+FFFD.
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  out.resize(bytes.size() * 4 + 8);
  char* o = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &o, &outLeft) != size_t(-1)) break;
    if (errno == E2BIG) break;  // cannot happen: 4 bytes per input byte suffice
    // EILSEQ or EINVAL: an undefined byte.
    ++in;
    --inLeft;
    std::string rep;
    appendUtf8(rep, 0xFFFD);
    for (char c : rep) {
      *o++ = c;
      --outLeft;
    }
  }
  out.resize(out.size() - outLeft);
  return out;
}

namespace {

// What iconv makes of single characters of one character set, asked once per character: a
// conversion is stateless from character to character, so the answer never changes. Word lists
// hold a few dozen different characters over millions of lines.
class CharacterMemo {
 public:
  explicit CharacterMemo(int charset) : cd_(descriptor(codePageName(charset), "UTF-8")) {}

  // Appends the bytes of code point cp (UTF-8 `utf8`, not ASCII); false when the character set
  // has none.
  bool append(std::string& out, char32_t cp, std::string_view utf8) {
    // Only the shortest form of a character is remembered; iconv judges any other alone.
    const size_t shortest = cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    Entry other;
    Entry* e = utf8.size() != shortest ? &other : cp < kSmall ? &small_[cp] : &large_[cp];
    if (!e->known) *e = convert(cp, utf8);
    if (e->length == 0) return false;
    out.append(e->bytes, e->length);
    return true;
  }

 private:
  struct Entry {
    bool known = false;
    uint8_t length = 0;  // 0: not convertible
    char bytes[6] = {};
  };
  static constexpr char32_t kSmall = 0x800;

  Entry convert(char32_t cp, std::string_view utf8) const {
    Entry e;
    e.known = true;
    if (cp == 0xFFFD || cd_ == iconv_t(-1)) return e;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* o = e.bytes;
    size_t outLeft = sizeof e.bytes;
    if (iconv(cd_, &in, &inLeft, &o, &outLeft) != size_t(-1) && inLeft == 0)
      e.length = uint8_t(o - e.bytes);
    return e;
  }

  iconv_t cd_;
  std::vector<Entry> small_ = std::vector<Entry>(kSmall);
  std::unordered_map<char32_t, Entry> large_;
};

CharacterMemo& memoFor(int charset) {
  thread_local std::map<std::string, CharacterMemo> memos;
  // Texts come in runs of one code page: the last one is found without a search.
  thread_local int lastCharset = -1;
  thread_local CharacterMemo* last = nullptr;
  if (last && charset == lastCharset) return *last;
  const char* name = codePageName(charset);
  auto it = memos.find(name);
  if (it == memos.end()) it = memos.emplace(name, CharacterMemo(charset)).first;
  lastCharset = charset;
  last = &it->second;
  return *last;
}

}  // namespace

std::string utf8ToLatin(std::string_view utf8, int charset, int* unconvertible) {
  std::string out;
  out.reserve(utf8.size());
  int bad = 0;
  CharacterMemo* memo = nullptr;
  for (size_t pos = 0; pos < utf8.size();) {
    if (uint8_t(utf8[pos]) < 0x80) {
      out += utf8[pos++];
      continue;
    }
    size_t start = pos;
    char32_t cp = nextCodePoint(utf8, pos);
    if (cp < 0x80) {
      out += char(cp);
      continue;
    }
    if (!memo) memo = &memoFor(charset);
    if (!memo->append(out, cp, utf8.substr(start, pos - start))) {
      out += '?';
      ++bad;
    }
  }
  if (unconvertible) *unconvertible = bad;
  return out;
}

std::string unrepresentableChars(std::string_view utf8, int charset) {
  std::u32string seen;
  std::string list;
  for (size_t pos = 0; pos < utf8.size();) {
    const size_t start = pos;
    const char32_t cp = nextCodePoint(utf8, pos);
    int bad = 0;
    if (cp < 0x80 || seen.find(cp) != std::u32string::npos) continue;
    utf8ToLatin(utf8.substr(start, pos - start), charset, &bad);
    if (bad == 0) continue;
    seen += cp;
    if (!list.empty()) list += ' ';
    appendUtf8(list, cp);
  }
  return list;
}

bool checkCodePageText(Ui& ui, std::string_view utf8, int charset) {
  const std::string chars = unrepresentableChars(utf8, charset);
  if (chars.empty()) return true;
  showMessage(ui, Msg::CharsNotInCodePage, Icon::Stop, Buttons::Ok,
              {chars, static_cast<long long>(charset)});
  return false;
}

}  // namespace selin
