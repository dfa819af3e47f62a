// Help, the primer and web links: the HTML help that travels inside the program, shown in the
// program's help window, the primer document of the working directory and the web pages, which
// open through QDesktopServices; a missing browser or document is not reported.
#pragma once

#include <QString>
#include <QUrl>

#include "app/command.h"

class QWidget;

namespace selin::gui {

// The help page names: the contents and the Psalm 117 topic.
inline constexpr const char* kHelpContentsPage = "index.html";
inline constexpr const char* kPsalm117Page = "zalm117.html";
// The primer document, looked up in the working directory.
inline constexpr const char* kPrimerFile = "primer.pdf";

// Opens a URL with the desktop's browser; true when one was started (OpenWebLink).
bool openWebLink(const QUrl& url);

// The help commands: about box, help contents, home page, Psalm 117, primer and mirrors
// search. The help pages show in the help window of `parent`'s main window. False for any
// other command.
bool runHelp(QWidget* parent, Command c);

// Starts "FontUpdate.bin" from the working directory and waits for it to end, then pauses two
// seconds so fonts it installed become visible. False when there is no such program.
bool runFontUpdater();

}  // namespace selin::gui
