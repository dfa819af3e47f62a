// Renders a widget to a PNG file, for tests and for people reviewing changes; works on the
// offscreen platform (QT_QPA_PLATFORM=offscreen) as on a desktop.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace selin::gui {

// The widget as it is drawn now (it need not be shown on a screen).
QImage renderWidget(QWidget& widget);
// Writes renderWidget() to `path` as PNG, creating its folder; false on failure.
bool saveScreenshot(QWidget& widget, const QString& path);

}  // namespace selin::gui
