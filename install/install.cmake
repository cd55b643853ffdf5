# `cmake --install <build> --prefix P` lays the game out as a Linux desktop
# expects it:
#   P/bin/polmeria                                   the program
#   P/share/polmeria/                                the data set (build/data)
#   P/share/applications/polmeria.desktop            the desktop entry
#   P/share/metainfo/polmeria.metainfo.xml           what a software centre shows
#   P/share/icons/hicolor/<n>x<n>/apps/polmeria.png  the icon
#   P/share/man/man6/polmeria.6                      the manual page
#   P/share/doc/polmeria/                            licence, credits, README, changes
# The program finds its data set as ../share/polmeria from its own folder.
include(GNUInstallDirs)

install(TARGETS polmeria RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The data set as built, without what a session left in it: a save or a
# replay file belongs to whoever played from the build folder.
install(DIRECTORY ${POLMERIA_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/polmeria
        PATTERN "savedata.dat*" EXCLUDE
        PATTERN "replay-*.input" EXCLUDE)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/polmeria.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The software centre's page names its screenshots by address: the gallery's
# pictures, published wherever whoever ships the game keeps them. The
# default host is one that cannot exist (.invalid), so nothing claims an
# address this game does not have.
set(POLMERIA_SCREENSHOT_URL "https://polmeria.invalid/gallery/" CACHE STRING
    "Where the gallery's pictures are published, ending in /; the screenshots of the metainfo file")
configure_file(${CMAKE_CURRENT_LIST_DIR}/polmeria.metainfo.xml.in ${CMAKE_BINARY_DIR}/polmeria.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/polmeria.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${POLMERIA_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page carries the project's version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/polmeria.6.in ${CMAKE_BINARY_DIR}/polmeria.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/polmeria.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The credits list every content file with its origin and licence; the two
# files taken from elsewhere, the fonts, come with their licences' texts.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/content/CREDITS.md
        ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES /usr/share/common-licenses/Apache-2.0 DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME LICENSE-Apache-2.0-font)
install(FILES /usr/share/doc/fonts-quicksand/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME LICENSE-OFL-1.1-font-en)
