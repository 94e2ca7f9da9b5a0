#pragma once

#include "apps/quorvel/launcher_resources.h"
#include "core/settings/config_file.h"
#include "platform/framework/cdialog.h"

#include <array>

namespace vnk::quorvel {

// The game's display options, edited over the options file.
class COptionsDlg : public framework::CDialog {
public:
    explicit COptionsDlg(gui::Window* parent = nullptr, settings::ConfigFile* config = nullptr);

    int m_nScreenMode = 0;   // 0 Full Screen, 1 Window
    int m_nWindowSize = 0;   // index into the size table, 5 = custom
    int m_nCustomWidth = 0;
    int m_nCustomHeight = 0;
    int m_bPlayAudio = 0;

protected:
    void DoDataExchange(framework::CDataExchange* dx) override;
    bool OnInitDialog() override;
    std::span<const framework::CommandEntry> messageMap() const override;

    void OnFullScreen();
    void OnWindow();
    void OnAcceptOptions();
    void OnSetFocusCustomSize();
    void OnKillFocusCustomSize();

private:
    void enableWindowSizeControls(bool enabled);

    settings::ConfigFile& config_;
};

struct WindowSize {
    int width;
    int height;
};
inline constexpr int kCustomSizeIndex = 5;
inline constexpr std::array<WindowSize, 5> kPresetWindowSizes = {{
    {640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 1024}}};

// The size radio buttons and the custom boxes, which Full Screen disables.
inline constexpr std::array<int, 8> kWindowSizeControls = {
    IDC_SIZE_640,  IDC_SIZE_800,    IDC_SIZE_1024,    IDC_SIZE_1152,
    IDC_SIZE_1280, IDC_SIZE_CUSTOM, IDC_CUSTOM_WIDTH, IDC_CUSTOM_HEIGHT};

}  // namespace vnk::quorvel
