/*
 * Drives the launcher's main window: the sorted list box shows the catalogue's themes, narrowed by
 * the search box, and m_shown maps each list position to a catalogue index, which every handler
 * reads through CatalogueIndex and EntryAt. Changing the selection refreshes the description, the
 * preview and the player's record. Previews come from a PreviewWorker thread that posts
 * kPreviewsReady; OnPreviewsReady then moves its results onto m_shelf. Filtering, installing and
 * removing each rebuild or edit m_shown, so it must always match the list's contents. OnInitDialog
 * fills the list, m_shown and the worker before any other handler can use them.
 */
#include "apps/quorvel/launcher_dlg.h"

#include "apps/quorvel/about_dlg.h"
#include "apps/quorvel/game_start.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/options_dlg.h"
#include "apps/quorvel/preview_worker.h"
#include "apps/quorvel/theme_filter.h"
#include "apps/quorvel/theme_install.h"
#include "base/files.h"
#include "base/trash.h"
#include "core/game/high_scores.h"
#include "core/settings/kit_settings.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/win_app.h"
#include "platform/gui/message_box.h"
#include "platform/gui/resources.h"
#include "platform/gui/shell.h"

#include <algorithm>
#include <numeric>

namespace vnk::quorvel {

using framework::CommandEntry;
using framework::handler;

namespace {

// Caption of the preview picture when no theme is selected; it is the same text the template gives
// that control.
constexpr const char* kPreviewName = "Preview of the selected theme";

// A theme's name is the last component of its folder path; the list, the record lookup, the status
// line and the removal prompt all use it.
std::string themeName(const ThemeEntry& entry) { return base::baseName(entry.folderPath); }

// Example: 3 shown of 12 with a search active gives "3 of 12 themes"; with no search and 1
// installed it gives "1 theme".
std::string countText(std::size_t shown, std::size_t installed, bool filtered) {
    const auto themes = [](std::size_t n) { return std::to_string(n) + (n == 1 ? " theme" : " themes"); };
    if (!filtered) return themes(installed);
    return std::to_string(shown) + " of " + themes(installed);
}

}  // namespace

// A null state makes the dialog share the program-wide state from programState(), the same one the
// options dialog falls back to.
CLauncherDlg::CLauncherDlg(theme::ThemeChecker& checker, gui::Window* parent, LauncherState* state)
    : CDialog(launcherDialogTemplate(), parent),
      m_previewCacheFolder(PreviewCache::defaultFolder()),
      m_windowSizeFile(windowSizeFile()),
      checker_(checker),
      state_(state ? *state : programState()) {
    // When the icon image cannot be found, m_hIcon keeps its empty value.
    if (gui::findImage(kIconResource)) m_hIcon = kIconResource;
}

// The worker's thread is joined here: nothing it does outlives the dialog object.
CLauncherDlg::~CLauncherDlg() = default;

// Two entries share IDC_THEME_LIST and differ by notification: a double click plays, a selection
// change refreshes. kPreviewsReady is dispatched like a notification of IDC_PREVIEW, which is how
// the worker's post reaches OnPreviewsReady.
std::span<const CommandEntry> CLauncherDlg::messageMap() const {
    static const CommandEntry map[] = {
        {IDC_PLAY, gui::ButtonClicked, handler(&CLauncherDlg::OnPlay)},
        {IDC_RANDOM, gui::ButtonClicked, handler(&CLauncherDlg::OnRandom)},
        {IDC_OPTIONS, gui::ButtonClicked, handler(&CLauncherDlg::OnOptions)},
        {IDC_QUIT, gui::ButtonClicked, handler(&CLauncherDlg::OnQuit)},
        {IDC_THEME_LIST, gui::ListDoubleClick, handler(&CLauncherDlg::OnThemeDblClk)},
        {IDC_HOMEPAGE, gui::ButtonClicked, handler(&CLauncherDlg::OnHomePage)},
        {IDC_THEME_LIST, gui::ListSelChange, handler(&CLauncherDlg::OnThemeSelChange)},
        {IDC_FIND, gui::EditChange, handler(&CLauncherDlg::OnFindChange)},
        {IDC_REMOVE, gui::ButtonClicked, handler(&CLauncherDlg::OnRemove)},
        {IDC_PREVIEW, kPreviewsReady, handler(&CLauncherDlg::OnPreviewsReady)},
    };
    return map;
}

void CLauncherDlg::DoDataExchange(framework::CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    // The list is bound only as a control; the description box is the one value exchanged, so
    // UpdateData(false) pushes m_description into it.
    framework::DDX_Control(dx, IDC_THEME_LIST, m_themeList);
    framework::DDX_Text(dx, IDC_DESCRIPTION, m_description);
}

bool CLauncherDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The about item is added only when the menu exists and loadString returns text for it.
    if (framework::SystemMenu* menu = GetSystemMenu()) {
        const std::string about = loadString(IDS_ABOUTBOX);
        if (!about.empty()) {
            menu->AppendSeparator();
            menu->AppendItem(about, IDM_ABOUTBOX);
        }
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    // LoadThemeList fills the catalogue and the list together.
    LoadThemeList(*this, m_themeList, m_description, state_.catalogue);
    m_shown.resize(state_.catalogue.size());
    // Position i is taken as catalogue index i here, before any search narrows the list.
    std::iota(m_shown.begin(), m_shown.end(), 0);

    // Read before ShowSelectedExtras so the first selected theme's record line is ready.
    m_record.read(game::HighScores::kFileName);
    // Previews are drawn on a thread of their own, which tells the dialog when one is ready.
    m_previews = std::make_unique<PreviewWorker>(
        base::currentDirectory(), PreviewCache(m_previewCacheFolder),
        [post = controls().commandPost()] { post->send(IDC_PREVIEW, kPreviewsReady); });
    // Runs after the worker is made, so the first selection's preview is requested at once;
    // ShowPreview makes no request while m_previews is null.
    ShowSelectedExtras();
    ShowCount();

    // The size right after creation is the template's; OnDestroy compares against it when the file
    // had no saved size.
    m_initialSize = SavedWindowSize{controls().width(), controls().height()};
    m_size = m_initialSize;
    m_savedSize = readWindowSize(m_windowSizeFile);
    if (m_savedSize) controls().resize(m_savedSize->width, m_savedSize->height);

    DragAcceptFiles(true);
    // Command-line packages come last, once the list, m_shown and the worker exist, because
    // installing selects and previews the new theme.
    InstallPackages(m_packagesToInstall);
    return true;
}

void CLauncherDlg::OnSysCommand(int id) {
    // The low four bits of the system command are masked off before comparing with the about
    // item's id; every other command goes to the base class.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id);
}

void CLauncherDlg::OnDropFiles(const std::vector<std::string>& paths) { InstallPackages(paths); }

// Only records the size; it is written once, in OnDestroy.
void CLauncherDlg::OnSize(int width, int height) { m_size = SavedWindowSize{width, height}; }

void CLauncherDlg::OnDestroy() {
    // Kept only when it changed: an untouched window writes nothing.
    if (m_size != m_savedSize.value_or(m_initialSize)) writeWindowSize(m_size, m_windowSizeFile);
}

void CLauncherDlg::InstallPackages(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    // The new theme is to be seen: the whole list comes back first.
    if (!controls().text(IDC_FIND).empty()) controls().setText(IDC_FIND, "");
    std::vector<InstalledTheme> installed;
    // InstallThemePackages returns the list position to select, negative when there is none, and
    // reports each installed theme in `installed`.
    const int position = InstallThemePackages(*this, m_themeList, state_.catalogue, checker_, paths, &installed);
    m_shown.resize(state_.catalogue.size());
    // The catalogue may have grown, so m_shown is rebuilt as the identity over its new size.
    std::iota(m_shown.begin(), m_shown.end(), 0);
    std::string status;
    for (const InstalledTheme& theme : installed) {
        // Example: one new and one replaced theme give "Installed A. Replaced B.".
        status += (status.empty() ? "" : " ") + std::string(theme.replaced ? "Replaced " : "Installed ") + theme.name + ".";
        // A replaced theme's old preview must not come back from the shelf.
        if (const ThemeEntry* entry = state_.catalogue.entry(state_.catalogue.find(theme.name))) {
            m_shelf.erase(entry->folderPath);
        }
    }
    if (!status.empty()) SetStatus(status);
    ShowCount();
    // With nothing to select, the status and count are still shown.
    if (position < 0) return;
    m_themeList.SetCurSel(position);
    // SetCurSel raises no notification, so the change handler is called directly to show the new
    // theme.
    OnThemeSelChange();
}

int CLauncherDlg::CatalogueIndex(int listPosition) const {
    // Any position outside m_shown, including -1 for no selection, gives -1.
    if (listPosition < 0 || static_cast<std::size_t>(listPosition) >= m_shown.size()) return -1;
    return m_shown[static_cast<std::size_t>(listPosition)];
}

const ThemeEntry* CLauncherDlg::EntryAt(int listPosition) const {
    return state_.catalogue.entry(CatalogueIndex(listPosition));
}

void CLauncherDlg::OnThemeSelChange() {
    const ThemeEntry* entry = EntryAt(m_themeList.GetCurSel());
    // An invalid selection changes nothing here; ShowSelection is the path that clears the panel
    // when nothing is selected.
    if (!entry) return;
    m_description = entry->description;
    UpdateData(false);
    ShowSelectedExtras();
}

void CLauncherDlg::ShowSelectedExtras() {
    ShowPreview();
    ShowRecord();
}

void CLauncherDlg::ShowPreview() {
    gui::Dialog& dialog = controls();
    const int position = m_themeList.GetCurSel();
    const ThemeEntry* entry = EntryAt(position);
    // A shelf item that is not drawn means the theme could not be read; no item means no answer
    // has come yet, so the note stays empty.
    const PreviewShelf::Item* item = entry ? m_shelf.find(entry->folderPath) : nullptr;
    if (item && item->drawn) {
        dialog.setPicture(IDC_PREVIEW, item->preview.screen);
        dialog.setText(IDC_PREVIEW_NOTE, item->preview.missing);
    } else {
        // Never the last theme's screen under this one's name; the worker's answer fills it.
        dialog.setPicture(IDC_PREVIEW, raster::Surface());
        dialog.setText(IDC_PREVIEW_NOTE, item ? "This theme cannot be drawn: its theme file cannot be read." : "");
    }
    dialog.setText(IDC_PREVIEW, entry ? "Preview of " + themeName(*entry) : kPreviewName);
    // No requests without a selected theme or before OnInitDialog has made the worker.
    if (!entry || !m_previews) return;
    // The selected theme first, then its neighbours, the likeliest next ones.
    std::vector<PreviewWorker::Wish> wishes;
    // Example: a selection at position 4 asks for 4, then 5, then 3; a neighbour past either end
    // is skipped because EntryAt finds no entry for it.
    for (const int at : {position, position + 1, position - 1}) {
        const ThemeEntry* wanted = EntryAt(at);
        if (!wanted) continue;
        const PreviewShelf::Item* known = at == position ? item : m_shelf.find(wanted->folderPath);
        // Each wish carries the stamp of the shelf's copy, or an empty string when the shelf has
        // none.
        wishes.push_back({wanted->folderPath, known ? known->stamp : std::string()});
    }
    m_previews->want(std::move(wishes));
}

void CLauncherDlg::OnPreviewsReady() {
    if (!m_previews) return;
    const ThemeEntry* selected = EntryAt(m_themeList.GetCurSel());
    bool forSelected = false;
    // take() hands over the finished results; each is shelved even when its theme is not selected,
    // so a later selection shows it at once.
    for (PreviewWorker::Result& result : m_previews->take()) {
        forSelected = forSelected || (selected && result.themeFolder == selected->folderPath);
        m_shelf.put(result.themeFolder, PreviewShelf::Item{std::move(result.stamp), result.drawn, std::move(result.preview)});
    }
    // Only a result for the current selection changes what is on screen.
    if (!forSelected) return;
    const PreviewShelf::Item* item = m_shelf.find(selected->folderPath);
    if (!item) return;
    gui::Dialog& dialog = controls();
    dialog.setPicture(IDC_PREVIEW, item->drawn ? item->preview.screen : raster::Surface());
    dialog.setText(IDC_PREVIEW_NOTE, item->drawn ? item->preview.missing
                                                 : "This theme cannot be drawn: its theme file cannot be read.");
}

void CLauncherDlg::ShowRecord() {
    const ThemeEntry* entry = EntryAt(m_themeList.GetCurSel());
    // OnPlay re-reads the records after each game, so this line can change without the selection
    // changing.
    controls().setText(IDC_RECORD, entry ? m_record.lineFor(themeName(*entry)) : std::string());
}

void CLauncherDlg::ShowCount() {
    // Any text in the search box counts as filtered, even text that lets every theme through,
    // which gives for example "12 of 12 themes".
    const bool filtered = !controls().text(IDC_FIND).empty();
    controls().setText(IDC_THEME_COUNT, countText(m_shown.size(), state_.catalogue.size(), filtered));
}

void CLauncherDlg::SetStatus(const std::string& text) { controls().setText(IDC_STATUS, text); }

// The selected theme's catalogue index is carried across the refilter so it stays selected if it
// still matches.
void CLauncherDlg::OnFindChange() { ShowFound(CatalogueIndex(m_themeList.GetCurSel())); }

void CLauncherDlg::ShowFound(int keepCatalogueIndex) {
    const ThemeFilter filter(controls().text(IDC_FIND));
    const std::vector<ThemeEntry>& entries = state_.catalogue.entries();
    std::vector<int> found;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string name = themeName(entries[i]);
        // An empty filter lets every theme through; otherwise the name and description are matched
        // together.
        if (!filter.empty() && !filter.matches(searchTextOf(name, entries[i].description))) continue;
        found.push_back(static_cast<int>(i));
        names.push_back(name);
    }
    m_themeList.ResetContent();
    // The list is sorted, so AddStrings returns each name's final position and m_shown is filled
    // by position. Example: found {3, 5} named "b" and "a" land at positions {1, 0}, giving
    // m_shown {5, 3}.
    const std::vector<int> positions = m_themeList.AddStrings(names);
    // A position no returned index fills keeps -1, which CatalogueIndex then passes on.
    m_shown.assign(names.size(), -1);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        if (positions[k] >= 0 && static_cast<std::size_t>(positions[k]) < m_shown.size()) m_shown[positions[k]] = found[k];
    }
    // The positions now name other themes: a new round of random picks.
    state_.randomPick.restart();
    const auto kept = std::find(m_shown.begin(), m_shown.end(), keepCatalogueIndex);
    // When the kept theme was filtered out, the first position is chosen instead; ShowSelection
    // clears the panel if nothing ends up selected.
    m_themeList.SetCurSel(kept != m_shown.end() ? static_cast<int>(kept - m_shown.begin()) : 0);
    ShowSelection();
    ShowCount();
}

