# The Debian package, by CPack from the install rules (scripts/package).
# Libraries come from dpkg-shlibdeps; the MIME, icon and desktop databases are
# refreshed by the triggers of the packages that own them, so there is no
# maintainer script.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornak-theme-kit)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_VENDOR "Vornak Theme Kit makers")
set(CPACK_PACKAGE_CONTACT "Vornak Theme Kit makers <kit@vornak.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://vornak.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "theme editor and launcher for the falling-block game Kludro")
# The extended description; CPack puts the summary above it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The Vornak Theme Kit dresses the falling-block game Kludro: the editor
Mendrit makes themes (background, blocks, see-through game window, music,
sounds, volumes, font colours) with a live preview of the game screen, and
the launcher Quorvel lists the themes and starts the game with one.
themekit serves the same code to scripts and draws the previews file
managers show for themes.

Each user keeps their own themes, options and scores under
~/.local/share/vornak-theme-kit/.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's window-system plugins, a font the dialogs are measured with and libzip
# (opened when a package is first read or written) are loaded, not linked, so
# shlibdeps does not see them: libzip's package is the one the build found.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2 | fonts-dejavu-core, ${VNK_ZIP_PACKAGE}")
# The home page opens through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
include(CPack)
