#include "lexicon/create.h"

#include <strings.h>

#include <cctype>
#include <climits>

namespace selin {
namespace {

// "%d" as the dialog reads it: blanks, a sign and at least one digit.
bool readInt(std::string_view text, long long& value) {
  size_t i = 0;
  while (i < text.size() && std::isspace(uint8_t(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || !std::isdigit(uint8_t(text[i]))) return false;
  long long v = 0;
  while (i < text.size() && std::isdigit(uint8_t(text[i]))) {
    v = std::min<long long>(v * 10 + (text[i++] - '0'), LLONG_MAX / 16);
  }
  value = negative ? -v : v;
  return true;
}

constexpr size_t kMaxNameLength = 63;

}  // namespace

uint8_t lexiconAttributeCode(int listPosition) {
  switch (listPosition) {
    case 1: return lex::kAttrSpaces;
    case 2: return lex::kAttrSystemData;
    default: return lex::kAttrBreak;
  }
}

std::array<NewLexiconItem, lex::kMaxItems> NewLexiconForm::defaultItems() {
  std::array<NewLexiconItem, lex::kMaxItems> items;
  for (int i = 0; i < lex::kMaxItems; ++i) items[size_t(i)].label = "Item " + std::to_string(i + 1);
  return items;
}

NewLexiconResult createLexiconFromForm(NewLexiconForm& form,
                                       const std::vector<std::string>& namesInUse, Ui& ui,
                                       std::string& createdName) {
  int keyWidth = lex::kStandardKeyWidth;
  if (form.customWidth) {
    long long w = 0;
    if (!readInt(form.widthText, w) || w < 5 || w > lex::kMaxKeyWidth) {
      showMessage(ui, 2009, Icon::Warning);
      return NewLexiconResult::Stay;
    }
    keyWidth = int(w);
  }
  long long codePage = 0;
  if (!readInt(form.codePageText, codePage) || codePage < 0 || codePage > 255) {
    showMessage(ui, 2117, Icon::Warning);
    return NewLexiconResult::Stay;
  }
  form.codePageText = std::to_string(codePage);
  if (form.title.size() > lex::kTitleSize - 1) form.title.resize(lex::kTitleSize - 1);

  if (size_t dot = form.name.find('.'); dot != std::string::npos) {
    form.name.resize(dot);
    if (!form.name.empty()) showMessage(ui, 2011, Icon::Information);
  }
  if (form.name.empty() || !isBareName(form.name)) {
    showMessage(ui, 2013, Icon::Stop);
    return NewLexiconResult::Stay;
  }
  if (form.name.size() > kMaxNameLength) return NewLexiconResult::Stay;
  const std::string name = form.name + ".lex";
  for (const std::string& used : namesInUse) {
    if (!used.empty() && strcasecmp(used.c_str(), name.c_str()) == 0) {
      showMessage(ui, 2019, Icon::Stop, Buttons::Ok, {name});
      return NewLexiconResult::Stay;
    }
  }
  if (fileExists(name) &&
      showMessage(ui, 2015, Icon::Stop, Buttons::YesNo, {}, Answer::Yes) != Answer::Yes)
    return NewLexiconResult::Stay;

  NewLexiconHeader header;
  header.title = form.title;
  header.keyWidth = keyWidth;
  header.codePage = int(codePage);
  const int n = std::clamp(form.itemCount, 0, lex::kMaxItems);
  for (int i = 0; i < n; ++i) {
    const NewLexiconItem& item = form.items[size_t(i)];
    LexiconHeaderItem h;
    h.width = std::clamp(item.width, 0, lex::kMaxItemWidth);
    h.attribute = lexiconAttributeCode(item.attribute);
    h.label = item.label.substr(0, lex::kLabelSize - 1);
    header.items.push_back(h);
  }
  const std::string bytes = buildLexiconHeader(header);
  if (replaceFile(name, kTempFileName, [&](OutFile& out) { return out.write(bytes); }) !=
      ReplaceResult::Done) {
    showMessage(ui, 2045, Icon::Stop);
    return NewLexiconResult::Failed;
  }
  createdName = name;
  return NewLexiconResult::Created;
}

}  // namespace selin
