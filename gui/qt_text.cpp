#include "gui/qt_text.h"

#include "resources/strings.h"

namespace selin::gui {

QString uiText(int id) { return fromUtf8(stringText(id)); }

}  // namespace selin::gui
