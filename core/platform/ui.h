// The narrow interface through which the core reaches the person at the screen.
//
// The core never includes a GUI header: it says "show the damaged-file message with this file
// name" or "beep", and the desktop program (Qt), the command-line tool and the tests each implement
// the interface in their own way. A test uses RecordingUi to answer questions from a script and to
// check afterwards which messages were shown with which filled-in texts.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "resources/messages.h"

namespace selin {

enum class Icon { None, Stop, Warning, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// A message as the person sees it: the string-table ids and the texts with every "%s" and "%d"
// already filled in.
struct Message {
  Msg textId{};
  Msg captionId{};
  std::string text;
  std::string caption;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  Answer defaultAnswer = Answer::Ok;
  bool beepFirst = false;  // some questions come with the system beep
};

// One file-name filter of a file dialog: the shown name and a pattern such as "*.2he".
struct FileFilter {
  std::string name;
  std::string pattern;
};

struct FileChoice {
  std::string title;
  std::vector<FileFilter> filters;
  std::string initialName;
  bool forSaving = false;
};

class Ui {
 public:
  virtual ~Ui() = default;

  virtual Answer show(const Message& message) = 0;
  virtual void beep() = 0;
  virtual void setWaitCursor(bool on) = 0;
  // Returns the chosen path, or nothing when the person cancelled.
  virtual std::optional<std::string> chooseFile(const FileChoice& choice) = 0;
  // True if a font of that face exists for the Windows character set number.
  virtual bool fontIsInstalled(std::string_view face, int charset) = 0;
};

// A value for one "%s" or "%d"/"%ld" placeholder, in order of appearance.
using MessageArg = std::variant<std::string, long long>;

// Fills the placeholders of a string-table text ("%s", "%d", "%ld", "%%") from args in order.
// A placeholder without an argument is left out; extra arguments are ignored.
std::string fillMessage(std::string_view pattern, const std::vector<MessageArg>& args);

// Shows message `textId` with caption `captionId` (by default captionOf(textId)) and returns
// the answer.
Answer showMessage(Ui& ui, Msg textId, Icon icon, Buttons buttons = Buttons::Ok,
                   std::vector<MessageArg> args = {}, Answer defaultAnswer = Answer::Ok,
                   std::optional<Msg> captionId = std::nullopt, bool beepFirst = false);

enum class ReplaceResult;
class DataFile;

// Shows why replacing the file `name` failed (replaceFailureMessage), as a stop message.
void showReplaceFailure(Ui& ui, ReplaceResult result, const std::string& name);

// Says that a read of the file `name` failed and that the file was not changed (CannotReadFile,
// with the bare file name).
void showReadFailure(Ui& ui, const std::string& name);

// After opening `file` (named `name`) for writing: when another program holds its lock, says so
// (FileLockedByOther) and returns true; when temporary files of interrupted rewrites of it
// (LeftoverTempFilesRemoved) or of interrupted creations of new files in its folder
// (LeftoverNewFileTempsRemoved) were removed, says that.
bool reportFileLockState(Ui& ui, const DataFile& file, const std::string& name);

// Holds the wait cursor for the lifetime of the object.
class WaitCursor {
 public:
  explicit WaitCursor(Ui& ui) : ui_(ui) { ui_.setWaitCursor(true); }
  ~WaitCursor() { ui_.setWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  Ui& ui_;
};

// A Ui that shows nothing and answers every question with its default answer; for scripted
// use where no person is present.
class SilentUi : public Ui {
 public:
  Answer show(const Message& message) override { return message.defaultAnswer; }
  void beep() override {}
  void setWaitCursor(bool) override {}
  std::optional<std::string> chooseFile(const FileChoice&) override { return std::nullopt; }
  bool fontIsInstalled(std::string_view, int) override { return true; }
};

}  // namespace selin