void CLauncherDlg::ShowSelection() {
    if (m_themeList.GetCurSel() >= 0) {
        OnThemeSelChange();
        return;
    }
    // Nothing selected: nothing of a theme that is not in the list.
    m_description.clear();
    UpdateData(false);
    ShowSelectedExtras();
}

void CLauncherDlg::OnRemove() {
    const int position = m_themeList.GetCurSel();
    const int index = CatalogueIndex(position);
    // The catalogue index is looked up once and reused below, since the erase shifts indices.
    const ThemeEntry* entry = state_.catalogue.entry(index);
    // Example of the bookkeeping below: m_shown {2, 0, 4} removing position 0 (index 2) becomes
    // {0, 4}, then {0, 3}, as indices above the erased one move down by one.
    if (!entry) return;
    const std::string name = themeName(*entry);
    const std::string folder = entry->folderPath;
    const gui::Answer answer =
        gui::messageBox(running(), "Move the theme \"" + name + "\" to the trash?\n\nIt can be restored from there.",
                        framework::appName(), gui::Icon::Warning, gui::Buttons::YesNo);
    if (answer != gui::Answer::Yes) return;
    // On failure nothing has been changed yet, and the trash's own message is shown under the
    // prompt.
    if (const base::Status moved = base::moveToTrash(folder); !moved) {
        framework::appMessageBox(running(), "The theme \"" + name + "\" could not be moved to the trash.\n" + moved.message(),
                                 gui::Icon::Error);
        return;
    }
    state_.catalogue.erase(index);
    m_themeList.DeleteString(position);
    m_shown.erase(m_shown.begin() + position);
    for (int& shown : m_shown) {
        if (shown > index) --shown;
    }
    // The shelf and the worker both drop the folder, so its preview is gone with the theme.
    m_shelf.erase(folder);
    if (m_previews) m_previews->forget(folder);
    state_.randomPick.restart();
    const int count = m_themeList.GetCount();
    // The same position now holds the next theme, or the new last one; with an empty list count -
    // 1 is -1, and ShowSelection clears the panel.
    m_themeList.SetCurSel(std::min(position, count - 1));
    ShowSelection();
    ShowCount();
    SetStatus("Moved " + name + " to the trash.");
}

