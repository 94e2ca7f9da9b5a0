#pragma once

namespace vnk::mendrit {

// The menu commands the main window procedure receives.
enum CommandId : int {
    kCmdOpen = 100,
    kCmdNew = 101,
    kCmdSave = 102,
    kCmdPlayGame = 103,
    kCmdExit = 104,
    kCmdBackground = 105,
    kCmdBlocks = 106,
    kCmdGameWindow = 107,
    kCmdMusic = 108,
    kCmdPlaceBlockSound = 109,
    kCmdLinesSound = 110,
    kCmdFourLinesSound = 111,
    kCmdChangeLevelSound = 112,
    kCmdGameOverSound = 113,
    kCmdStartingVolume = 114,
    kCmdTransparencyLevel = 115,
    kCmdFontOptions = 116,
    kCmdDescription = 117,
    kCmdFullScreen = 118,
    kCmdHelpTopics = 119,
    kCmdAbout = 120,
    // The makers' tools, numbered after the classic commands.
    kCmdImportPicture = 121,
    kCmdCheckTheme = 122,
    kCmdExportPackage = 124,
    // The everyday habits of desktop editors.
    kCmdUndo = 125,
    kCmdRedo = 126,
    kCmdRecentTheme1 = 127,  // to kCmdRecentTheme1 + kRecentThemeCount - 1
    // The maker's studio.
    kCmdListen = 131,
};

inline constexpr int kRecentThemeCount = 4;

// The classic commands; the makers' tools follow them.
inline constexpr int kFirstCommand = kCmdOpen;
inline constexpr int kLastCommand = kCmdAbout;

// Control ids of the five dialogs.
enum ControlId : int {
    kNewThemeName = 201,
    kNewThemePrompt = 250,

    kLevelApply = 220,
    kLevelValue = 202,
    kLevelPrompt = 250,

    kFontColorLabel = 300,
    kShadowColorLabel = 301,
    kUseShadowLabel = 302,
    kFontPrompt = 303,
    kFontDoneLabel = 304,
    kFontColorList = 305,
    kFontColorValue = 306,
    kShadowColorValue = 307,
    kFontColorApply = 308,
    kShadowColorApply = 309,
    kShadowYes = 310,
    kShadowNo = 311,
    kFontColorChoose = 312,
    kShadowColorChoose = 313,
    kFontColorSwatch = 314,
    kShadowColorSwatch = 315,

    kDescriptionText = 401,
    kDescriptionPrompt = 402,

    kMusicVolumeValue = 500,
    kSoundVolumeValue = 501,
    kMusicVolumeLabel = 502,
    kSoundVolumeLabel = 503,
    kVolumePrompt = 504,

    kImportFileLabel = 600,
    kImportAsBackground = 601,
    kImportAsBlocks = 602,
    kImportAsGameWindow = 603,
    kImportFoundSize = 604,
    kImportNeededSize = 605,
    kImportAdvice = 606,
    kImportButton = 607,
    kImportStretch = 608,
    kImportCrop = 609,
    kImportKindGroup = 610,
    kImportFitGroup = 611,
    kImportFit = 612,
    kImportFill = 613,
    kImportBarsLabel = 614,
    kImportBarsSwatch = 615,
    kImportBarsColour = 616,
    kImportPreview = 617,

    kWhichSoundFile = 700,
    kWhichSoundLabel = 701,
    kWhichSoundList = 702,

    // Listen: the volumes' line, then a row of controls for the music and each
    // sound, kListenRowStep ids apart: label, file, Play, Stop, finding.
    kListenVolumes = 800,
    kListenFirstRow = 810,
    kListenRowStep = 10,
    kListenLabel = 0,
    kListenFile = 1,
    kListenPlay = 2,
    kListenStop = 3,
    kListenFinding = 4,
};

}  // namespace vnk::mendrit
