// The main window's start-up on the offscreen platform, from creating the window to showing it:
// with every demo file open (the demo session as the run command starts it, without the splash
// picture and the character table) beside a start in a folder without any file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <unistd.h>

#include <filesystem>

#include "app/settings.h"
#include "gui/main_window.h"

namespace {

namespace fs = std::filesystem;
using selin::Answer;

// Answers every message with its default and chooses no file.
class QuietUi : public selin::Ui {
 public:
  Answer show(const selin::Message& message) override { return message.defaultAnswer; }
  void beep() override {}
  void setWaitCursor(bool) override {}
  std::optional<std::string> chooseFile(const selin::FileChoice&) override { return {}; }
  bool fontIsInstalled(std::string_view, int) override { return true; }
};

// A fresh working folder, the current one while it lives.
class WorkFolder {
 public:
  explicit WorkFolder(bool demo) : old_(fs::current_path()) {
    path_ = fs::temp_directory_path() / ("selin-startup-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
    if (demo)
      for (const auto& f : fs::directory_iterator(SELIN_DEMO_DIR))
        if (f.is_regular_file()) fs::copy_file(f.path(), path_ / f.path().filename());
    fs::current_path(path_);
    if (demo) {
      QuietUi ui;
      selin::AppSettings s;
      selin::loadSettings(selin::SettingsPaths{}, s, ui);
      s.Opt_splash = 0;
      s.Opt_chartable = 0;
      selin::saveSettings(selin::SettingsPaths{}, s, selin::WindowFacts{});
    }
  }
  ~WorkFolder() {
    fs::current_path(old_);
    fs::remove_all(path_);
  }

 private:
  fs::path old_, path_;
};

void startUp(benchmark::State& state, bool demo) {
  const WorkFolder folder(demo);
  QuietUi ui;
  for (auto _ : state) {
    selin::gui::MainWindow window(ui);
    selin::gui::StartOptions options;
    options.splash = false;
    window.startUp(options);
    window.show();
    QApplication::processEvents();
    state.PauseTiming();
    window.close();
    state.ResumeTiming();
  }
}

void BM_StartUpWithDemoFiles(benchmark::State& state) { startUp(state, true); }
void BM_StartUpWithoutFiles(benchmark::State& state) { startUp(state, false); }
BENCHMARK(BM_StartUpWithDemoFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithoutFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
