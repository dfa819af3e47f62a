// The pictures of the main window's toolbars, drawn at run time: the edit toolbar (edit,
// delete, add), the selector toolbar (closed slot, dictionary pair, lexicon, book states and
// the opposite direction) and the book-search button.
#pragma once

#include <QIcon>

namespace selin::gui {

// Edit toolbar images: 0 edit, 1 delete, 2 add.
QIcon editToolbarIcon(int image);
// Selector images: 0 slot closed, 1 pair open, 2 active pair, 3 lexicon open, 4 active lexicon,
// 5 book hidden, 6 book shown, 7 active book shown, 8 opposite direction.
QIcon selectorIcon(int image);
// The book search button.
QIcon bookSearchIcon();

}  // namespace selin::gui
