// Filling the theme list against floors of the plain work it cannot avoid:
// listing the Themes folder and reading the first 1066 bytes of each theme file.
//   BM_LoadThemeList/N / fastest BM_Floor_ListAndRead/*/N    goal: at most 1.3 times
// and the time per theme at 10,000 close to that at 1,000.

#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/theme_catalogue.h"
#include "core/theme/theme_file.h"
#include "platform/framework/cdialog.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/list_box.h"
#include "platform/headless/headless_backend.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace vnk;

// The game folders made for the run, by theme count; removed when the run ends.
// The removal lives in the map's own owner, so it cannot run after the map is gone.
struct MadeFolders {
    std::map<int, std::string> byCount;
    ~MadeFolders() {
        for (const auto& [count, folder] : byCount) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
};

// A game folder with `count` themes, made once per size and kept for the run.
const std::string& gameFolder(int count) {
    static MadeFolders made;
    std::map<int, std::string>& folders = made.byCount;
    auto found = folders.find(count);
    if (found != folders.end()) return found->second;
    std::string pattern = (std::filesystem::temp_directory_path() / "vnk-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    vnk::theme::ThemeFileRecord record;
    vnk::theme::setFieldText(record.description, "A theme made for measuring.\r\nSecond line.");
    const vnk::theme::ThemeFileBytes bytes = vnk::theme::encodeRecord(record);
    for (int i = 0; i < count; ++i) {
        // Names in no particular order, so the sorted list inserts all over.
        const std::string name = "Theme" + std::to_string((i * 7919) % count);
        const std::filesystem::path dir = std::filesystem::path(pattern) / "Themes" / name;
        std::filesystem::create_directories(dir);
        const int fd = ::open((dir / (name + ".the")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        ::close(fd);
    }
    return folders.emplace(count, pattern).first->second;
}

// A dialog whose only work is filling its list, as the launcher's does on opening.
class ListDialog : public vnk::framework::CDialog {
public:
    explicit ListDialog(vnk::quorvel::ThemeCatalogue& catalogue)
        : CDialog(vnk::quorvel::launcherDialogTemplate()), catalogue_(catalogue) {}
    std::string description;

protected:
    void DoDataExchange(vnk::framework::CDataExchange* dx) override {
        vnk::framework::DDX_Control(dx, vnk::quorvel::IDC_THEME_LIST, list_);
        vnk::framework::DDX_Text(dx, vnk::quorvel::IDC_DESCRIPTION, description);
    }
    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        vnk::quorvel::LoadThemeList(*this, list_, description, catalogue_);
        EndDialog(0);
        return true;
    }

private:
    vnk::quorvel::ThemeCatalogue& catalogue_;
    vnk::framework::CListBox list_;
};

void BM_LoadThemeList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(gameFolder(count));
    vnk::headless::HeadlessBackend backend;
    for (auto _ : state) {
        vnk::quorvel::ThemeCatalogue catalogue;
        ListDialog dialog(catalogue);
        dialog.DoModal();
        if (catalogue.size() != static_cast<std::size_t>(count)) state.SkipWithError("themes missing");
        benchmark::DoNotOptimize(catalogue);
        backend.clearRecords();
    }
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::current_path(previous);
}

// How a floor opens Themes/<name>/<name>.the while it lists Themes: by the
// path from the current folder, or relative to the listed folder itself.
enum class OpenBy { Path, ListedFolder };

// The floors: the same listing and the same 1066-byte reads, nothing else,
// each way of opening (scripts/bench takes the fastest).
template <OpenBy way>
void BM_Floor_ListAndRead(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(gameFolder(count));
    char buffer[1066];
    char path[600];
    for (auto _ : state) {
        std::size_t total = 0;
        DIR* dir = ::opendir("./Themes");
        while (dirent* entry = ::readdir(dir)) {
            if (entry->d_type != DT_DIR || entry->d_name[0] == '.') continue;
            const char* name = entry->d_name;
            int fd = -1;
            if constexpr (way == OpenBy::Path) {
                std::snprintf(path, sizeof path, "./Themes/%s/%s.the", name, name);
                fd = ::open(path, O_RDONLY);
            } else {
                std::snprintf(path, sizeof path, "%s/%s.the", name, name);
                fd = ::openat(::dirfd(dir), path, O_RDONLY);
            }
            if (fd < 0) continue;
            total += static_cast<std::size_t>(::read(fd, buffer, sizeof buffer));
            ::close(fd);
        }
        ::closedir(dir);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(buffer);
    }
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::current_path(previous);
}

}  // namespace

BENCHMARK(BM_Floor_ListAndRead<OpenBy::Path>)
    ->Name("BM_Floor_ListAndRead/Path")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Floor_ListAndRead<OpenBy::ListedFolder>)
    ->Name("BM_Floor_ListAndRead/ListedFolder")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadThemeList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
