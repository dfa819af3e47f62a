// A Ui for tests: answers questions from a script and records every message shown.
#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui.h"

namespace selin {

// Test failures name a message by its string-table id.
inline void PrintTo(Msg m, std::ostream* os) { *os << msgId(m); }

}  // namespace selin

namespace selin::test {

class RecordingUi : public Ui {
 public:
  // Answers for the next questions, in order; when the script is empty a question gets its
  // default answer.
  void script(std::initializer_list<Answer> answers) { answers_.insert(answers_.end(), answers); }
  void scriptFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  void setFontInstalled(bool installed) { fontInstalled_ = installed; }

  Answer show(const Message& message) override;
  void beep() override { ++beeps; }
  void setWaitCursor(bool on) override {
    waitCursorOn = on;
    if (on) ++waitCursorUses;
  }
  std::optional<std::string> chooseFile(const FileChoice& choice) override;
  bool fontIsInstalled(std::string_view, int) override { return fontInstalled_; }

  // The string-table ids of the messages shown, in order.
  std::vector<int> ids() const;
  // True if message `id` was shown.
  bool shown(Msg id) const;
  bool shown(int id) const { return shown(static_cast<Msg>(id)); }
  // True if a message told why a write failed (the temporary file cannot be created, the
  // write, the rename).
  bool showedWriteFailure() const;
  void clear() {
    messages.clear();
    beeps = 0;
  }

  std::vector<Message> messages;
  std::vector<FileChoice> fileChoices;
  int beeps = 0;
  int waitCursorUses = 0;
  bool waitCursorOn = false;

 private:
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> files_;
  bool fontInstalled_ = true;
};

}  // namespace selin::test
