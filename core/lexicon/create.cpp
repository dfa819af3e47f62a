/*
 * Turns the new-lexicon dialog form into a file holding only a header. The shared checks come
 * first. Then item widths are clamped, attribute positions become codes and labels are cut.
 * Finally the header is built and written through replaceFile.
 */
#include "lexicon/create.h"

#include <algorithm>

namespace selin {

// Every position other than 1 or 2, including an out-of-range one, gives the paragraph-break code.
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
  // Forces the lexicon type whatever the caller set, so the shared checks apply the lexicon rules.
  form.fields.type = kNewLexicon;
  const std::optional<NewFilePlan> plan = checkNewFileDialog(form.fields, namesInUse, ui);
  if (!plan) return NewLexiconResult::Stay;
  const std::string name = plan->fileName;
  NewLexiconHeader header;
  header.title = plan->title;
  header.keyWidth = plan->width;
  header.codePage = plan->codePage;
  // Only the first itemCount items are used, with the count clamped to 0..kMaxItems.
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
  const ReplaceResult r = replaceFile(name, [&](OutFile& out) { return out.write(bytes); });
  if (r != ReplaceResult::Done) {
    // On failure `createdName` is left unchanged.
    showReplaceFailure(ui, r, name);
    return NewLexiconResult::Failed;
  }
  createdName = name;
  return NewLexiconResult::Created;
}

}  // namespace selin
