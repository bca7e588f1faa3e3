# Fills the installer folder: the configuration, the menu picture, the information text, the English
# edition's own information text, menu picture and button lettering in en/ under the same names, and
# SETUP/ made afresh from the game's ready folder with the launcher's icons laid out as a desktop icon
# theme does. Development tools and saved games stay behind.
# -D GAME=<game folder> -D INSTALLER=<installer folder> -D PICTURES=<generated pictures> -D TEXTS=<sources>

file(MAKE_DIRECTORY ${INSTALLER} ${INSTALLER}/en)
file(COPY_FILE ${TEXTS}/Setup.INI ${INSTALLER}/Setup.INI ONLY_IF_DIFFERENT)
file(COPY_FILE ${TEXTS}/setup.MSG ${INSTALLER}/setup.MSG ONLY_IF_DIFFERENT)
file(COPY_FILE ${PICTURES}/setup.ins ${INSTALLER}/setup.ins ONLY_IF_DIFFERENT)
file(COPY_FILE ${TEXTS}/en/setup.MSG ${INSTALLER}/en/setup.MSG ONLY_IF_DIFFERENT)
foreach(picture setup.ins SETUP_BTN.bmp)
  file(COPY_FILE ${PICTURES}/en/${picture} ${INSTALLER}/en/${picture} ONLY_IF_DIFFERENT)
endforeach()

file(REMOVE_RECURSE ${INSTALLER}/SETUP)
file(COPY ${GAME}/ DESTINATION ${INSTALLER}/SETUP
     REGEX "/autoplay$" EXCLUDE
     REGEX "/savedata$" EXCLUDE)

foreach(size 16 24 32 48 64 128 256)
  set(icon_folder ${INSTALLER}/SETUP/icons/hicolor/${size}x${size}/apps)
  file(MAKE_DIRECTORY ${icon_folder})
  file(COPY_FILE ${PICTURES}/korokoro_${size}.png ${icon_folder}/korokoro.png)
endforeach()
