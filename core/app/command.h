// The main window's commands: its menu entries, toolbar buttons and accelerators, and the two
// notifications of its search edit. A command's number is also the string-table id of its menu
// text, so the menus are built from the table by these numbers.
#pragma once

namespace selin {

enum class Command : int {
  SearchTextChanged = 900,  // the search edit's text changed (a live look-up when switched on)
  Lookup = 902,             // "Hledej", with the type filter or the full-text pattern
  ToolEdit = 904,           // the toolbar's edit, add and delete buttons
  ToolAdd = 906,
  ToolDelete = 908,
  FilterChanged = 910,  // the filter edit's text changed: it applies its own rules

  NewFile = 1010,
  OpenDictionaries = 1020,
  OpenLexicons = 1025,
  OpenBooks = 1027,
  About = 1030,
  Quit = 1040,
  HelpContents = 1042,
  HomePage = 1044,
  Psalm117 = 1046,
  Primer = 1048,
  Mirrors = 1049,
  Sort = 1050,
  OppositeDictionary = 1060,
  RemoveRepeated = 1070,
  Append = 1080,
  ExportRtf = 1082,
  ExportHandheld = 1083,
  LookupWithoutFilter = 1087,
  Title = 1090,
  AddWord = 1092,
  EditWord = 1094,
  DeleteWord = 1096,
  FinalLetter = 1098,
  SwitchDirection = 1100,
  SelectPair = 1120,     // + pair 0..2
  SelectLexicon = 1123,  // + lexicon 0..2
  HebrewPattern = 1130,
  SearchAllFields = 1131,
  SearchComment = 1132,
  SearchItem = 1133,  // + header item 0..9
  IgnoreVowels = 1150,
  WholeWords = 1152,
  Options = 1200,
  Print = 1202,
  ToggleBook = 1210,       // + book slot 0..5
  SynchroniseBook = 1220,  // + book slot 0..5
  BookSearch = 1230,

  // The accelerators.
  KeyScript = 1410,       // Alt+S: the other Hebrew face
  KeyDirection = 1420,    // Alt+O
  KeyAdd = 1430,          // Alt+A
  KeyEdit = 1440,         // Alt+E
  KeyDelete = 1450,       // Alt+D
  KeyFinalLetter = 1460,  // Alt+N, the one command that also reaches an open input window
  KeyHelp = 1470,         // F1
};

// Command `first` + n of a numbered group (SelectPair, SelectLexicon, SearchItem, ToggleBook,
// SynchroniseBook).
constexpr Command nthCommand(Command first, int n) { return Command(int(first) + n); }
// The n of `c` in the group that starts at `first`; -1 when `c` is not one of its `count`.
constexpr int commandIndex(Command c, Command first, int count) {
  const int n = int(c) - int(first);
  return n >= 0 && n < count ? n : -1;
}

}  // namespace selin
