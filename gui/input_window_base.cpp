/*
 * Base for the tool windows that edit the file: it owns the OK and Storno buttons and the shared
 * cancel path. It also relayouts on resize, and a close request becomes a cancel. Subclasses
 * supply confirm, layoutControls and any extra undo in cancelled.
 */
#include "gui/input_window_base.h"

#include <QCloseEvent>

#include "gui/qt_text.h"

namespace selin::gui {

InputWindowBase::InputWindowBase(AppState& state, Ui& ui, QWidget* parent, const QString& name,
                                 QSize minimum)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), state_(state), ui_(ui) {
  setObjectName(name);
  setMinimumSize(minimum);
}

void InputWindowBase::addOkCancel() {
  ok_ = new QPushButton(uiText(2038), this);
  cancel_ = new QPushButton(uiText(2039), this);
  connect(ok_, &QPushButton::clicked, this, &InputWindowBase::confirm);
  connect(cancel_, &QPushButton::clicked, this, &InputWindowBase::cancel);
}

void InputWindowBase::cancel() {
  // finished(false) is emitted only when an input mode was active, so repeated cancels or closes
  // do not report twice.
  const bool wasOpen = state_.main.inputMode != InputMode::None;
  state_.main.inputMode = InputMode::None;
  hide();
  cancelled();
  if (wasOpen) emit finished(false);
}

void InputWindowBase::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutControls();
}

void InputWindowBase::closeEvent(QCloseEvent* event) {
  // Refusing the close keeps the widget alive; cancel hides it instead.
  event->ignore();
  cancel();
}

}  // namespace selin::gui
