#include "gui/tools/help_links.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "gui/tools/about_box.h"
#include "tools/about.h"

namespace selin::gui {

namespace {

// Writes `data` to `path` unless the file already holds exactly that.
bool writeIfDifferent(const QString& path, const QByteArray& data) {
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == data) return true;
  existing.close();
  QFile out(path);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(data) == data.size();
}

}  // namespace

QString helpFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (base.isEmpty()) return {};
  const QString folder = base + QStringLiteral("/help");
  return QDir().mkpath(folder) ? folder : QString();
}

QUrl helpPageUrl(const QString& page) {
  const QString folder = helpFolder();
  if (folder.isEmpty()) return {};
  QDirIterator it(QStringLiteral(":/help"), QDir::Files);
  bool ok = true;
  while (it.hasNext()) {
    it.next();
    QFile in(it.filePath());
    ok = in.open(QIODevice::ReadOnly) && writeIfDifferent(folder + '/' + it.fileName(), in.readAll()) && ok;
  }
  const QString path = folder + '/' + page;
  if (!ok || !QFileInfo::exists(path)) return {};
  return QUrl::fromLocalFile(path);
}

bool openWebLink(const QUrl& url) { return url.isValid() && QDesktopServices::openUrl(url); }

bool runHelp(QWidget* parent, int id) {
  switch (id) {
    case 1030:
      showAboutBox(parent);
      return true;
    case 1042:
      openWebLink(helpPageUrl(QString::fromLatin1(kHelpContentsPage)));
      return true;
    case 1046:
      openWebLink(helpPageUrl(QString::fromLatin1(kPsalm117Page)));
      return true;
    case 1044:
      openWebLink(QUrl(QString::fromLatin1(kHomePageUrl)));
      return true;
    case 1049:
      openWebLink(QUrl(QString::fromLatin1(kMirrorSearchUrl)));
      return true;
    case 1048: {
      // The document reports its own errors; a missing one is not an error of this program.
      const QFileInfo primer(QString::fromLatin1(kPrimerFile));
      if (primer.isFile()) openWebLink(QUrl::fromLocalFile(primer.absoluteFilePath()));
      return true;
    }
    default:
      return false;
  }
}

bool runFontUpdater() {
  const QFileInfo updater(QStringLiteral("FontUpdate.bin"));
  if (!updater.isFile() || !updater.isExecutable()) return false;
  QProcess process;
  process.start(updater.absoluteFilePath(), {});
  if (!process.waitForStarted()) return false;
  process.waitForFinished(-1);
  QThread::msleep(2000);
  return true;
}

}  // namespace selin::gui
