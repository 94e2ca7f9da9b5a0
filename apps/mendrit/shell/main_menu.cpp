/*
 * Builds the editor's main menu and its keyboard accelerators as function-local statics, so each
 * table is made once on the first call and the same reference is returned afterwards. The text
 * after a tab in an item is the key shown beside it. The accelerator table binds those keys to the
 * same command ids that the items send.
 */
#include "apps/mendrit/shell/main_menu.h"

#include "apps/mendrit/shell/command_ids.h"

namespace vnk::mendrit {

using gui::MenuItem;

// Item order sets the menu layout: Theme, View, Graphics, Media, Extra and Help, with Sound as a
// submenu of Media.
const gui::MenuResource& mainMenu() {
    // A true third argument starts the item grayed. The recent-theme items use consecutive ids
    // from kCmdRecentTheme1, which dispatchCommand turns back into an index by subtraction. The
    // Graphics items show the picture sizes after the tab instead of a key.
    static const gui::MenuResource menu{{
        MenuItem::popup("&Theme",
                        {
                            MenuItem::command("&New\tCtrl+N", kCmdNew),
                            MenuItem::command("&Open...\tCtrl+O", kCmdOpen),
                            MenuItem::command("&Save\tCtrl+S", kCmdSave),
                            // Their texts name the step; the history grays them.
                            MenuItem::command("&Undo\tCtrl+Z", kCmdUndo, true),
                            MenuItem::command("&Redo\tCtrl+Y", kCmdRedo, true),
                            MenuItem::separator(),
                            MenuItem::command("&Play Game\tF10", kCmdPlayGame),
                            MenuItem::separator(),
                            // The recent themes: shown with their names once there are any.
                            MenuItem::command("&1", kCmdRecentTheme1),
                            MenuItem::command("&2", kCmdRecentTheme1 + 1),
                            MenuItem::command("&3", kCmdRecentTheme1 + 2),
                            MenuItem::command("&4", kCmdRecentTheme1 + 3),
                            MenuItem::separator(),
                            MenuItem::command("&Exit\tEsc", kCmdExit),
                        }),
        MenuItem::popup("&View",
                        {
                            MenuItem::command("&Full Screen\tAlt+Enter", kCmdFullScreen),
                        }),
        MenuItem::popup("&Graphics",
                        {
                            MenuItem::command("&Background...\t(320x240)", kCmdBackground),
                            MenuItem::command("B&locks...\t(70x10)", kCmdBlocks),
                            MenuItem::command("&Transparent Game Window...\t(100x200)", kCmdGameWindow),
                            MenuItem::separator(),
                            MenuItem::command("&Import Picture...", kCmdImportPicture),
                        }),
        MenuItem::popup("&Media",
                        {
                            MenuItem::command("&Music...", kCmdMusic),
                            MenuItem::popup("&Sound",
                                            {
                                                MenuItem::command("&Place Block", kCmdPlaceBlockSound),
                                                MenuItem::command("1,2,3 &Lines", kCmdLinesSound),
                                                MenuItem::command("&Kludro (4 Lines)", kCmdFourLinesSound),
                                                // Grayed here only; start-up hands them to the theme commands.
                                                MenuItem::command("&Change Level", kCmdChangeLevelSound, true),
                                                MenuItem::command("&Game Over", kCmdGameOverSound, true),
                                            }),
                            MenuItem::command("Set Starting &Volume", kCmdStartingVolume),
                            MenuItem::separator(),
                            MenuItem::command("&Listen...", kCmdListen),
                        }),
        MenuItem::popup("&Extra",
                        {
                            MenuItem::command("&Game Window Transparency Level", kCmdTransparencyLevel),
                            MenuItem::command("&Font Options", kCmdFontOptions),
                            MenuItem::command("&Enter Description", kCmdDescription),
                            MenuItem::separator(),
                            MenuItem::command("&Check Theme", kCmdCheckTheme),
                            MenuItem::command("E&xport Theme Package...", kCmdExportPackage),
                        }),
        MenuItem::popup("&Help",
                        {
                            MenuItem::command("&Help Topics\tF1", kCmdHelpTopics),
                            MenuItem::separator(),
                            MenuItem::command("&About VNK Theme Editor", kCmdAbout),
                        }),
    }};
    // The static is const, so it only ever holds the initial states; later enabling and renaming
    // go through the window.
    return menu;
}

// Each entry gives a key, its modifiers and a command id; modifiers combine with the | operator,
// as the Ctrl+Shift+Z row shows.
const gui::AcceleratorTable& mainAccelerators() {
    using gui::Key;
    // Ctrl+Shift+Z is a second key for Redo that the menu text does not show, next to the Ctrl+Y
    // named in the item.
    static const gui::AcceleratorTable table{
        {Key::F1, gui::NoModifier, kCmdHelpTopics},
        {Key::F10, gui::NoModifier, kCmdPlayGame},
        {Key::Escape, gui::NoModifier, kCmdExit},
        {Key::Return, gui::Alt, kCmdFullScreen},
        {Key::N, gui::Ctrl, kCmdNew},
        {Key::O, gui::Ctrl, kCmdOpen},
        {Key::S, gui::Ctrl, kCmdSave},
        {Key::Z, gui::Ctrl, kCmdUndo},
        {Key::Y, gui::Ctrl, kCmdRedo},
        {Key::Z, gui::Ctrl | gui::Shift, kCmdRedo},
    };
    // The same static table is returned on every call.
    return table;
}

}  // namespace vnk::mendrit
