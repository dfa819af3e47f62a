/*
 * Parses RTF in a single pass: run dispatches braces, backslashes and plain bytes, control and
 * controlWord update the current GroupState, and text routes each byte by that state's destination
 * to a run, a font entry, a colour entry or nowhere. Opening a group pushes a copy of the state
 * and closing it restores that copy, so formatting and destinations end with their group. A font
 * entry is collected in font_ until its ';', the next \f or the end of its group, and colour
 * components are collected in color_ until ';'. Runs gather in paragraph_ until \par or an escaped
 * line break moves it to the result.
 */
#include "rtf/rtf_reader.h"

#include <algorithm>
#include <array>

namespace selin {
namespace {

constexpr size_t kMaxWordLength = 32;  // RTF control words are at most 32 letters
constexpr size_t kMaxFaceName = 255;
constexpr size_t kMaxTableEntries = 1024;  // fonts and colours; real documents have a handful
// Digits are clamped at each step, so the value cast to int later never overflows; both 1e9 and
// -1e9 fit.
constexpr long long kMaxParameter = 1'000'000'000;
constexpr int kMaxSize = 3276;  // the largest half-point size RTF allows

enum class Destination { Text, FontTable, ColorTable, Skip };

struct CharFormat {
  int font = 0;
  int size = kDefaultRtfSize;
  // -1 is the automatic colour, kept until a \cf is read.
  int color = -1;
  bool bold = false;
  bool italic = false;
  bool operator==(const CharFormat&) const = default;
};

// What a '{' saves and the matching '}' restores.
struct GroupState {
  CharFormat chars;
  RtfAlignment alignment = RtfAlignment::Left;
  Destination destination = Destination::Text;
};

// Destinations whose content is not document text.
constexpr std::array<std::string_view, 28> kSkippedDestinations = {"stylesheet",
                                                                   "info",
                                                                   "pict",
                                                                   "header",
                                                                   "footer",
                                                                   "headerl",
                                                                   "headerr",
                                                                   "headerf",
                                                                   "footerl",
                                                                   "footerr",
                                                                   "footerf",
                                                                   "footnote",
                                                                   "object",
                                                                   "fldinst",
                                                                   "themedata",
                                                                   "colorschememapping",
                                                                   "latentstyles",
                                                                   "listtable",
                                                                   "listoverridetable",
                                                                   "rsidtbl",
                                                                   "generator",
                                                                   "xmlnstbl",
                                                                   "filetbl",
                                                                   "revtbl",
                                                                   "pgdsctbl",
                                                                   "mmathPr",
                                                                   "datastore",
                                                                   "bkmkstart"};

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  ParsedRtf run() {
    while (pos_ < in_.size()) {
      char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        openGroup();
      } else if (c == '}') {
        ++pos_;
        closeGroup();
      } else if (c == '\\') {
        control();
      } else {
        ++pos_;
        // Line breaks in the source are not text; other control bytes but tab are dropped.
        if (uint8_t(c) >= 0x20 || c == '\t') text(c);
      }
    }
    // A font entry with neither ';' nor a closing brace is still added. Text after the last \par
    // becomes a paragraph only if it holds a run.
    finishFont();
    if (!paragraph_.runs.empty()) out_.paragraphs.push_back(std::move(paragraph_));
    return std::move(out_);
  }

 private:
  void openGroup() {
    if (stack_.size() >= size_t(kMaxRtfDepth)) {
      ++overflow_;  // read deeper groups flat
      return;
    }
    stack_.push_back(state_);
  }

