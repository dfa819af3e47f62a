/*
 * Implements the splash window: the splash picture with a one-line status strip under it, centred
 * on the primary screen. Both the timer and a left or right click call dismiss, which only hides
 * the window once startUpFinished has set the flag. Until then the timer keeps firing, since it is
 * never stopped before dismissal, so the first tick after start-up hides the splash.
 */
#include "gui/tools/splash.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "gui/tools/program_art.h"

namespace selin::gui {

namespace {
constexpr int kWidth = 322, kHeight = 215, kStripHeight = 20;
}

SplashWindow::SplashWindow(QWidget* owner, int milliseconds)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(splashPicture()),
      strip_(new QLabel(QStringLiteral("Static Text"), this)) {
  setObjectName(QStringLiteral("splashWindow"));
  // The window is 322 x 234: the strip starts one row above the picture's last row, so the strip's
  // top frame line covers that row.
  setFixedSize(kWidth, kHeight - 1 + kStripHeight);
  strip_->setObjectName(QStringLiteral("statusStrip"));
  strip_->setGeometry(0, kHeight - 1, kWidth, kStripHeight);
  strip_->setAutoFillBackground(true);
  strip_->setFrameStyle(QFrame::Box | QFrame::Plain);
  strip_->setIndent(4);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    // Centring uses the picture's height, not the full window height, so the strip hangs below the
    // screen centre.
    move(s.x() + (s.width() - kWidth) / 2, s.y() + (s.height() - kHeight) / 2);
  }
  connect(&timer_, &QTimer::timeout, this, &SplashWindow::dismiss);
  // A value of 0 or less leaves the timer off, so only a click can dismiss.
  if (milliseconds > 0) timer_.start(milliseconds);
}

void SplashWindow::setStatusText(const QString& text) {
  // The room is the strip's contents width minus the indent on both sides, which is the space left
  // for text.
  const int room = strip_->contentsRect().width() - 2 * strip_->indent();
  strip_->setText(strip_->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, picture_);
}

void SplashWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) dismiss();
}

void SplashWindow::dismiss() {
  // Before start-up has finished, dismissal is ignored and the timer keeps running.
  if (!finished_) return;
  timer_.stop();
  hide();
}

}  // namespace selin::gui
