/*
 * Builds the RTF document of a lexicon record in an RtfOutput: the frame's header, each header
 * item as label plus text, a paragraph break, the comment, then the trailer and the terminating
 * NULs. Display mode leaves out system-data items and turns braces into font switches. Editor mode
 * keeps every item, escapes the braces and wraps each field in "#". showCurrentLexiconRecord
 * rereads the record at list row 0's offset before rendering it, so the list must already be
 * filled.
 */
#include "lexicon/render.h"

namespace selin {
namespace {

constexpr std::string_view kParagraph = "\r\n\\par ";
constexpr std::string_view kFiveSpaces = "     ";

void renderItem(std::string_view text, const RtfFrame& frame, bool script, bool editor,
                RtfOutput& out) {
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '{') {
      if (editor) out.append("\\{");
      out.append(frame.itemHebrewFor(script));
      ++i;
    } else if (c == '}') {
      out.append(frame.itemLatin);
      if (editor) out.append("\\}");
      ++i;
    } else {
      // appendEscaped returns how many bytes it consumed, so i advances by that count rather than
      // by one.
      i += out.appendEscaped(text, i);
    }
  }
}

// In display mode the switch back to Latin after a run waits for the next byte that is copied
// unchanged: escaped bytes and line breaks right after a run stay in the Hebrew style, and "}{"
// gives no switch at all.
void renderComment(std::string_view text, const RtfFrame& frame, bool script, bool editor,
                   RtfOutput& out) {
  bool latinPending = false;
  for (size_t i = 0; i < text.size();) {
    // The size is checked before each byte, so a long comment stops once the whole document
    // reaches kLexiconCommentLimit; the closing "#" and the trailer are still appended after it.
    if (out.size() >= kLexiconCommentLimit) break;
    const uint8_t c = uint8_t(text[i]);
    if (c == '{') {
      if (editor) out.append("\\{");
      out.append(frame.commentHebrewFor(script));
      latinPending = false;
      ++i;
    } else if (c == '}') {
      if (editor) {
        out.append(frame.commentLatin);
        out.append("\\}");
      } else {
        latinPending = true;
      }
      ++i;
    } else if (c == '\\' || c >= 0x80 ||
               (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      // Backslashes, bytes from 0x80 up and CRLF pairs go through appendEscaped and leave
      // latinPending set, so "}\r\nab" switches back to Latin only before "a".
      i += out.appendEscaped(text, i);
    } else {
      if (latinPending) {
        out.append(frame.commentLatin);
        latinPending = false;
      }
      out.append(char(c));
      ++i;
    }
  }
}

}  // namespace

void renderLexiconRecord(const LexiconSlot& slot, const LexiconRecord& record,
                         const RtfFrame& frame, bool script, LexiconRenderMode mode,
                         RtfOutput& out) {
  const bool editor = mode == LexiconRenderMode::Editor;
  out.clear();
  out.append(frame.header);
  for (int i = 0; i < slot.itemCount && i < lex::kMaxItems; ++i) {
    const LexiconHeaderItem& item = slot.items[size_t(i)];
    if (!editor && isSystemData(item.attribute)) continue;
    std::string_view text = record.items[size_t(i)];
    // Stored items are NUL-padded to their width: with width 5 and bytes "ab\0\0\0" the text
    // becomes "ab". A negative width gives empty text.
    text = text.substr(0, size_t(std::max(item.width, 0)));
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    out.append(frame.itemLabel);
    out.append(item.label);
    if (editor) out.append('#');
    renderItem(text, frame, script, editor, out);
    if (editor) out.append('#');
    // Attribute 0 ends the item with a paragraph; every other attribute, system data included,
    // with five spaces.
    out.append(item.attribute == lex::kAttrBreak ? kParagraph : kFiveSpaces);
  }
  out.append(kParagraph);
  out.append(frame.commentLatin);
  if (editor) out.append('#');
  std::string_view comment = record.comment;
  if (size_t nul = comment.find('\0'); nul != std::string_view::npos)
    comment = comment.substr(0, nul);
  renderComment(comment, frame, script, editor, out);
  if (editor) out.append('#');
  out.append(frame.trailer);
  out.terminate();
}

void renderEmptyLexiconRecord(const LexiconSlot& slot, const RtfFrame& frame, RtfOutput& out) {
  out.clear();
  out.append(frame.header);
  // Unlike display mode, every item is listed here, system data included, with its label in the
  // comment's Latin style and an empty "##" field.
  for (int i = 0; i < slot.itemCount && i < lex::kMaxItems; ++i) {
    const LexiconHeaderItem& item = slot.items[size_t(i)];
    out.append(frame.commentLatin);
    out.append(item.label);
    out.append("##");
    out.append(item.attribute == lex::kAttrBreak ? kParagraph : kFiveSpaces);
  }
  out.append(kParagraph);
  out.append(frame.commentLatin);
  out.append("#   #\\par ");
  out.append(frame.trailer);
  out.terminate();
}

bool showCurrentLexiconRecord(LexiconSlot& slot, const LexiconList& list, const RtfFrame& frame,
                              bool script, RtfOutput& out, LexiconRecord& current) {
  out.clear();
  if (list.filled <= 0 || !slot.usable()) return false;
  current.offset = list.rows[0].offset;
  // A forward read passes over deleted records, so if row 0's record was deleted, the next live
  // record is shown and returned in current.
  if (!readLexiconRecord(slot, current, ReadDirection::Forward, true)) return false;
  renderLexiconRecord(slot, current, frame, script, LexiconRenderMode::Display, out);
  return true;
}

}  // namespace selin