void CLauncherDlg::OnPlay() {
    const ThemeEntry* entry = EntryAt(m_themeList.GetCurSel());
    if (!entry) return;
    // The dialog stays out of the way while the game has the screen.
    ShowWindow(framework::SW_HIDE);
    // Blocks until the game ends; only kGameThemeFailed shows a message, while other codes,
    // including -1 for a failed start, pass silently.
    const int result = startGame(entry->folderPath);
    if (result == kGameThemeFailed) { framework::appMessageBox(running(), "Error launching theme", gui::Icon::Error); }
    ShowWindow(framework::SW_SHOW);
    // The game may have a new best score for the player.
    m_record.read(game::HighScores::kFileName);
    ShowRecord();
}

void CLauncherDlg::OnThemeDblClk() { OnPlay(); }

void CLauncherDlg::OnRandom() {
    // From the themes the list shows: the search box's finds, or all of them.
    const int count = m_themeList.GetCount();
    if (count == 0) return;
    // The pick comes from the current round, which ShowFound and OnRemove restart whenever
    // positions change meaning.
    m_themeList.SetCurSel(state_.randomPick.next(count));
    // Setting the selection raises no notification, so show the pick's description here.
    OnThemeSelChange();
    // Plays at once, as a double click would.
    OnPlay();
}

void CLauncherDlg::OnOptions() {
    // The options edit the shared state's config store, the same one each opening reuses.
    COptionsDlg options(nullptr, &state_.config);
    options.DoModal();
}

// Ends the modal loop with 0; InitInstance ignores DoModal's result.
void CLauncherDlg::OnQuit() { EndDialog(0); }

// Opens the same address the template shows as the button's text.
void CLauncherDlg::OnHomePage() { gui::shellOpen(running(), settings::homePageAddress()); }

}  // namespace vnk::quorvel
