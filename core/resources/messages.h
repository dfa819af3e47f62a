// The messages of the string table by name. A value is the text's id in the table, which the
// command-line tool prints as "[id] text" and the tests and scripts rely on, so an id never
// changes. A message's caption is, as a rule, the next id (captionOf); the captions named here
// are those passed on their own.
#pragma once

namespace selin {

enum class Msg : int {
  // The about box.
  AboutVersion = 2004,  // "SELIN verze: " before the version
  AboutCredits = 2005,
  AboutBuild = 2006,  // the build environment, before the build date

  // New files and the checks of a file chosen for a slot.
  WordWidthOutOfRange = 2009,
  FileNameCorrected = 2011,
  InformationCaption = 2012,
  FileNameInvalid = 2013,
  ErrorCaption = 2014,
  FileExistsOverwrite = 2015,
  CannotOpenFile = 2017,  // "... nelze otevřít! Zkontrolujte prosím nastavení programu"
  FileInUse = 2019,
  DictionaryFilterName = 2021,
  SortTableFilterName = 2023,
  SortTableFilterPattern = 2024,
  FileDamaged = 2025,
  FileDamagedCaption = 2026,
  WrongDirection = 2027,  // a dictionary of the other direction
  WrongFormat = 2029,
  SameFileTwice = 2031,
  NoDictionaryIntoHebrew = 2033,
  NoDictionaryFromHebrew = 2034,

  // Editing and maintaining dictionaries.
  BadWord = 2043,
  CannotOpenTempFile = 2045,
  SortOutOfMemory = 2047,
  OppositeDictionaryCaption = 2049,
  OppositeDictionaryOverwrite = 2050,
  AppendFileCaption = 2051,
  AppendFileOverwrite = 2052,
  AppendFilterName = 2053,
  AppendFilterPattern = 2054,
  AppendFileInUse = 2055,
  AppendWidthsDiffer = 2057,
  DictionaryInfo = 2059,
  WordCountIntoHebrew = 2065,
  WordCountFromHebrew = 2066,
  EditWordTip = 2076,
  DeleteWordTip = 2077,
  AddWordTip = 2078,
  OppositeDictionaryTip = 2079,
  FileNotAccessible = 2080,  // "Soubor %s nelze otevřít!": an input or output file of a command
  NoLexicon = 2089,
  LexiconFilterName = 2090,
  LexiconFilterPattern = 2091,
  SearchInItem = 2092,
  OutOfMemory = 2093,
  UnpairedMarks = 2098,
  SuspectWordCaption = 2100,
  DoubledVowel = 2101,
  LeadingVowel = 2102,
  CannotCreateInstanceLock = 2103,
  AlreadyRunning = 2105,
  NothingToExport = 2115,
  CodePageOutOfRange = 2117,
  CodePageNotInFont = 2119,
  CodePageNotInFontCaption = 2120,
  CannotAllocate = 2121,

  // Books, printing and settings.
  BookFilterName = 2123,
  BookFilterPattern = 2124,
  NoBook = 2125,
  NothingToPrint = 2137,
  NothingToPrintCaption = 2138,
  NoSettingsFile = 2145,
  BookFound = 2149,

  // Where the print dialog sends the pages, with the printer's name or the file's path.
  PrintingToPrinter = 5003,
  PrintingToFile = 5004,

  // Text the file's code page cannot hold.
  CharsNotInCodePage = 5100,

  // Word study: the word-tag files of tagged Bibles.
  WordTagsDamaged = 5201,
  WordTagsForeign = 5202,
  WordTagsNotWritten = 5203,
  NoWordTags = 5204,
  VerseNotTagged = 5205,
  Occurrences = 5210,
  KereLabel = 5211,
  LexiconEntryOf = 5212,
  AllLemmaOccurrences = 5213,
  LemmaInForm = 5214,
  ListEntryOccurrences = 5215,
  SearchLemmaAndForm = 5216,
  StrongNumberLabel = 5217,
  MorphologyLabel = 5218,
  LemmaSearchHint = 5219,
  NoLexiconHasEntry = 5220,

  // Lexicon record numbers that do not fit their eight-digit field.
  LexiconNumberOutOfRange = 5350,
  CannotReadFile = 5352,  // a read of a data file failed

  // The command-line tool.
  NoSuchRecord = 5400,  // a lexicon record number that names no live record

  // The importers' failures, each naming the file and mostly the line. Only the command line
  // prints them, so they have no captions and take consecutive ids.
  ImportMissingColumn = 5450,
  ImportNotUtf8 = 5451,
  ImportNoVerseNumbers = 5452,
  ImportVerseOutOfRange = 5453,
  ImportNoBookName = 5454,
  ImportUnknownBook = 5455,
  ImportRepeatedVerse = 5456,
  ImportBadXml = 5457,
  ImportBadVerseId = 5458,
  ImportEntryWithoutNumber = 5459,
  ImportEntryNumberOutOfRange = 5460,
  ImportEntryWithoutHeadword = 5461,
  ImportNoRecords = 5462,
  ImportTooManyBooks = 5463,
  ImportNamesMissingColumn = 5464,
  ImportSyncCodeTooLong = 5465,
  ImportNoXmlFiles = 5466,

  // File safety: locks, failed writes, damaged files, refused input.
  FileLockedByOther = 5600,
  DiskFull = 5602,
  WriteFailed = 5604,
  RenameFailed = 5606,
  LeftoverTempFilesRemoved = 5608,
  ExportOntoSource = 5610,
  UnfinishedEditRepaired = 5612,
  NotUtf8 = 5614,
  TextTooWideForField = 5616,
  RecordTextTooLong = 5618,
  NoSuchVerse = 5620,
  UnreadableBytes = 5622,
  DamagedRewriteQuestion = 5624,
  BadSearchRange = 5626,
  NoVerseMatches = 5628,
  BadPrintRange = 5630,
  ItemTooWideForField = 5632,
  DictionaryDamaged = 5634,
  DamagedDictionaryRewriteQuestion = 5636,
  LeftoverNewFileTempsRemoved = 5638,
  ExportOntoOpenFile = 5640,
};

// The id as the string table and "[id] text" know it.
constexpr int msgId(Msg m) { return static_cast<int>(m); }
// The caption shown with `m` unless another is passed: by the program's rule the next id.
constexpr Msg captionOf(Msg m) { return static_cast<Msg>(msgId(m) + 1); }

}  // namespace selin
