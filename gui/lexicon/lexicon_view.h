// The lexicon text view beside the word list: the rendered record of list row 0, its own
// vertical scroll bar, and the right-click menu that looks up or searches for the word under
// the mouse.
#pragma once

#include <QScrollBar>
#include <functional>
#include <string>

#include "app/window_rules.h"
#include "gui/rtf_view.h"

namespace selin::gui {

class LexiconView : public RtfView {
  Q_OBJECT

 public:
  // The view and its scroll bar are both children of `parent`.
  explicit LexiconView(QWidget* parent);

  QScrollBar* scrollBar() const { return bar_; }
  void placeView(int x, int y, int width, int height);
  void placeScrollBar(int x, int y, int width, int height);
  void setShown(bool shown);
  // The Windows character set of the lexicon's Latin text (copying, selected words).
  void setCharset(int charset) {
    charset_ = charset;
    setLatinCharset(charset);
  }

  // Shows a rendered document (empty: clears the view) and moves to its top.
  void showDocument(std::string_view rtf);

  // The menu is offered only while this returns true (no input window open).
  void setMenuAllowed(std::function<bool()> allowed) { menuAllowed_ = std::move(allowed); }
  // One more menu entry after the word entries: its text (none while empty) and its command.
  void setExtraEntry(std::function<QString()> text, std::function<void()> run) {
    extraText_ = std::move(text);
    extraRun_ = std::move(run);
  }

  // The selection as stored bytes and whether it is Hebrew (all in a Hebrew face).
  std::string selectedBytes(bool* hebrew) const;

 signals:
  // A menu entry was chosen for the selected text (bytes as stored, cut to 49 bytes).
  void wordChosen(selin::WordAction action, const std::string& bytes, bool hebrew);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void syncBarFromView();

  QScrollBar* bar_;
  std::function<bool()> menuAllowed_;
  std::function<QString()> extraText_;
  std::function<void()> extraRun_;
  bool syncing_ = false;
  int charset_ = 238;
};

}  // namespace selin::gui
