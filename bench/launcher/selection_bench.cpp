// Moving the selection through the launcher's list on its real window (Qt's
// offscreen platform), with the previews of 400 copies of the sample theme:
//   SelectionStep/Cold, /Warm    one step (the key, what the dialog does with
//                                it and the window painted again), with no
//                                preview kept yet and with every one kept,
//     against SelectionStepFloor the same step on a dialog that only shows
//                                the description, as the classic launcher did
//                                goal: at most 1.3 times: the list never waits
//   PreviewShown/Cold            from a selection to its preview on the window,
//     against DrawPreviewFloor   drawing that preview on this thread
//   PreviewShown/Warm            the same with the preview kept,
//     against ReadKeptPreviewFloor  its stamp and its kept file read here

#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/preview_cache.h"
#include "apps/quorvel/theme_catalogue.h"
#include "apps/quorvel/theme_preview.h"
#include "base/files.h"
#include "bench/support/sample_game_folder.h"
#include "core/scene/theme_screen.h"
#include "core/settings/game_folder.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/list_box.h"
#include "platform/framework/win_app.h"
#include "platform/checker/kit_checker.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace vnk;
namespace fs = std::filesystem;

constexpr int kThemes = 400;

class BenchApp : public framework::CWinApp {
public:
    BenchApp() { m_pszAppName = "Quorvel"; }
};

// The sample theme and 399 copies of it, each picture a hard link to the
// sample's, so every theme is drawn alike.
struct Folder {
    bench::SampleGameFolder game;
    std::vector<std::string> themes;  // full paths, in the list's order
    int cacheRuns = 0;

    Folder() {
        const fs::path sample = game.path() / "themes" / "Aurora";
        themes.push_back(sample.string());
        for (int i = 1; i < kThemes; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Copy%03d", i);
            const fs::path copy = game.path() / "themes" / name;
            fs::create_directories(copy);
            for (const auto& entry : fs::directory_iterator(sample)) {
                const std::string file = entry.path().filename().string();
                if (file == "Aurora.the") {
                    fs::copy_file(entry.path(), copy / (std::string(name) + ".the"));
                } else {
                    fs::create_hard_link(entry.path(), copy / file);
                }
            }
            themes.push_back(copy.string());
        }
        std::sort(themes.begin() + 1, themes.end());  // "Aurora" sorts before "Copy..."
    }
    // An empty cache folder of its own for each cold run.
    std::string freshCache() { return (game.path() / ("cache" + std::to_string(cacheRuns++))).string(); }
    std::string warmCache() {
        const std::string folder = (game.path() / "warm").string();
        if (fs::exists(folder)) return folder;
        const quorvel::PreviewCache cache(folder);
        scene::ThemeScreen screen{settings::GameFolder(game.path().string())};
        for (const std::string& theme : themes) {
            const std::optional<quorvel::ThemePreview> drawn = quorvel::drawThemePreview(screen, theme);
            if (!drawn || !cache.store(theme, quorvel::previewStamp(theme, game.path().string()), *drawn)) std::abort();
        }
        return folder;
    }
};

Folder& folder() {
    static Folder made;
    return made;
}

// The classic launcher's work for a new selection: its description, no more.
class DescriptionDialog : public framework::CDialog {
public:
    explicit DescriptionDialog(quorvel::ThemeCatalogue& catalogue)
        : CDialog(quorvel::launcherDialogTemplate()), catalogue_(catalogue) {}
    std::span<const framework::CommandEntry> messageMap() const override {
        static const framework::CommandEntry map[] = {
            {quorvel::IDC_THEME_LIST, gui::ListSelChange, framework::handler(&DescriptionDialog::OnThemeSelChange)}};
        return map;
    }

protected:
    void DoDataExchange(framework::CDataExchange* dx) override {
        framework::DDX_Control(dx, quorvel::IDC_THEME_LIST, list_);
        framework::DDX_Text(dx, quorvel::IDC_DESCRIPTION, description_);
    }
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        quorvel::LoadThemeList(*this, list_, description_, catalogue_);
        return true;
    }
    void OnThemeSelChange() {
        if (const quorvel::ThemeEntry* entry = catalogue_.entry(list_.GetCurSel())) {
            description_ = entry->description;
            UpdateData(false);
        }
    }

