// Widgets carry the name of their role ("patternEdit", "wholeWordsCheck"), so that tests and
// accessibility tools find them.
#pragma once

#include <QString>

namespace selin::gui {

template <typename W>
W* withName(W* widget, const char* role) {
  widget->setObjectName(QString::fromLatin1(role));
  return widget;
}

}  // namespace selin::gui
