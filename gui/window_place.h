// Saving and restoring where top-level windows are.
//
// A window is kept by its client area, without the frame the window manager draws: placed with
// setGeometry, the client area is exactly where the window manager maps it, and geometry()
// reports the same rectangle back, so starting and quitting without touching a window leaves
// its place unchanged whatever frame surrounds it. A place whose title bar would be off every
// screen is moved back onto the nearest screen.
#pragma once

#include <QSize>

#include "app/settings.h"

class QWidget;

namespace selin::gui {

// The window's client area in screen coordinates, as the settings keep it.
SettingsRect windowPlace(const QWidget& window);
// Puts the window's client area at `place`, at least `minimum` large, moved onto a screen when
// its title bar would otherwise be off every screen and shrunk to that screen when larger.
void restoreWindowPlace(QWidget& window, const SettingsRect& place, QSize minimum = {});

}  // namespace selin::gui
