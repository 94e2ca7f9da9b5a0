#pragma once

#include "platform/gui/dialog_template.h"

#include <string>

namespace vnk::quorvel {

// Dialogs, strings and pictures of the launcher, by their resource numbers.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_LAUNCHER_DIALOG = 102;
inline constexpr int IDD_OPTIONS = 130;
inline constexpr const char* kIconResource = "128";
inline constexpr const char* kBannerResource = "129";

// The about box's system-menu command.
inline constexpr int IDM_ABOUTBOX = 0x0010;

// Main dialog controls.
inline constexpr int IDC_THEME_LIST = 1000;
inline constexpr int IDC_DESCRIPTION = 1001;
inline constexpr int IDC_PLAY = 1002;
inline constexpr int IDC_OPTIONS = 1003;
inline constexpr int IDC_QUIT = 1004;
inline constexpr int IDC_RANDOM = 1005;
inline constexpr int IDC_HOMEPAGE = 1007;
// Beside the classic ones: finding, removing, the preview and the player's record.
inline constexpr int IDC_FIND = 1020;
inline constexpr int IDC_REMOVE = 1021;
inline constexpr int IDC_PREVIEW = 1022;
inline constexpr int IDC_PREVIEW_NOTE = 1023;
inline constexpr int IDC_RECORD = 1024;
inline constexpr int IDC_THEME_COUNT = 1025;
inline constexpr int IDC_STATUS = 1026;

// Options dialog controls.
inline constexpr int IDC_FULLSCREEN = 1008;
inline constexpr int IDC_WINDOW = 1009;
inline constexpr int IDC_SIZE_640 = 1011;
inline constexpr int IDC_SIZE_800 = 1012;
inline constexpr int IDC_SIZE_1024 = 1013;
inline constexpr int IDC_SIZE_1152 = 1014;
inline constexpr int IDC_SIZE_1280 = 1015;
inline constexpr int IDC_CUSTOM_WIDTH = 1016;
inline constexpr int IDC_SIZE_CUSTOM = 1017;
inline constexpr int IDC_AUDIO = 1018;
inline constexpr int IDC_CUSTOM_HEIGHT = 1019;

const gui::DialogTemplate& aboutDialogTemplate();     // 100
const gui::DialogTemplate& launcherDialogTemplate();  // 102
const gui::DialogTemplate& optionsDialogTemplate();   // 130

// A string resource; "" for a number the launcher does not carry.
std::string loadString(int id);

}  // namespace vnk::quorvel
