/*
 * Supports the new-file dialog: it checks and normalizes the dialog fields into a NewFilePlan,
 * then writes a file holding only a header built from that plan, today's date and the chosen sort
 * order. checkNewFileDialog must succeed before createDictionaryFile runs. It may rewrite the code
 * page text, title and name fields to what was accepted. A custom sort order is loaded through
 * sortTableFileChoice and loadCustomSortOrder.
 */
#include "dictionary/new_file.h"

#include <cctype>
#include <cstring>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "resources/strings.h"
#include "text/decimal.h"

namespace selin {

using namespace dict;

// Any type other than kNewFromHebrew and kNewLexicon gets ".2he".
std::string_view newFileExtension(int type) {
  switch (type) {
    case kNewFromHebrew: return ".he2";
    case kNewLexicon: return ".lex";
    default: return ".2he";
  }
}

namespace {

// Reads a number as "%d" or "%u" would: leading white space, an optional sign, digits; the
// rest of the text is ignored. Values beyond the int range saturate.
std::optional<long long> scanNumber(std::string_view s, bool isUnsigned) {
  size_t end = 0;
  const std::optional<long long> v = scanDecimal(s, end);
  // "%u" turns a negative number into a huge one ("-0" too): out of any range here.
  if (v && isUnsigned && s.substr(0, end).find('-') != std::string_view::npos)
    return (1LL << 32) + *v;
  return v;
}

}  // namespace

std::optional<NewFilePlan> checkNewFileDialog(NewFileFields& fields,
                                              std::span<const std::string> namesInUse, Ui& ui) {
  NewFilePlan plan;
  plan.type = fields.type;
  // The width is read only for a custom width; otherwise plan.width keeps its default.
  if (fields.customWidth) {
    auto w = scanNumber(fields.widthText, false);
    if (!w || *w < kMinWidth || *w > kMaxWidth) {
      showMessage(ui, Msg::WordWidthOutOfRange, Icon::Warning);
      return std::nullopt;
    }
    plan.width = int(*w);
  }
  auto cp = scanNumber(fields.codePageText, true);
  // The field shows the number as it was read, even when it is then rejected: " 12abc" becomes
  // "12" and "-1" becomes "4294967295".
  if (cp) fields.codePageText = std::to_string(*cp);
  if (!cp || *cp < 0 || *cp > 255) {
    showMessage(ui, Msg::CodePageOutOfRange, Icon::Warning);
    return std::nullopt;
  }
  plan.codePage = int(*cp);

  if (size_t nul = fields.title.find('\0'); nul != std::string::npos) fields.title.resize(nul);
  // Leaves room for the terminator in the kTitleSize-byte title field.
  if (fields.title.size() > kTitleSize - 1) fields.title.resize(kTitleSize - 1);
  plan.title = fields.title;

  if (size_t dot = fields.name.find('.'); dot != std::string::npos) {
    // The name is corrected only when what follows its first dot is not already the extension
    // the file gets.
    const bool corrected = fields.name.substr(dot) != newFileExtension(fields.type);
    // Example: "words.2he" for an into-Hebrew file is cut to "words" silently; "words.txt" is cut
    // too, with FileNameCorrected. A name that starts with a dot becomes empty and fails below
    // without that message.
    fields.name.resize(dot);
    if (corrected && !fields.name.empty())
      showMessage(ui, Msg::FileNameCorrected, Icon::Information);
  }
  if (fields.name.empty() || !isBareName(fields.name)) {
    showMessage(ui, Msg::FileNameInvalid, Icon::Stop);
    return std::nullopt;
  }
  // A name over 63 characters is refused without a message.
  if (fields.name.size() > 63) return std::nullopt;
  plan.fileName = fields.name + std::string(newFileExtension(fields.type));

  for (const std::string& used : namesInUse)
    if (!used.empty() && sameFileName(used, plan.fileName)) {
      showMessage(ui, Msg::FileInUse, Icon::Stop, Buttons::Ok, {plan.fileName});
      return std::nullopt;
    }
  if (fileExists(plan.fileName) &&
      showMessage(ui, Msg::FileExistsOverwrite, Icon::Stop, Buttons::YesNo) != Answer::Yes)
    return std::nullopt;
  return plan;
}

HeaderBytes newDictionaryHeader(const NewFilePlan& plan, const SortTable& order,
                                std::string_view date) {
  // Starts zeroed, so a date shorter than kDateSize leaves zeros after it; both widths take the
  // plan's width and both counts start at 0.
  HeaderBytes h{};
  std::memcpy(h.data(), kMagic, 4);
  h[kFormatOffset] = kFormat;
  h[kDirectionOffset] = plan.type == kNewFromHebrew ? kFromHebrew : kIntoHebrew;
  std::memcpy(h.data() + kDateOffset, date.data(), std::min(date.size(), kDateSize));
  auto title = titleField(plan.title);
  std::memcpy(h.data() + kTitleOffset, title.data(), title.size());
  h[kLatinWidthOffset] = uint8_t(plan.width);
  h[kHebrewWidthOffset] = uint8_t(plan.width);
  h[kAlwaysOneOffset] = 1;
  putHeaderInt(h, kCountOffset, 0);
  putHeaderInt(h, kDeletedOffset, 0);
  putHeaderInt(h, kCodePageOffset, plan.codePage);
  auto ties = packTieFlags(order);
  std::memcpy(h.data() + kTieOffset, ties.data(), ties.size());
  std::memcpy(h.data() + kOrderOffset, order.entries.data(), order.entries.size());
  return h;
}

bool createDictionaryFile(const NewFilePlan& plan, const SortTable& order, Ui& ui) {
  HeaderBytes h = newDictionaryHeader(plan, order, todayDate());
  const ReplaceResult r =
      replaceFile(plan.fileName, [&](OutFile& out) { return out.write(h.data(), h.size()); });
  if (r != ReplaceResult::Done) showReplaceFailure(ui, r, plan.fileName);
  return r == ReplaceResult::Done;
}

FileChoice sortTableFileChoice() {
  FileChoice c;
  c.filters.push_back({std::string(stringText(Msg::SortTableFilterName)),
                       std::string(stringText(Msg::SortTableFilterPattern))});
  return c;
}

std::optional<SortTable> loadCustomSortOrder(const std::string& path, Ui& ui) {
  auto t = loadSortTableText(path);
  if (!t) {
    showMessage(ui, Msg::FileNotAccessible, Icon::Warning, Buttons::Ok,
                {std::string(baseName(path))});
  } else if (t->size() == 0) {
    // No order at all: every key would compare equal.
    showMessage(ui, Msg::WrongFormat, Icon::Stop, Buttons::Ok, {std::string(baseName(path))});
    t.reset();
  }
  return t;
}

}  // namespace selin
