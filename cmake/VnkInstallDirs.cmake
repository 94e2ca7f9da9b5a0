# Where the installed kit lies, under the prefix: the start commands are built
# knowing it, and packaging/ installs by it.
include(GNUInstallDirs)

set(VNK_INSTALL_PROGRAM_DIR "lib/vornak-theme-kit" CACHE STRING "Where the programs are installed, under the prefix")
set(VNK_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/vornak-theme-kit")
# The game commands go where Debian keeps games (on every user's PATH); themekit is a tool.
set(VNK_INSTALL_GAMES_DIR "games" CACHE STRING "Where mendrit, quorvel and kludro are installed, under the prefix")
