// Lexicon records as RTF documents in the lexicon display frame.
//
// Item and comment text carry a small markup: "{" opens a Hebrew run and "}" closes it. In
// display mode the markup switches fonts and colours; in editor mode the braces stay visible
// (escaped) and every field is wrapped in "#", so that the record editor's plain text is the
// stored fields wrapped in "#".
#pragma once

#include "lexicon/lexicon_file.h"
#include "lexicon/lexicon_list.h"
#include "platform/limits.h"
#include "rtf/frame.h"

namespace selin {

enum class LexiconRenderMode { Display = 0, Editor = 1 };

// Writes the document of `record` into `out` (cleared first) and ends it with two NULs.
// `script` selects the script Hebrew face.
void renderLexiconRecord(const LexiconSlot& slot, const LexiconRecord& record,
                         const RtfFrame& frame, bool script, LexiconRenderMode mode,
                         RtfOutput& out);

// The editor document of a record with empty fields, shown when a record is added.
void renderEmptyLexiconRecord(const LexiconSlot& slot, const RtfFrame& frame, RtfOutput& out);

// Renders the record of list row 0 in display mode into `out`. False, with `out` empty, when the
// list is empty or the record can no longer be read. `current` receives the record read.
bool showCurrentLexiconRecord(LexiconSlot& slot, const LexiconList& list, const RtfFrame& frame,
                              bool script, RtfOutput& out, LexiconRecord& current);

}  // namespace selin
