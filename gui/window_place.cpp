#include "gui/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "app/layout.h"

namespace selin::gui {

SettingsRect windowPlace(const QWidget& window) {
  const QRect g = window.geometry();
  return {g.x(), g.y(), g.x() + g.width(), g.y() + g.height()};
}

void restoreWindowPlace(QWidget& window, const SettingsRect& place, QSize minimum) {
  std::vector<LayoutRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect a = screen->availableGeometry();
    screens.push_back({a.x(), a.y(), a.width(), a.height()});
  }
  // The frame is unknown until the window manager has mapped the window: the lowest pixels of
  // any title bar, enough to grab it, stand for it.
  constexpr int kTitleStrip = 20;
  const LayoutRect saved = {place.left, place.top,
                            std::max(minimum.width(), place.right - place.left),
                            std::max(minimum.height(), place.bottom - place.top)};
  const LayoutRect r = placeOnScreens(saved, screens, kTitleStrip);
  window.setGeometry(r.x, r.y, r.width, r.height);
}

}  // namespace selin::gui
