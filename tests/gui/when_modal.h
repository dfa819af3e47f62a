// Acts on the next modal dialog of type T as soon as it is shown: the command that opens it
// blocks in the dialog's own event loop, where the helper's timer still runs.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace selin::test {

template <typename T>
void whenModal(std::function<void(T*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(dialog);
    }
  });
  timer->start();
}

}  // namespace selin::test
