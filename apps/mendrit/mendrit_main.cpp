// Mendrit, the theme editor: builds the editor's program-wide objects on the
// Qt backend, with Qt's picture codec, the judge program beside it as media judge and the game's
// player for Listen, and hands over to the shell. A theme file on the command line (what Qt leaves of it) is opened as Open would.
#include "apps/mendrit/shell/editor_shell.h"
#include "platform/checker/kit_checker.h"
#include "platform/media_sdl/sdl_media_player.h"
#include "platform/qt/qt_program.h"

namespace vnk::assets {
void registerImage_LARGEICON();
}

int main(int argc, char** argv) {
    return vnk::qt::runQtProgram(
        argc, argv,
        [&] {
            vnk::assets::registerImage_LARGEICON();
            vnk::checker::KitChecker kit;
            vnk::media_sdl::SdlMediaPlayer player;
            vnk::mendrit::EditorShell editor(kit.checker);
            editor.player = &player;
            return editor.run(argc > 1 ? argv[1] : "");
        },
        "org.example.vornak.Mendrit");
}
