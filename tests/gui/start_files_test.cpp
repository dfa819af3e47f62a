// Files named at start or handed over by a second start: the socket hand-over between two
// copies, and the files opened in the main window by their kind.
#include <QtTest>
#include <sys/stat.h>
#include <atomic>
#include <thread>

#include "book/book_writer.h"
#include "gui/book/book_windows.h"
#include "gui/main_window.h"
#include "gui/single_instance.h"
#include "gui/start_files.h"
#include "main_window_fixture.h"

using namespace selin;
using namespace selin::gui;
using namespace selin::guitest;
using selin::test::RecordingUi;
using selin::test::TempDir;

class StartFilesTest : public QObject {
  Q_OBJECT

 private slots:
  // The second copy's files reach the running copy; a second start without files only asks it
  // to come forward; with nobody listening the hand-over fails, so the copy falls back to 2105.
  void secondStartHandsItsFilesOver() {
    TempDir dir;
    InstanceLock lock;
    QCOMPARE(int(lock.acquire(dir.path())), int(InstanceLockResult::Acquired));
    RecordingUi ui;
    InstanceLock second;
    QVERIFY(
        !admitInstance("", second, ui, dir.path(), [&] { return handOverFiles({}, dir.path()); }));
    QCOMPARE(ui.ids(), std::vector<int>{2105});

    InstanceServer server;
    QVERIFY(server.listen(dir.path()));
    std::vector<std::vector<std::string>> received;
    connect(&server, &InstanceServer::filesReceived, this,
            [&](const std::vector<std::string>& paths) { received.push_back(paths); });
    const std::vector<std::string> files = {"/data/a b.dbk", "/data/č.lex"};
    const std::vector<std::string> sends[] = {files, {}};
    for (size_t i = 0; i < std::size(sends); ++i) {
      std::atomic<bool> delivered = false;
      std::jthread client([&] { delivered = handOverFiles(sends[i], dir.path()); });
      QTRY_COMPARE(received.size(), i + 1);
      QTRY_VERIFY(delivered);
      QCOMPARE(received.back(), sends[i]);
    }
    // A copy whose files were taken over ends without a message.
    ui.clear();
    QVERIFY(!admitInstance("", second, ui, dir.path(), [] { return true; }));
    QVERIFY(ui.messages.empty());
  }

  void namedFilesOpenByKind() {
    TempDir dir;
    AppSettings s = sessionSettings(0, 0);
    s.lex[0] = {};
    writeSettings(s);
    writePair("pair");
    writeLexicon("words.lex");
    rename("words.lex", "words");  // the kind comes from the file, not its name
    BookSource book;
    book.title = "Bible";
    book.charset = 238;
    book.books.push_back({"Genesis", "Gen", {{1, 1, "In the beginning"}}});
    std::string error;
    QVERIFY(writeBookFile("bible.dbk", book, &error));
    mkdir("elsewhere", 0700);
    test::writeFile("elsewhere/other.dbk", "hbbk");

    RecordingUi ui;
    MainWindow window(ui);
    startShown(window);
    openFilesInWindow(window,
                      {dir.file("words"), dir.file("bible.dbk"), dir.file("elsewhere/other.dbk")});
    const AppState& st = window.state();
    QCOMPARE(st.lex[0].fileName, std::string("words"));
    QVERIFY(st.main.lexiconMode());
    QCOMPARE(st.books[0].fileName, std::string("bible.dbk"));
    QVERIFY(window.bookWindows()->window(0)->isVisible());
    QCOMPARE(ui.ids(), std::vector<int>{2017});
    QVERIFY(ui.messages[0].text.find(dir.file("elsewhere/other.dbk")) != std::string::npos);

    // A from-Hebrew dictionary makes its pair and direction active.
    openFilesInWindow(window, {dir.file("pair.he2")});
    QVERIFY(!st.main.lexiconMode());
    QCOMPARE(st.main.activeDirection, int(kFromHebrew));
    window.close();
  }
};

QTEST_MAIN(StartFilesTest)
#include "start_files_test.moc"
