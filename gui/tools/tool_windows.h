// The tool windows the main window creates at start-up (the character table) and the splash
// picture, for the code that talks to them besides the main window: the book discovery writes
// its progress into the splash, the tests click the table.
#pragma once

namespace selin::gui {

class CharTableWindow;
class SplashWindow;

// The character table of the running program, or nullptr before createToolWindows().
CharTableWindow* charTableWindow();
// The splash window while it exists, or nullptr.
SplashWindow* splashWindow();

}  // namespace selin::gui
