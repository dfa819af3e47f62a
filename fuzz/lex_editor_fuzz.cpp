// The record editor's text over arbitrary bytes: syntax check, splitting into fields, the
// Hebrew-run test at every caret and the format walk. Spans stay inside the text, fields stay
// within their limits, and a text that passes the check splits into fields free of "#".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lexicon/edit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace selin;
  if (size == 0) return 0;
  const int items = data[0] % 11;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const bool ok = checkLexiconEditorText(text);
  LexiconRecord record;
  splitLexiconEditorText(text, items, record);
  for (int i = 0; i < lex::kMaxItems; ++i) {
    if (record.items[size_t(i)].size() > size_t(lex::kMaxItemWidth)) std::abort();
    if (i >= items && !record.items[size_t(i)].empty()) std::abort();
    if (record.items[size_t(i)].find('#') != std::string::npos) std::abort();
  }
  if (record.comment.size() > lex::kMaxComment) std::abort();
  if (record.comment.find('#') != std::string::npos) std::abort();
  (void)ok;

  for (size_t caret = 0; caret <= text.size() && caret < 512; ++caret) {
    EditorRun run = findEditorRun(text, caret);
    if (run.inside && (run.start > caret || run.end < caret || run.end >= text.size() ||
                       text[run.start - 1] != '{' || text[run.end] != '}'))
      std::abort();
  }
  size_t previousEnd = 0;
  for (const EditorFormatSpan& span : lexiconEditorFormats(text)) {
    if (span.start < previousEnd || span.start + span.length > text.size() || span.length == 0)
      std::abort();
    previousEnd = span.start + span.length;
  }
  return 0;
}
