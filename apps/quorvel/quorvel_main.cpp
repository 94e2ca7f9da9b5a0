// Quorvel, the theme launcher: the application object on the Qt backend.
// Arguments after the program's name are theme packages to install, as a
// file manager passes the files opened with it.
#include "apps/quorvel/launcher_app.h"
#include "apps/quorvel/theme_scan.h"
#include "platform/checker/kit_checker.h"
#include "platform/qt/qt_program.h"

namespace vnk::assets {
void registerImage_128();
void registerImage_129();
}  // namespace vnk::assets

int main(int argc, char** argv) {
    // Many themes take a while to read: that runs beside the window system's start.
    vnk::quorvel::startThemeScanAhead();
    return vnk::qt::runQtProgram(
        argc, argv,
        [&] {
            vnk::assets::registerImage_128();
            vnk::assets::registerImage_129();
            vnk::checker::KitChecker kit;
            vnk::quorvel::CLauncherApp app(kit.checker);
            // The toolkit has taken its own options out of argv and ended it early.
            for (int i = 1; i < argc && argv[i]; ++i) app.m_packagesToInstall.emplace_back(argv[i]);
            return app.Run(argc > 0 ? argv[0] : "Quorvel");
        },
        "org.example.vornak.Quorvel");
}
