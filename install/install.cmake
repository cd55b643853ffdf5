# `cmake --install <build> --prefix P` lays the game out as a Linux desktop
# expects it:
#   P/bin/polmeria                                   the program
#   P/share/polmeria/                                the data set (build/data)
#   P/share/applications/polmeria.desktop            the desktop entry
#   P/share/metainfo/polmeria.metainfo.xml           what a software centre shows
#   P/share/icons/hicolor/<n>x<n>/apps/polmeria.png  the icon
#   P/share/man/man6/polmeria.6.gz                   the manual page
#   P/share/doc/polmeria/                            licence, credits, README, changes
# The program finds its data set as ../share/polmeria from its own folder.
include(GNUInstallDirs)

install(TARGETS polmeria RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# The Debian package keeps it where Debian keeps games, /usr/games (on every
# user's PATH there); it is the package's own part, which a plain install
# leaves out.
install(TARGETS polmeria RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)

# The data set as built, without what a session left in it: a save or a
# replay file belongs to whoever played from the build folder.
install(DIRECTORY ${POLMERIA_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/polmeria
        PATTERN "savedata.dat*" EXCLUDE
        PATTERN "replay-*.input" EXCLUDE
        REGEX "/font/(en/)?rimofont\\.ttf$" EXCLUDE)
# Its two fonts are files of Debian's font packages (content/font). A plain
# install copies them; the Debian package links them to those packages'
# files instead and depends on the packages, as Debian keeps one copy of a
# font on a system.
install(FILES ${POLMERIA_DATA_DIR}/font/rimofont.ttf DESTINATION ${CMAKE_INSTALL_DATADIR}/polmeria/font
        COMPONENT fonts)
install(FILES ${POLMERIA_DATA_DIR}/font/en/rimofont.ttf DESTINATION ${CMAKE_INSTALL_DATADIR}/polmeria/font/en
        COMPONENT fonts)
# The links are relative, as Debian's links within /usr are.
set(font_links ${CMAKE_BINARY_DIR}/debian-font-links)
file(MAKE_DIRECTORY ${font_links}/en)
file(RELATIVE_PATH to_font /usr/${CMAKE_INSTALL_DATADIR}/polmeria/font ${ROUNDED_FONT})
file(RELATIVE_PATH to_font_en /usr/${CMAKE_INSTALL_DATADIR}/polmeria/font/en ${ROUNDED_FONT_EN})
file(CREATE_LINK ${to_font} ${font_links}/rimofont.ttf SYMBOLIC)
file(CREATE_LINK ${to_font_en} ${font_links}/en/rimofont.ttf SYMBOLIC)
install(FILES ${font_links}/rimofont.ttf DESTINATION ${CMAKE_INSTALL_DATADIR}/polmeria/font
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${font_links}/en/rimofont.ttf DESTINATION ${CMAKE_INSTALL_DATADIR}/polmeria/font/en
        COMPONENT debian EXCLUDE_FROM_ALL)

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
# Installed compressed, as a Debian system keeps its manual pages (gzip -9n:
# no name or time in the file, so two builds give the same bytes).
configure_file(${CMAKE_CURRENT_LIST_DIR}/polmeria.6.in ${CMAKE_BINARY_DIR}/polmeria.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/polmeria.6.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/polmeria.6 > ${CMAKE_BINARY_DIR}/polmeria.6.gz
  DEPENDS ${CMAKE_BINARY_DIR}/polmeria.6
  COMMENT "Manual page, compressed")
add_custom_target(manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/polmeria.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/polmeria.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The credits list every content file with its origin and licence; the two
# files taken from elsewhere, the fonts, come with their licences' texts.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/content/CREDITS.md
        ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The same licences in the machine-readable form a Debian system reads.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES /usr/share/common-licenses/Apache-2.0 DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME LICENSE-Apache-2.0-font)
install(FILES /usr/share/doc/fonts-quicksand/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
        RENAME LICENSE-OFL-1.1-font-en)

# What only the Debian package carries: the changelog in Debian's own form
# (it points to CHANGELOG.md; its date is the release's, set with the
# version), and the notes to lintian on what it would
# otherwise warn of in the data set.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/changelog
  COMMENT "Debian changelog, compressed")
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian
        EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME polmeria COMPONENT debian EXCLUDE_FROM_ALL)
