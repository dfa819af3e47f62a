// The application shell's state: the settings, the six dictionary slots, three lexicon slots
// and six book slots, the word list and lexicon list, and the main window's active selection.
//
// One AppState lives for the whole run and is passed by reference to everything that works on
// it; a test builds its own. The operations on it are what the main window's commands do to the
// core, in three headers included here: startup_shutdown.h (start-up and shutdown),
// selection.h (selecting a pair or a lexicon, switching direction, lookups, scrolling) and
// view_texts.h (the menu, status and tooltip texts); the window only turns them into widgets.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/command.h"
#include "app/run_mode.h"
#include "app/selection.h"
#include "app/settings.h"
#include "app/startup_shutdown.h"
#include "app/view_texts.h"
#include "book/book_file.h"
#include "book/book_open.h"
#include "book/book_search.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/word_list.h"
#include "export/handheld.h"
#include "lexicon/lexicon_file.h"
#include "lexicon/lexicon_list.h"
#include "lexicon/search.h"
#include "platform/ui.h"
#include "print/print_layout.h"
#include "rtf/frame.h"
#include "words/word_study.h"

namespace selin {

// Input modes of the word and record input windows.
enum class InputMode { None = 0, Add = 1, Edit = 2, Delete = 3 };

// The main window's run-time state.
struct MainWindowState {
  int activeKind = 0;       // 0 dictionary, 1 lexicon
  int activeDirection = 1;  // 0 into Hebrew, 1 from Hebrew (always 1 for a lexicon)
  int activeSlot = 0;       // pair or lexicon 0..2
  InputMode inputMode = InputMode::None;
  // Full-text search options of lexicon mode; not saved. Vowels are ignored by default.
  LexiconSearchOptions search{false, true, false, kSearchAllFields};
  int activeBook = 0;
  // The one-shot flag of the character table: the next typed character goes in untranslated.
  bool rawNextChar = false;

  bool lexiconMode() const { return activeKind == 1; }
};

struct AppState {
  RunContext run;
  AppSettings settings;
  bool settingsLoaded = false;

  DictionarySlots dict;
  std::array<LexiconSlot, kLexiconSlots> lex;
  BookSlots books = makeBookSlots();
  DiscoveredBooks discovered;  // the book files of the working directory, found at start-up
  BookSearchState bookSearch;  // the book search: options, range, hits, results window
  WordStudy words;             // word tags of the books, Strong's numbers of the lexicons

  HandheldCharTable handheldTable;  // the handheld export's character table, loaded by "..."
  PrintSettings print;              // the print dialog's choices, kept between its openings

  MainWindowState main;
  WordList list;          // dictionary mode
  LexiconList lexList;    // lexicon mode
  LexiconRecord current;  // the record of lexicon row 0 as last shown

  FontWorkingCopy fonts;
  RtfFrame lexFrame;  // built for the active lexicon's code page
  int lexFrameCharset = -1;

  OpenMode dataMode() const { return run.dataFileMode(); }
};

}  // namespace selin
