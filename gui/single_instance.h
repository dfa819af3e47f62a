// The single-instance rule of the desktop program: a second copy is refused while one runs,
// unless its argument text contains "-nomutex".
#pragma once

#include <string>
#include <string_view>

#include "platform/instance_lock.h"
#include "platform/ui.h"

namespace selin::gui {

// The argument text as the program reads it: the arguments after the program name, joined by
// blanks, at most 299 characters.
std::string argumentText(int argc, char** argv);

// Takes the lock (in `folder`, or the default one) unless the argument text contains
// "-nomutex". A copy that is already running gives 2105, a lock that cannot be taken 2103,
// both after the beep; false then means this copy must end.
bool admitInstance(std::string_view arguments, InstanceLock& lock, Ui& ui,
                   const std::string& folder = {});

}  // namespace selin::gui
