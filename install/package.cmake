# `cpack -G DEB` in the build folder (or `cmake --build build --target deb`)
# makes a Debian package of what `cmake --install` lays out, under /usr: the
# program stripped, in /usr/games, the data set read-only in /usr/share/polmeria (every
# user plays from the same copy; saves and settings go to each player's own
# folders), the desktop entry, metainfo, icons and manual page where a
# desktop and man look for them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME polmeria)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The polmeria developers")
set(CPACK_PACKAGE_CONTACT "The polmeria developers <dev@polmeria.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "run a confectionery factory, one day at a time")
set(CPACK_PACKAGE_DESCRIPTION "A small management game in Japanese and English: walk the factory floor, pick
materials off the conveyor belts, cook them in pots, sell sweets to the
customers at the counter and hand in deliveries; between days, spend money
and NP on recipes, skills, pots and level-ups. Twenty quests, each with a
day limit and targets, framed by story scenes. The game ships with its own
pictures, sounds, music and texts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # polmeria_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# One package of every part but the plain install's program in bin/ and its
# copies of the fonts: its program is the one in /usr/games, its fonts links
# to the font packages' files.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
# The libraries the program links (SDL2 and its image, mixer and ttf
# libraries, fontconfig, the C++ run time) as dpkg-shlibdeps finds them,
# with the versions this build needs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ... and the two font packages whose files the data set's fonts link to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-motoya-l-maruberi, fonts-quicksand")
# Files under /usr are the package's own: no folder is left behind
# root-owned and writable by others, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The whole package in one step, the program and its data built first.
include(CPack)
add_custom_target(deb
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Debian package"
  VERBATIM)
add_dependencies(deb polmeria data icons)
