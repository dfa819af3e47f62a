// The program's two Hebrew display fonts: loading them into the application and making fonts
// of them at the program's sizes.
//
// Both fonts are built into the program (scripts/make_fonts.py makes them) and registered with
// QFontDatabase at start, so they are present whether or not the desktop has them installed.
#pragma once

#include <QFont>
#include <QString>

namespace selin::gui {

inline constexpr const char* kHebrewFamily = "HebrewUniversal";
inline constexpr const char* kHebrewScriptFamily = "HebrewUniversalS";

// Registers both fonts once; true when both families are available afterwards.
bool loadHebrewFonts();

// The family of the regular or the script (cursive) face.
QString hebrewFamily(bool script);
// True for either face's name, in any letter case (font names are matched that way).
bool isHebrewFamily(const QString& family);

// A Hebrew font whose line height (ascent + descent) is `cellHeight` pixels, as the settings'
// Hebrew font height means it.
QFont hebrewFont(bool script, int cellHeight);

}  // namespace selin::gui
