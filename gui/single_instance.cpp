#include "gui/single_instance.h"

namespace selin::gui {

std::string argumentText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  if (text.size() > 299) text.resize(299);
  return text;
}

bool admitInstance(std::string_view arguments, InstanceLock& lock, Ui& ui,
                   const std::string& folder) {
  if (arguments.find("-nomutex") != std::string_view::npos) return true;
  switch (lock.acquire(folder)) {
    case InstanceLockResult::Acquired:
      return true;
    case InstanceLockResult::AlreadyRunning:
      showMessage(ui, 2105, Icon::Stop, Buttons::Ok, {}, Answer::Ok, 0, /*beepFirst=*/true);
      return false;
    case InstanceLockResult::CannotCreate:
      break;
  }
  showMessage(ui, 2103, Icon::Stop, Buttons::Ok, {}, Answer::Ok, 0, /*beepFirst=*/true);
  return false;
}

}  // namespace selin::gui
