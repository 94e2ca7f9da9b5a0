/*
 * Shows and saves the game's display options. OnInitDialog seeds defaults into the config store,
 * lets the options file override them, and turns the stored strings into radio indices and numbers
 * that DoDataExchange moves into the controls. OnAcceptOptions reverses this and writes the file,
 * closing only when the write succeeds. The window-size controls are enabled only in window mode,
 * and focusing either custom-size box switches the size choice to Custom.
 */
#include "apps/quorvel/options_dlg.h"

#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/launcher_settings.h"
#include "apps/quorvel/launcher_state.h"
#include "base/file_io.h"
#include "base/number_text.h"
#include "platform/framework/data_exchange.h"
#include "platform/framework/win_app.h"

namespace vnk::quorvel {

using framework::CommandEntry;
using framework::handler;

namespace {

// Gives the defaults the same text form that OnAcceptOptions later writes with formatText.
std::string decimal(int value) {
    std::string text;
    settings::formatText(text, "%d", value);
    return text;
}

}  // namespace

// A null config makes the dialog edit the program-wide state's store, the one the launcher dialog
// passes too.
COptionsDlg::COptionsDlg(gui::Window* parent, settings::ConfigFile* config)
    : CDialog(optionsDialogTemplate(), parent), config_(config ? *config : programState().config) {}

std::span<const CommandEntry> COptionsDlg::messageMap() const {
    static const CommandEntry map[] = {
        {IDC_FULLSCREEN, gui::ButtonClicked, handler(&COptionsDlg::OnFullScreen)},
        {IDC_WINDOW, gui::ButtonClicked, handler(&COptionsDlg::OnWindow)},
        {gui::kIdOk, gui::ButtonClicked, handler(&COptionsDlg::OnAcceptOptions)},
        {IDC_CUSTOM_WIDTH, gui::EditSetFocus, handler(&COptionsDlg::OnSetFocusCustomSize)},
        {IDC_CUSTOM_HEIGHT, gui::EditSetFocus, handler(&COptionsDlg::OnSetFocusCustomSize)},
        {IDC_CUSTOM_WIDTH, gui::EditKillFocus, handler(&COptionsDlg::OnKillFocusCustomSize)},
        {IDC_CUSTOM_HEIGHT, gui::EditKillFocus, handler(&COptionsDlg::OnKillFocusCustomSize)},
    };
    return map;
}

void COptionsDlg::DoDataExchange(framework::CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    framework::DDX_Radio(dx, IDC_FULLSCREEN, m_nScreenMode);
    framework::DDX_Radio(dx, IDC_SIZE_640, m_nWindowSize);
    framework::DDX_Text(dx, IDC_CUSTOM_WIDTH, m_nCustomWidth);
    framework::DDX_Text(dx, IDC_CUSTOM_HEIGHT, m_nCustomHeight);
    framework::DDX_Check(dx, IDC_AUDIO, m_bPlayAudio);
}

bool COptionsDlg::OnInitDialog() {
    // The defaults go in first: on the first opening they also fix the order
    // in which the keys are written.
    config_.set("fullscreen", "true");
    config_.set("win_width", decimal(640));
    config_.set("win_height", decimal(480));
    config_.set("audio", "true");
    config_.read(kConfigFileName, true);

    // Anything but the exact text "true" counts as windowed, radio index 1.
    m_nScreenMode = config_.get("fullscreen") == "true" ? 0 : 1;
    const int width = base::leadingInt(config_.get("win_width"));
    const int height = base::leadingInt(config_.get("win_height"));
    // Starts at Custom and moves to a preset only on an exact width and height match; a stored
    // size no preset has stays Custom.
    m_nWindowSize = kCustomSizeIndex;
    for (std::size_t i = 0; i < kPresetWindowSizes.size(); ++i) {
        if (kPresetWindowSizes[i].width == width && kPresetWindowSizes[i].height == height) {
            m_nWindowSize = static_cast<int>(i);
            break;
        }
    }
    // The custom boxes are filled only for a custom size; a preset leaves them at their initial
    // values.
    if (m_nWindowSize == kCustomSizeIndex) {
        m_nCustomWidth = width;
        m_nCustomHeight = height;
    }
    m_bPlayAudio = config_.get("audio") == "true" ? 1 : 0;

    UpdateData(false);
    // Full screen, index 0, disables the size controls.
    enableWindowSizeControls(m_nScreenMode != 0);
    return true;
}

void COptionsDlg::enableWindowSizeControls(bool enabled) {
    for (int id : kWindowSizeControls) controls().enable(id, enabled);
}

void COptionsDlg::OnFullScreen() { enableWindowSizeControls(false); }

void COptionsDlg::OnWindow() { enableWindowSizeControls(true); }

// Entering either custom box selects Custom by hand: the presets are unchecked, Custom is checked
// and m_nWindowSize follows, so the choice holds before the next exchange.
void COptionsDlg::OnSetFocusCustomSize() {
    m_nWindowSize = kCustomSizeIndex;
    for (int id : {IDC_SIZE_640, IDC_SIZE_800, IDC_SIZE_1024, IDC_SIZE_1152, IDC_SIZE_1280}) {
        controls().setChecked(id, false);
    }
    controls().setChecked(IDC_SIZE_CUSTOM, true);
}

// Pulls the typed size into the members as soon as a custom box loses focus.
void COptionsDlg::OnKillFocusCustomSize() { UpdateData(true); }

void COptionsDlg::OnAcceptOptions() {
    // A failed exchange leaves the dialog open and the store unchanged.
    if (!UpdateData(true)) return;
    // get returns a reference into the store, so these assignments change it in place before the
    // write.
    config_.get("fullscreen") = m_nScreenMode == 0 ? "true" : "false";
    // Custom keeps the typed width and height; a preset index replaces them with that preset's
    // size.
    WindowSize size{m_nCustomWidth, m_nCustomHeight};
    if (m_nWindowSize >= 0 && m_nWindowSize < kCustomSizeIndex) {
        size = kPresetWindowSizes[static_cast<std::size_t>(m_nWindowSize)];
    }
    settings::formatText(config_.get("win_width"), "%d", size.width);
    settings::formatText(config_.get("win_height"), "%d", size.height);
    config_.get("audio") = m_bPlayAudio == 1 ? "true" : "false";
    // The store is silent; the player is told, and the dialog stays for another try or Cancel.
    if (!config_.write(kConfigFileName)) {
        framework::appMessageBox(running(),
                                 std::string("The options cannot be saved: cannot write ") + kConfigFileName +
                                     base::writeFailureCause() + ".",
                                 gui::Icon::Error);
        return;
    }
    // Closes with OK only once the file is written.
    EndDialog(gui::kIdOk);
}

}  // namespace vnk::quorvel
