/*
 * Renders a widget without showing it: it is polished and given a native window if it has none,
 * then grabbed; saving first creates the target folder.
 */
#include "gui/screenshot.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace selin::gui {

QImage renderWidget(QWidget& widget) {
  widget.ensurePolished();
  if (!widget.testAttribute(Qt::WA_WState_Created)) widget.winId();
  return widget.grab().toImage();
}

bool saveScreenshot(QWidget& widget, const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QImage image = renderWidget(widget);
  return !image.isNull() && image.save(path, "PNG");
}

}  // namespace selin::gui
