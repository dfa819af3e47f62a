/*
 * Replays a script: show() and chooseFile() record each request, then take the next queued answer
 * or file. When the queue is empty they fall back to the message's default answer or to no file.
 * ids() and shown() read back the recorded messages.
 */
#include "support/recording_ui.h"

#include <algorithm>

namespace selin::test {

Answer RecordingUi::show(const Message& message) {
  messages.push_back(message);
  if (answers_.empty()) return message.defaultAnswer;
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

std::optional<std::string> RecordingUi::chooseFile(const FileChoice& choice) {
  fileChoices.push_back(choice);
  if (files_.empty()) return std::nullopt;
  auto f = files_.front();
  files_.pop_front();
  return f;
}

std::vector<int> RecordingUi::ids() const {
  std::vector<int> out;
  for (const auto& m : messages) out.push_back(msgId(m.textId));
  return out;
}

// Any one of the three messages counts as a write failure.
bool RecordingUi::showedWriteFailure() const {
  return shown(Msg::CannotOpenTempFile) || shown(Msg::WriteFailed) || shown(Msg::RenameFailed);
}

bool RecordingUi::shown(Msg id) const {
  return std::any_of(messages.begin(), messages.end(),
                     [id](const Message& m) { return m.textId == id; });
}

}  // namespace selin::test
