// The splash picture shown while the program starts, with a status strip below it in which the
// book discovery reports its progress.
//
// The timer and a left or right click hide the splash, but only once start-up has finished;
// before that they are ignored (a timer tick that came too early is followed by the next one).
// The splash is only hidden, never destroyed, until the program ends.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace selin::gui {

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  // A topmost frameless window owned by `owner`, centred on the screen; the timer runs when
  // `milliseconds` is above 0.
  SplashWindow(QWidget* owner, int milliseconds);

  // The status strip, "Static Text" at first. A text wider than the strip is
  // shortened in the middle, so its beginning and its end both show.
  void setStatusText(const QString& text);
  QLabel* statusStrip() const { return strip_; }
  // Start-up has finished: from now on the timer and clicks hide the splash.
  void startUpFinished() { finished_ = true; }
  bool timerActive() const { return timer_.isActive(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void dismiss();

  QPixmap picture_;
  QLabel* strip_;
  QTimer timer_;
  bool finished_ = false;
};

}  // namespace selin::gui
