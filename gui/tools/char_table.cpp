#include "gui/tools/char_table.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "gui/hebrew_fonts.h"
#include "gui/hebrew_line_edit.h"
#include "gui/qt_text.h"
#include "resources/strings.h"
#include "tools/char_table.h"

namespace selin::gui {

namespace {

QPointer<HebrewLineEdit>& priorityField() {
  static QPointer<HebrewLineEdit> field;
  return field;
}

}  // namespace

CharTableWindow::CharTableWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("CharTableClass"));
  setWindowTitle(uiText(2003));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setCursor(Qt::ArrowCursor);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  setAutoFillBackground(true);
  loadHebrewFonts();
}

void CharTableWindow::setScript(bool script) {
  if (script_ == script) return;
  script_ = script;
  update();
}

void CharTableWindow::setTopmost(bool topmost) {
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == topmost) return;
  const bool wasVisible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
  if (wasVisible) show();  // changing the flags hides a window
}

int CharTableWindow::cellAt(const QPoint& point) const {
  return charTableCellAt(point.x(), point.y(), width(), height());
}

void CharTableWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  const QFont letters = hebrewFont(script_, 38), signs = hebrewFont(script_, 50);
  for (int cell = 0; cell < kCharTableCells; ++cell) {
    if (cell == kFinalToggleCell) continue;
    const CharTableGlyphPlace place = charTableGlyphPlace(cell);
    painter.setFont(place.fontHeight == 38 ? letters : signs);
    const QString glyph = fromGlyphs(std::string(1, char(charTableCells()[size_t(cell)].code)));
    // The text's top is at place.top; the glyph box is as wide as a cell may draw.
    const QRect box(place.x, place.top, 60, place.fontHeight * 2);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, glyph);
  }
  QFont terminal(QStringLiteral("Terminal"));
  terminal.setStyleHint(QFont::TypeWriter);
  terminal.setPixelSize(kEndTextHeight);
  terminal.setWeight(QFont::Weight(kEndTextWeight));
  painter.setFont(terminal);
  painter.drawText(QRect(kEndTextX, kEndTextY, 40, 20), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromLatin1(namedText("chartable.end_cell").data()));
  const int w = width(), h = height();
  for (int i = 1; i < kCharTableColumns; ++i) painter.drawLine(i * w / 6, 0, i * w / 6, h);
  for (int i = 1; i < kCharTableRows; ++i) painter.drawLine(0, i * h / 7, w, i * h / 7);
}

void CharTableWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int cell = cellAt(event->position().toPoint());
  if (cell < 0) return;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  emit characterTyped(charTableCode(cell, shift));
}

bool CharTableWindow::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int cell = cellAt(help->pos());
    if (toolTips_ && cell >= 0)
      QToolTip::showText(help->globalPos(), uiText(kCharTableToolTipBase + cell), this);
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void typeIntoField(HebrewLineEdit& field, int code) {
  if (code == kFinalLetterToggle)
    field.toggleFinalLetter();
  else
    field.typeRawGlyph(uint8_t(code));
}

void setPriorityCharReceiver(HebrewLineEdit* field) { priorityField() = field; }

HebrewLineEdit* priorityCharReceiver() {
  HebrewLineEdit* f = priorityField();
  return f && f->isVisible() ? f : nullptr;
}

}  // namespace selin::gui
