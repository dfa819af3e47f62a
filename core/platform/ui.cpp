/*
 * Implements placeholder filling and the message helpers that build a Message from string-table
 * ids and hand it to the Ui.
 */
#include "platform/ui.h"

#include "platform/files.h"
#include "resources/strings.h"

namespace selin {

std::string fillMessage(std::string_view pattern, const std::vector<MessageArg>& args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // A lone % at the end of the pattern is copied as it is.
    if (c != '%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    size_t j = i + 1;
    if (pattern[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    while (j < pattern.size() && pattern[j] == 'l') ++j;
    // An unknown conversion copies only the %, and the letter follows as plain text: "%x" stays
    // "%x".
    if (j >= pattern.size() || (pattern[j] != 's' && pattern[j] != 'd')) {
      out += c;
      continue;
    }
    if (next < args.size()) {
      const MessageArg& a = args[next++];
      // The argument's kind decides the output, not the placeholder: a string fills %d as text.
      if (const auto* s = std::get_if<std::string>(&a))
        out += *s;
      else
        out += std::to_string(std::get<long long>(a));
    }
    i = j;
  }
  return out;
}

Answer showMessage(Ui& ui, Msg textId, Icon icon, Buttons buttons, std::vector<MessageArg> args,
                   Answer defaultAnswer, std::optional<Msg> captionId, bool beepFirst) {
  Message m;
  m.textId = textId;
  m.captionId = captionId.value_or(captionOf(textId));
  m.text = fillMessage(stringText(textId), args);
  m.caption = std::string(stringText(m.captionId));
  m.icon = icon;
  m.buttons = buttons;
  // With YesNo buttons the Ok default would name no button, so it becomes Yes.
  if (buttons == Buttons::YesNo && defaultAnswer == Answer::Ok) defaultAnswer = Answer::Yes;
  m.defaultAnswer = defaultAnswer;
  m.beepFirst = beepFirst;
  return ui.show(m);
}

void showReplaceFailure(Ui& ui, ReplaceResult result, const std::string& name) {
  showMessage(ui, replaceFailureMessage(result), Icon::Stop, Buttons::Ok, {name});
}

void showReadFailure(Ui& ui, const std::string& name) {
  // Only the bare file name is shown here, unlike showReplaceFailure, which shows name as given.
  showMessage(ui, Msg::CannotReadFile, Icon::Stop, Buttons::Ok, {std::string(baseName(name))});
}

bool reportFileLockState(Ui& ui, const DataFile& file, const std::string& name) {
  // True only for a busy file; the counts of removed leftovers are reported only when the file is
  // not busy.
  if (file.busy()) {
    showMessage(ui, Msg::FileLockedByOther, Icon::Stop, Buttons::Ok, {name});
    return true;
  }
  if (int n = file.removedTemporaries(); n > 0)
    showMessage(ui, Msg::LeftoverTempFilesRemoved, Icon::Warning, Buttons::Ok,
                {name, (long long)n});
  if (int n = file.removedOrphans(); n > 0)
    showMessage(ui, Msg::LeftoverNewFileTempsRemoved, Icon::Warning, Buttons::Ok, {(long long)n});
  return false;
}

}  // namespace selin