private:
    quorvel::ThemeCatalogue& catalogue_;
    framework::CListBox list_;
    std::string description_;
};

// Runs `body` inside the dialog's modal loop, then ends it.
void runInside(framework::CDialog& dialog, const std::function<void(qt::QtDialog&)>& body) {
    QTimer::singleShot(0, [&] {
        auto* running = dynamic_cast<qt::QtDialog*>(dialog.running());
        if (!running) std::abort();
        body(*running);
        running->end(0);
    });
    dialog.DoModal();
}

void pressDown(QWidget* list) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &press);
    QApplication::sendEvent(list, &release);
}

// One step: the key, what came meanwhile (previews), the window painted.
void steps(benchmark::State& state, qt::QtDialog& dialog) {
    QWidget* list = dialog.control(quorvel::IDC_THEME_LIST);
    list->setFocus();
    QApplication::processEvents();
    for (auto _ : state) {
        pressDown(list);
        QApplication::processEvents();
        dialog.window()->repaint();
    }
}

void SelectionStepFloor(benchmark::State& state) {
    Folder& game = folder();
    quorvel::ThemeCatalogue catalogue;
    DescriptionDialog dialog(catalogue);
    runInside(dialog, [&](qt::QtDialog& d) { steps(state, d); });
    benchmark::DoNotOptimize(game);
}

void launcherRun(benchmark::State& state, bool warm, const std::function<void(qt::QtDialog&)>& body) {
    Folder& game = folder();
    BenchApp app;
    quorvel::LauncherState launcher;
    // As the program builds it; nothing is installed here, so the judge never starts.
    checker::KitChecker kit;
    quorvel::CLauncherDlg dialog(kit.checker, nullptr, &launcher);
    dialog.m_previewCacheFolder = warm ? game.warmCache() : game.freshCache();
    dialog.m_windowSizeFile.clear();
    app.m_pMainWnd = &dialog;
    runInside(dialog, body);
    app.m_pMainWnd = nullptr;
    (void)state;
}

void SelectionStep(benchmark::State& state, bool warm) {
    launcherRun(state, warm, [&](qt::QtDialog& d) { steps(state, d); });
}

// A theme three rows on, so no neighbour drawn ahead is among them.
void PreviewShown(benchmark::State& state, bool warm) {
    launcherRun(state, warm, [&](qt::QtDialog& d) {
        auto* list = qobject_cast<QListWidget*>(d.control(quorvel::IDC_THEME_LIST));
        int row = 0;
        for (auto _ : state) {
            row = (row + 3) % list->count();
            const auto start = std::chrono::steady_clock::now();
            list->setCurrentRow(row);
            while (!d.picture(quorvel::IDC_PREVIEW)) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    });
}

void DrawPreviewFloor(benchmark::State& state) {
    Folder& game = folder();
    scene::ThemeScreen screen{settings::GameFolder(game.game.path().string())};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(quorvel::drawThemePreview(screen, game.themes[i++ % game.themes.size()]));
    }
}

void ReadKeptPreviewFloor(benchmark::State& state) {
    Folder& game = folder();
    const quorvel::PreviewCache cache(game.warmCache());
    const std::string here = game.game.path().string();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& theme = game.themes[i++ % game.themes.size()];
        benchmark::DoNotOptimize(cache.find(theme, quorvel::previewStamp(theme, here)));
    }
}

}  // namespace

BENCHMARK(SelectionStepFloor)->Iterations(kThemes - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SelectionStep, Cold, false)->Iterations(kThemes - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SelectionStep, Warm, true)->Iterations(kThemes - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PreviewShown, Cold, false)->Iterations(kThemes / 3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PreviewShown, Warm, true)->Iterations(kThemes / 3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DrawPreviewFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadKeptPreviewFloor)->Unit(benchmark::kMillisecond);

// The launcher's window needs an application object; offscreen unless told otherwise.
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    qt::QtBackend backend;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
