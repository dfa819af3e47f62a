/*
 * Implements the Hebrew character table window and the rule for delivering its characters. The
 * window draws each cell from the shared table data, maps a click to a cell and a code, and sends
 * that code out through characterTyped; tooltips name the cell under the cursor. typeIntoField
 * applies a code to a field, and a file-level guarded pointer holds the optional field that takes
 * characters first.
 */
#include "gui/tools/char_table.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "gui/hebrew_fonts.h"
#include "gui/hebrew_line_edit.h"
#include "gui/qt_text.h"
#include "resources/strings.h"
#include "tools/char_table.h"

namespace selin::gui {

namespace {

// The QPointer becomes null by itself when the registered field is destroyed, so a stale field is
// never returned.
QPointer<HebrewLineEdit>& priorityField() {
  static QPointer<HebrewLineEdit> field;
  return field;
}

}  // namespace

CharTableWindow::CharTableWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("charTable"));
  setWindowTitle(uiText(2003));
  // WA_OpaquePaintEvent is valid because paintEvent fills the whole rectangle before drawing.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::ArrowCursor);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setAutoFillBackground(true);
  // The Hebrew fonts are loaded before the first paint needs them.
  loadHebrewFonts();
}

void CharTableWindow::setScript(bool script) {
  // Skips the repaint when the face does not change.
  if (script_ == script) return;
  script_ = script;
  update();
}

void CharTableWindow::setTopmost(bool topmost) {
  // Returns early when the flag already matches, because changing it hides the window.
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == topmost) return;
  const bool wasVisible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (wasVisible) show();  // changing the flags hides a window
}

int CharTableWindow::cellAt(const QPoint& point) const {
  // The window's current size is passed in, so cell hit-testing follows resizing.
  return charTableCellAt(point.x(), point.y(), width(), height());
}

void CharTableWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  // Two sizes are made once per paint: 38 for the cells whose place asks for that height, 50 for
  // all the others.
  const QFont letters = hebrewFont(script_, 38), signs = hebrewFont(script_, 50);
  // Each glyph's ink is centred on its nominal cell centre.
  auto drawCentred = [&painter](const QFont& font, const QString& text, QPoint centre) {
    // The outline's bounds, not the font metrics: a vowel point has no advance, and its ink
    // lies beside its origin.
    QPainterPath outline;
    // The text is laid out at the origin, so the centre of its bounds is the offset from origin to
    // ink centre; subtracting it from the cell centre puts the ink in the middle.
    outline.addText(0, 0, font, text);
    const QPointF ink = outline.boundingRect().center();
    painter.setFont(font);
    painter.drawText(QPointF(centre) - ink, text);
  };
  for (int cell = 0; cell < kCharTableCells; ++cell) {
    const CharTableGlyphPlace place = charTableGlyphPlace(cell);
    const QPoint centre(place.centreX, place.centreY);
    // The toggle cell shows a named text in a fixed-width face instead of a glyph from the table.
    if (cell == kFinalToggleCell) {
      QFont terminal(QStringLiteral("Terminal"));
      terminal.setStyleHint(QFont::TypeWriter);
      terminal.setPixelSize(kEndTextHeight);
      terminal.setWeight(QFont::Weight(kEndTextWeight));
      drawCentred(terminal, fromUtf8(namedText("chartable.end_cell")), centre);
      continue;
    }
    // The cell's one-byte code is turned into a string through the font's glyph mapping.
    const QString glyph = fromGlyphs(std::string(1, char(charTableCells()[size_t(cell)].code)));
    drawCentred(place.fontHeight == 38 ? letters : signs, glyph, centre);
  }
  const int w = width(), h = height();
  // Grid lines use integer division, so with a width of 300 the vertical lines fall at 50, 100,
  // 150, 200 and 250, and no line is drawn on the outer edge.
  for (int i = 1; i < kCharTableColumns; ++i) painter.drawLine(i * w / 6, 0, i * w / 6, h);
  for (int i = 1; i < kCharTableRows; ++i) painter.drawLine(0, i * h / 7, w, i * h / 7);
}

void CharTableWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int cell = cellAt(event->position().toPoint());
  // Clicks outside the grid type nothing.
  if (cell < 0) return;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  // With Shift held, charTableCode gives the cell's alternative code instead of the normal one.
  emit characterTyped(charTableCode(cell, shift));
}

bool CharTableWindow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int cell = cellAt(help->pos());
    // When tooltips are off or the cursor is outside the grid, any open tooltip is hidden.
    if (toolTips_ && cell >= 0)
      QToolTip::showText(help->globalPos(), uiText(kCharTableToolTipBase + cell), this);
    else
      QToolTip::hideText();
    // Tooltip events are always consumed here, so the base class never shows a tooltip of its own.
    return true;
  }
  return QWidget::event(event);
}

void typeIntoField(HebrewLineEdit& field, int code) {
  // The toggle code changes the last letter; every other code is inserted as a raw glyph byte.
  if (code == kFinalLetterToggle)
    field.toggleFinalLetter();
  else
    field.typeRawGlyph(uint8_t(code));
}

void setPriorityCharReceiver(HebrewLineEdit* field) { priorityField() = field; }

HebrewLineEdit* priorityCharReceiver() {
  HebrewLineEdit* f = priorityField();
  // A registered field that is hidden is treated as absent, so characters go to the normal
  // receiver.
  return f && f->isVisible() ? f : nullptr;
}

}  // namespace selin::gui
