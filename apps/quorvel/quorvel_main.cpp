// Quorvel, the theme launcher: the application object on the Qt backend.
// The command line is not used beyond the program's own name; theme packages
// named on it (`quorvel FILE.vnktheme...`) are for the package install to take.
#include "apps/quorvel/launcher_app.h"
#include "apps/quorvel/theme_scan.h"
#include "platform/qt/qt_program.h"

namespace vnk::assets {
void registerImage_128();
void registerImage_129();
}  // namespace vnk::assets

int main(int argc, char** argv) {
    // Many themes take a while to read: that runs beside the window system's start.
    vnk::launcher::startThemeScanAhead();
    return vnk::platform::qt::runQtProgram(argc, argv, [&] {
        vnk::assets::registerImage_128();
        vnk::assets::registerImage_129();
        vnk::launcher::CLauncherApp app;
        return app.Run(argc > 0 ? argv[0] : "Quorvel");
    }, "org.example.vornak.Quorvel");
}
