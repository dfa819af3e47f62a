/*
 * Implements the core's Ui calls on Qt widgets. The core's enums are mapped to QMessageBox icons
 * and buttons; show() builds a modal box owned by owner(), relabels its buttons in Czech and turns
 * the result back into an Answer. Font checks compare against QFontDatabase's family list for the
 * writing system of a Windows charset. defaultLatinFamily() is worked out once and, where the
 * configured face is missing, makes Qt draw it in the desktop's general font. File dialogs open in
 * the working directory.
 */
#include "gui/qt_ui.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "app/settings.h"
#include "gui/hebrew_fonts.h"
#include "gui/qt_text.h"

namespace selin::gui {
namespace {

// Icon::None and any value outside the switch give NoIcon.
QMessageBox::Icon iconOf(Icon icon) {
  switch (icon) {
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Buttons::Ok, and any unlisted value, give a lone Ok button.
QMessageBox::StandardButtons buttonsOf(Buttons b) {
  switch (b) {
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok: break;
  }
  return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(Answer a) {
  switch (a) {
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    case Answer::Ok: break;
  }
  return QMessageBox::Ok;
}

// The writing system a Windows character set is for.
QFontDatabase::WritingSystem writingSystemOf(int charset) {
  switch (charset) {
    case 2: return QFontDatabase::Symbol;
    case 128: return QFontDatabase::Japanese;
    case 129:
    case 130: return QFontDatabase::Korean;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 136: return QFontDatabase::TraditionalChinese;
    case 161: return QFontDatabase::Greek;
    case 163: return QFontDatabase::Vietnamese;
    case 177: return QFontDatabase::Hebrew;
    case 178: return QFontDatabase::Arabic;
    case 204: return QFontDatabase::Cyrillic;
    case 222: return QFontDatabase::Thai;
    // Any makes listed() search every installed family.
    case 1: return QFontDatabase::Any;
    default: return QFontDatabase::Latin;  // 0 ANSI, 238 Central European, 162, 186, 77, 255
  }
}

// Whole names are compared, ignoring letter case, so a partial name or a style suffix does not
// match.
bool listed(const QString& face, int charset) {
  const QStringList families = QFontDatabase::families(writingSystemOf(charset));
  for (const QString& f : families)
    if (f.compare(face, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// The application object must already exist: it becomes the translator's parent and keeps it
// alive. A failed load deletes the translator at once and installs nothing.
bool loadQtTranslations() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_cs"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

QString defaultLatinFamily() {
  // The static is set on the first call only, so later font installs or settings changes are not
  // seen.
  static const QString family = [] {
    const QString face = QString::fromStdString(AppSettings{}.FontC_name);
    if (listed(face, 0)) return face;
    const QString sans = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    // From here on, any request for the configured face is drawn in the sans family.
    QFont::insertSubstitution(face, sans);
    return sans;
  }();
  return family;
}

// Calling it here sets up the substitution before any widget asks for the configured face.
QtUi::QtUi(QWidget* parent) : parent_(parent) { defaultLatinFamily(); }

QWidget* QtUi::owner() const {
  // activeWindow() is null when no window of the program has focus; the stored parent, which may
  // itself be null, is then used.
  if (QWidget* active = QApplication::activeWindow()) return active;
  return parent_;
}

Answer QtUi::show(const Message& message) {
  // The beep comes before the box, because exec() below blocks until the box is closed.
  if (message.beepFirst) QApplication::beep();
  QMessageBox box(iconOf(message.icon), fromUtf8(message.caption), fromUtf8(message.text),
                  buttonsOf(message.buttons), owner());
  // Czech texts on the buttons, as a Czech desktop shows them, whatever Qt's translations are.
  const std::pair<QMessageBox::StandardButton, const char*> kButtonTexts[] = {
      {QMessageBox::Ok, "OK"},
      {QMessageBox::Cancel, "Storno"},
      {QMessageBox::Yes, "Ano"},
      {QMessageBox::No, "Ne"}};
  // button() is null for a button the chosen set lacks, so only present buttons are relabelled.
  for (const auto& [button, text] : kButtonTexts)
    if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(text));
  box.setDefaultButton(buttonOf(message.defaultAnswer));
  // Escape answers Cancel or No where the set has one; an Ok-only box keeps Qt's own Escape
  // handling.
  if (message.buttons == Buttons::YesNoCancel || message.buttons == Buttons::OkCancel)
    box.setEscapeButton(QMessageBox::Cancel);
  else if (message.buttons == Buttons::YesNo)
    box.setEscapeButton(QMessageBox::No);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default: break;
  }
  // A result outside the four buttons reads as Ok for an Ok-only box and as Cancel for every other
  // set.
  return message.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

void QtUi::beep() { QApplication::beep(); }

// Qt stacks override cursors, so waitDepth_ counts the pushes; an off call with nothing pushed is
// ignored rather than popping a cursor this object did not set.
void QtUi::setWaitCursor(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++waitDepth_;
  } else if (waitDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    --waitDepth_;
  }
}

QStringList fileDialogFilters(const std::vector<FileFilter>& filters) {
  QStringList out;
  for (const FileFilter& f : filters) {
    QString name = fromUtf8(f.name).trimmed();
    // A name that already shows its pattern ("Slovníky (*.2HE)") keeps only the text before it.
    if (name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('(')))
      name = name.left(name.lastIndexOf(QLatin1Char('('))).trimmed();
    QStringList patterns;
    for (const QString& p : fromUtf8(f.pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      QString t = p.trimmed();
      // The pattern as written, lower and upper case are listed, dropping repeats, so the filter
      // matches either case on a case-sensitive file system.
      for (const QString& v : {t, t.toLower(), t.toUpper()})
        if (!patterns.contains(v)) patterns << v;
    }
    out << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
  }
  return out;
}

std::optional<std::string> QtUi::chooseFile(const FileChoice& choice) {
  QFileDialog dialog(owner(), fromUtf8(choice.title), QDir::currentPath());
  dialog.setNameFilters(fileDialogFilters(choice.filters));
  dialog.setAcceptMode(choice.forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(choice.forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!choice.initialName.empty()) dialog.selectFile(fromUtf8(choice.initialName));
  // Cancelling, or accepting with nothing selected, gives nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QFileInfo chosen(dialog.selectedFiles().first());
  // Canonical paths resolve links and "." or ".." parts, so the working folder reached through
  // another spelling still yields a bare name.
  if (QFileInfo(chosen.absolutePath()).canonicalFilePath() ==
      QFileInfo(QDir::currentPath()).canonicalFilePath())
    return toUtf8(chosen.fileName());
  return toUtf8(chosen.absoluteFilePath());
}

bool QtUi::fontIsInstalled(std::string_view face, int charset) {
  QString name = fromUtf8(face);
  if (name.isEmpty()) return false;
  // The Hebrew faces are built into the program. Font catalogues list them under no writing
  // system (their letters sit on Latin code points without forming an alphabet), so they are
  // asked for by name.
  if (isHebrewFamily(name)) return loadHebrewFonts();
  // A substitute set up by defaultLatinFamily is checked in place of the missing configured face.
  if (name == QString::fromStdString(AppSettings{}.FontC_name)) name = defaultLatinFamily();
  return listed(name, charset);
}

}  // namespace selin::gui
