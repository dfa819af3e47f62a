// The program's own pictures, drawn at run time: the program icon and the splash picture.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace selin::gui {

// The program icon (shown by the about box and usable as the window icon).
QIcon programIcon();
// The splash picture, 322 x 215 pixels.
QPixmap splashPicture();

}  // namespace selin::gui