  void closeGroup() {
    // A '}' first balances an unpushed '{', so pops match only the groups that were pushed.
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) return;  // an unbalanced "}" closes nothing
    // A font entry ended by its group rather than by ';' is stored before the outer state returns.
    if (state_.destination == Destination::FontTable) finishFont();
    state_ = stack_.back();
    stack_.pop_back();
  }

  void control() {
    ++pos_;  // the backslash
    if (pos_ >= in_.size()) return;
    char c = in_[pos_];
    if (!isLetter(c)) {
      ++pos_;
      switch (c) {
        case '\\':
        case '{':
        case '}': text(c); break;
        case '\'': hexByte(); break;
        // Marks only the current group: restoring the state at its '}' ends the skip.
        case '*': state_.destination = Destination::Skip; break;
        case '\r':
        case '\n':
          if (state_.destination == Destination::Text) endParagraph();
          break;
        case '~': text(' '); break;
        case '_': text('-'); break;
        default: break;  // \- optional hyphen and unknown symbols
      }
      return;
    }
    size_t start = pos_;
    while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
    // Keeping 33 letters of a longer word means it matches none of the known words, which are all
    // shorter.
    std::string_view word = in_.substr(start, std::min(pos_ - start, kMaxWordLength + 1));
    bool hasParam = false;
    long long param = 0;
    // A '-' is a sign only before a digit; in "\li-x" no parameter is read and the '-' is read
    // next as text.
    bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1]);
    if (negative) ++pos_;
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
      hasParam = true;
      param = std::min(param * 10 + (in_[pos_] - '0'), kMaxParameter);
      ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    controlWord(word, hasParam, int(param));
  }

  void hexByte() {
    // With fewer than two bytes after \' the reading stops at the end of the input.
    if (pos_ + 1 >= in_.size()) {
      pos_ = in_.size();
      return;
    }
    int hi = hexValue(in_[pos_]), lo = hexValue(in_[pos_ + 1]);
    if (hi < 0 || lo < 0) return;  // not an escape: the characters are read as they come
    pos_ += 2;
    text(char(hi * 16 + lo));
  }

  void controlWord(std::string_view w, bool hasParam, int param) {
    Destination& dest = state_.destination;
    // Inside a skipped group every word is ignored, nested destination words included, so nothing
    // there switches the destination back.
    if (dest == Destination::Skip) return;
    CharFormat& ch = state_.chars;
    if (w == "fonttbl") {
      dest = Destination::FontTable;
    } else if (w == "colortbl") {
      dest = Destination::ColorTable;
      // Each table starts with an automatic entry until red, green or blue is given.
      color_ = RtfRgb{0, 0, 0, true};
    } else if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), w) !=
               kSkippedDestinations.end()) {
      dest = Destination::Skip;
    } else if (dest == Destination::FontTable) {
      // Each \f closes the entry before it, so entries without ';' still reach the table.
      if (w == "f") {
        finishFont();
        pendingFont_ = true;
        font_ = RtfFontInfo{param, 0, {}};
      } else if (w == "fcharset" && pendingFont_) {
        font_.charset = param;
      }
    } else if (dest == Destination::ColorTable) {
      // Example: \red300 gives 255 and \red-5 gives 0.
      int v = std::clamp(param, 0, 255);
      if (w == "red") color_.red = v, color_.automatic = false;
      if (w == "green") color_.green = v, color_.automatic = false;
      if (w == "blue") color_.blue = v, color_.automatic = false;
    } else if (w == "f") {
      ch.font = param;
    } else if (w == "fs") {
      // Example: \fs0 or a bare \fs gives 24, and \fs9999 gives 3276.
      ch.size = param > 0 ? std::min(param, kMaxSize) : kDefaultRtfSize;
    } else if (w == "cf") {
      // \cf-1 selects entry 0, not the automatic colour.
      ch.color = std::max(param, 0);
    } else if (w == "b") {
      // \b and \b1 turn bold on and \b0 turns it off; \i works the same way.
      ch.bold = !hasParam || param != 0;
    } else if (w == "i") {
      ch.italic = !hasParam || param != 0;
    } else if (w == "plain") {
      // Resets font, size, colour, bold and italic; alignment is outside CharFormat and stays.
      ch = CharFormat{};
      ch.font = out_.defaultFont;
    } else if (w == "deff") {
      out_.defaultFont = param;
      // Only while no \f has appeared in text, so a later \deff never overrides a font that was
      // chosen explicitly.
      if (!sawFont_) ch.font = param;
    } else if (w == "pard") {
      // Alignment is the only paragraph property kept, so \pard resets only that.
      state_.alignment = RtfAlignment::Left;
    } else if (w == "ql") {
      state_.alignment = RtfAlignment::Left;
    } else if (w == "qr") {
      state_.alignment = RtfAlignment::Right;
    } else if (w == "qc") {
      state_.alignment = RtfAlignment::Center;
    } else if (w == "qj") {
      state_.alignment = RtfAlignment::Justify;
    } else if (w == "par") {
      endParagraph();
    } else if (w == "tab") {
      text('\t');
    } else if (w == "line") {
      text('\n');
    }
    // Only an \f in text counts; an \f inside the font table does not.
    if (w == "f" && dest == Destination::Text) sawFont_ = true;
  }

  void text(char c) {
    switch (state_.destination) {
      case Destination::Text: {
        const CharFormat& ch = state_.chars;
        // A paragraph's first byte, or a format change, starts a new run; equal formats extend the
        // last run. The charset is taken from the font table as it stands now, and is 0 when \f
        // names no listed font.
        if (paragraph_.runs.empty() || !(runFormat_ == ch)) {
          RtfRun r;
          r.font = ch.font;
          const RtfFontInfo* f = out_.font(ch.font);
          r.charset = f ? f->charset : 0;
          r.size = ch.size;
          r.color = ch.color;
          r.bold = ch.bold;
          r.italic = ch.italic;
          paragraph_.runs.push_back(std::move(r));
          runFormat_ = ch;
        }
        paragraph_.runs.back().bytes += c;
        // A last paragraph without \par keeps the alignment its text was written with, even
        // when the closing "}" of the document restores the outer state.
        paragraph_.alignment = state_.alignment;
        break;
      }
      case Destination::FontTable:
        // Text before the table's first \f, or after an entry's ';', belongs to no entry and is
        // dropped.
        if (!pendingFont_) break;
        if (c == ';') {
          finishFont();
        } else if (font_.name.size() < kMaxFaceName) {
          font_.name += c;
        }
        break;
      case Destination::ColorTable:
        // Each ';' adds one entry: in "{\colortbl;\red255\green0\blue0;}" the empty first entry is
        // automatic and red is index 1.
        if (c == ';') {
          if (out_.colors.size() < kMaxTableEntries) out_.colors.push_back(color_);
          color_ = RtfRgb{0, 0, 0, true};
        }
        break;
      case Destination::Skip: break;
    }
  }

  void finishFont() {
    if (!pendingFont_) return;
    pendingFont_ = false;
    // Leading and trailing blanks are trimmed; a name of only blanks becomes empty.
    size_t b = font_.name.find_first_not_of(' ');
    size_t e = font_.name.find_last_not_of(' ');
    font_.name = b == std::string::npos ? std::string() : font_.name.substr(b, e - b + 1);
    // Past kMaxTableEntries the entry is dropped, but the pending entry still ends.
    if (out_.fonts.size() < kMaxTableEntries) out_.fonts.push_back(std::move(font_));
    font_ = {};
  }

  void endParagraph() {
    // Empty paragraphs are pushed too, so "\par\par" gives two paragraphs.
    paragraph_.alignment = state_.alignment;
    out_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = {};
  }

  std::string_view in_;
  size_t pos_ = 0;
  GroupState state_;
  std::vector<GroupState> stack_;
  // Count of opening braces past kMaxRtfDepth that were not pushed; each is consumed by the next
  // '}'.
  int overflow_ = 0;
  bool sawFont_ = false;
  bool pendingFont_ = false;
  RtfFontInfo font_;
  RtfRgb color_{0, 0, 0, true};
  // The format of the last run in paragraph_; it is compared only while that paragraph has runs.
  CharFormat runFormat_;
  RtfParagraph paragraph_;
  ParsedRtf out_;
};

}  // namespace

std::string RtfParagraph::text() const {
  std::string s;
  for (const RtfRun& r : runs) s += r.bytes;
  return s;
}

const RtfFontInfo* ParsedRtf::font(int index) const {
  // A linear search in which, among duplicate indexes, the first entry wins.
  for (const RtfFontInfo& f : fonts)
    if (f.index == index) return &f;
  return nullptr;
}

const RtfRgb* ParsedRtf::color(int index) const {
  // -1 and any index past the end of the table give nullptr.
  if (index < 0 || size_t(index) >= colors.size()) return nullptr;
  return &colors[size_t(index)];
}

ParsedRtf parseRtf(std::string_view rtf, size_t maxBytes) {
  // substr clips maxBytes to the input's size, so a larger limit reads the whole input.
  return Reader(rtf.substr(0, maxBytes)).run();
}

}  // namespace selin
