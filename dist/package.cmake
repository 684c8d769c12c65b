# The Debian package, made from a Release build by
#   cpack --config <build>/CPackConfig.cmake -G DEB -B <output-dir>
# as velkor-calc_<version>_amd64.deb: what `cmake --install` puts under
# /usr, the shared libraries' packages found by dpkg-shlibdeps from the
# program, and the fonts that the windows are laid out for.

set(CPACK_PACKAGE_NAME velkor-calc)
set(CPACK_PACKAGE_VENDOR "The velkor-calc developers")
set(CPACK_PACKAGE_CONTACT "The velkor-calc developers <maintainers@velkor.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A calculator whose keypad and number display are drawn from bitmap files,
so that anyone can give it a skin of their own. It calculates in any number
base from 2 to 30 and keeps the result line current after every key; it
offers scientific and bitwise functions, memory cells and a fraction
calculator.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The families the windows ask for: Liberation Sans for the texts, Comic Neue
# for the menu window, DejaVu Sans for the letter-digit keys; and Qt's own
# translations, which give the message boxes' buttons and the fields' edit
# menus the program's language (its own translations are built into it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2 | fonts-liberation, fonts-comic-neue, fonts-dejavu-core, qt6-translations-l10n")

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
