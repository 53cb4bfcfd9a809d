# Install rules and the Debian package.
#
# `cmake --install` lays out the man page and the example directives under
# the prefix, beside bin/knobwork (whose rule stays with its target in
# shell/); CPack turns the same layout into
# knobwork_<version>_amd64.deb under /usr. The package's Depends are not
# written here: dpkg-shlibdeps reads them off the libraries the executable
# really links, so they follow the build instead of a hand-kept list.
include(GNUInstallDirs)

install(FILES ${PROJECT_SOURCE_DIR}/man/knobwork.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The examples are directives a user copies or runs with -f; only the
# directives themselves go in, not editor leftovers.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
  FILES_MATCHING PATTERN "*.yml")

# The icon that the windows carry, for the desktop's menus and launchers.
install(FILES ${PROJECT_SOURCE_DIR}/icons/knobwork.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME knobwork)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "knobwork")
set(CPACK_PACKAGE_CONTACT "knobwork maintainers <maintainers@knobwork.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "panel of controls for shell scripts, answers on standard output")
set(CPACK_PACKAGE_DESCRIPTION
"knobwork puts up a small X window described in YAML, given as plain words
on the command line or in files, with text fields, pop-up menus, labels,
push buttons, check boxes and sliders, followed by Cancel and Done.
Without a display (over SSH, on a console) it draws the same panel in the
terminal instead.
When the user presses Done it prints one line per control on standard
output, in the order the controls were described, so a shell script can
read the answers by position. Cancel or the close box prints nothing.

FLTK 1.3 and the C++ runtime are linked into the executable; the X
libraries, Xft, fontconfig, FreeType, ncurses and libyaml are the system's
shared libraries.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Pango is loaded while the program runs, when a text first needs shaping,
# so dpkg-shlibdeps does not see it among the linked libraries; the
# computed dependencies are added to this one. A font with Chinese,
# Japanese and Korean glyphs is the user's choice.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpangoxft-1.0-0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-cjk")
# The same for the bridge to the accessibility bus, loaded when one runs:
# a desktop with a screen reader has it, and without it the panel is only
# not seen by assistive tools.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libatk-bridge2.0-0")
# knobwork_<version>_<arch>.deb, the name apt and dpkg users expect.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

include(CPack)
