// The lexicon record reader over arbitrary bytes: forward and backward reads, finding by number,
// lookup and the rendering of what was read. Every read terminates inside the file, a forward
// read always advances, and backward reads only move towards the header.
//
// Input: byte 0 chooses the layout. Odd: the input is the whole file. Even: byte 1 is the key
// width, byte 2 the item count, the next ten bytes the item widths and attributes (as pairs
// packed into one byte each), and the rest follows a well-formed header as the record area.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lexicon/lexicon_file.h"
#include "lexicon/render.h"
#include "lexicon/search.h"
#include "platform/file_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace selin;
  std::string file;
  if (size > 0 && (data[0] & 1)) {
    file.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  } else {
    NewLexiconHeader h;
    h.date = "20240101";
    h.keyWidth = size > 1 ? 1 + data[1] % 100 : 30;
    const int items = size > 2 ? data[2] % 11 : 0;
    for (int i = 0; i < items; ++i) {
      const uint8_t b = size > size_t(3 + i) ? data[3 + i] : 0;
      LexiconHeaderItem item;
      item.width = b % 50;
      item.attribute = (b & 0x80) ? 16 : (b & 0x40) ? 1 : 0;
      item.label = "L";
      h.items.push_back(item);
    }
    file = buildLexiconHeader(h);
    if (size > 13) file.append(reinterpret_cast<const char*>(data + 13), size - 13);
  }
  // The file is read from memory.
  MemoryFileSystem files;
  UseFileSystem use(files);
  files.put("f.lex", std::move(file));

  SilentUi ui;
  LexiconSlot slot;
  slot.open = 1;
  slot.fileName = "f.lex";
  if (openLexiconSlot(slot, ui, "Arial", OpenMode::ReadOnly) != LexiconFileCheck::Ok) return 0;

  RtfFrameInputs inputs;
  inputs.latinFace = "Arial";
  inputs.latinSize = 22;
  inputs.hebrewSize = 45;
  const RtfFrame frame = buildRtfFrames(inputs, kDefaultLexiconColors);
  RtfOutput out;

  LexiconRecord r;
  r.offset = lex::kHeaderSize;
  int64_t last = -1;
  int count = 0;
  while (readLexiconRecord(slot, r, ReadDirection::Forward, true)) {
    if (r.offset <= last || r.length < slot.fixedRecordSize() ||
        r.offset + r.length > slot.fileSize)
      std::abort();
    if (r.comment.size() > lex::kMaxComment) std::abort();
    if (count++ < 4) {
      renderLexiconRecord(slot, r, frame, false, LexiconRenderMode::Display, out);
      if (out.bytes().size() > RtfOutput::kCapacity) std::abort();
      renderLexiconRecord(slot, r, frame, true, LexiconRenderMode::Editor, out);
    }
    last = r.offset;
    r.offset += r.length;
  }
  r.offset = slot.fileSize;
  int64_t previous = slot.fileSize;
  while (readLexiconRecord(slot, r, ReadDirection::Backward, false)) {
    if (r.offset >= previous || r.offset < int64_t(lex::kHeaderSize)) std::abort();
    previous = r.offset;
  }
  for (int n : {0, 1, 2, 3, slot.recordCount}) {
    const int64_t offset = FindLexiconRecordByNumber(slot, n);
    if (offset != 0 && (offset < int64_t(lex::kHeaderSize) || offset >= slot.fileSize))
      std::abort();
  }
  LexiconList list;
  lexiconLookup(slot, list, ui, "A", "", {});
  lexiconPageDown(slot, list);
  lexiconPageUp(slot, list);
  lexiconLineUp(slot, list);
  LexiconSearchOptions options;
  options.wholeWords = true;
  lexiconLookup(slot, list, ui, "", "a", options);
  return 0;
}
