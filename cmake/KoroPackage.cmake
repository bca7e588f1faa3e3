# The game installed as the system's games are (`cmake --install`, laid out by KoroInstallLayout.cmake), and
# its Debian package made from that install by CPack (`cpack -G DEB` in the build folder). The installer
# `setup` and the autoplay harness are not installed: the first copies a game folder of its own, the second
# is a development tool.

# The AppStream component's id, from the maker's homepage's domain.
set(KORO_APP_ID example.aoba_kobo.korokoro)
# What the package ships: the project's own work, for which no licence has been chosen yet, with glyphs of
# an SIL OFL font drawn into its pictures (assets/LICENSES).
set(KORO_PROJECT_LICENSE "LicenseRef-proprietary AND OFL-1.1")
set(KORO_SCREENSHOTS_URL "${KORO_HOMEPAGE_URL}screenshots/")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(made ${CMAKE_BINARY_DIR}/packaging)
set(installer_pictures ${CMAKE_BINARY_DIR}/generated/installer)

# Files made from the templates and sources in packaging/.
configure_file(${packaging}/korokoro.metainfo.xml.in ${made}/${KORO_APP_ID}.metainfo.xml @ONLY)
set(packaging_outputs "")
foreach(page korokoro.6 korokoro-settings.6)
  list(APPEND packaging_outputs ${made}/${page}.gz)
  add_custom_command(
    OUTPUT ${made}/${page}.gz
    COMMAND gzip -9n -c ${packaging}/man/${page} > ${made}/${page}.gz
    DEPENDS ${packaging}/man/${page}
    VERBATIM)
endforeach()
add_custom_command(
  OUTPUT ${made}/changelog.gz
  COMMAND gzip -9n -c ${packaging}/changelog > ${made}/changelog.gz
  DEPENDS ${packaging}/changelog
  VERBATIM)
# The installer's manual page goes beside it in its ready folder.
add_custom_command(
  OUTPUT ${KORO_DIST_INSTALLER}/setup.6
  COMMAND ${CMAKE_COMMAND} -E copy ${packaging}/man/setup.6 ${KORO_DIST_INSTALLER}/setup.6
  DEPENDS ${packaging}/man/setup.6
  VERBATIM)
# The metainfo's screenshots, for the homepage's screenshots/ folder: taken again when the game changed.
set(screenshots ${CMAKE_BINARY_DIR}/dist/screenshots)
add_custom_command(
  OUTPUT ${screenshots}/title.png ${screenshots}/ranking.png ${screenshots}/street.png ${screenshots}/board.png
  COMMAND ${CMAKE_COMMAND} -D GAME=${KORO_DIST_GAME} -D SCRATCH=${made}/screenshot-game
          -D KEYS=${packaging}/screenshots.keys -D OUT=${screenshots} -P ${packaging}/take_screenshots.cmake
  DEPENDS autoplay koro_grp_archive ${KORO_DIST_GAME}/grp.dat ${packaging}/screenshots.keys
          ${packaging}/take_screenshots.cmake
  COMMENT "Taking the screenshots of the metainfo"
  VERBATIM)
add_custom_target(koro_packaging ALL
  DEPENDS ${packaging_outputs} ${made}/changelog.gz ${KORO_DIST_INSTALLER}/setup.6 ${screenshots}/title.png)
add_dependencies(koro_packaging koro_installer_dist)

# The programs and, from the game's ready folder, everything else in it (pictures, sounds, texts and
# whatever else the build puts there), without the harness and a save left by a run of the build's game.
install(TARGETS korokoro korokoro-settings RUNTIME DESTINATION ${KORO_INSTALL_PROGRAMS})
string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" game_folder_pattern "${KORO_DIST_GAME}")
install(DIRECTORY ${KORO_DIST_GAME}/ DESTINATION ${KORO_INSTALL_DATA}
        REGEX "^${game_folder_pattern}/(korokoro|korokoro-settings|autoplay|savedata)$" EXCLUDE)

# The launcher starts the program where this install put it, so it is made when installing.
install(CODE "
  set(KORO_INSTALLED_GAME \"\${CMAKE_INSTALL_PREFIX}/${KORO_INSTALL_PROGRAMS}/korokoro\")
  configure_file(${packaging}/korokoro.desktop.in ${made}/installed/${KORO_APP_ID}.desktop @ONLY)
  file(INSTALL ${made}/installed/${KORO_APP_ID}.desktop DESTINATION \"\${CMAKE_INSTALL_PREFIX}/share/applications\")
")
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${installer_pictures}/korokoro_${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME korokoro.png)
endforeach()
install(FILES ${made}/${KORO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${made}/korokoro.6.gz ${made}/korokoro-settings.6.gz DESTINATION share/man/man6)
install(FILES ${packaging}/copyright ${made}/changelog.gz DESTINATION share/doc/korokoro)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korokoro)
set(CPACK_PACKAGE_VERSION ${KORO_GAME_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Korokoro Town team <korokoro@aoba-kobo.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KORO_HOMEPAGE_URL})
# The first line is the synopsis; CPack indents the lines after it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "board game about building up a small town, for four players
Korokoro Town (ころころタウン) is a board game for four players, each a
person at the keyboard or a game pad, or the computer. In every round the
players claim vacant lots, walk through the shopping street to hire pinkies,
the town's small workers, put up buildings, harvest four kinds of goods and
trade them in auctions. After each round the players are ranked by their worth.")
# The libraries the programs link, found by dpkg-shlibdeps; and what they load at run time: the General
# MIDI soundfont the music plays through, a Japanese font for the settings dialog's texts, and Qt's
# platform plugins without which the dialog cannot show.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "timgm6mb-soundfont | sf2-soundfont-gm, fonts-ipafont-gothic | fonts-japanese-gothic | fonts-noto-cjk, qt6-qpa-plugins")
# The settings dialog's homepage link opens the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
