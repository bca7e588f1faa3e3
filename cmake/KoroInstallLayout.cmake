# Where `cmake --install` puts the game, under the install prefix, as the system's games are laid out: the
# programs in games/, the data in share/games/korokoro/. The game finds its data from its own folder by the
# relative path between the two, so an install may be moved as a whole and no build path is kept in it.

set(KORO_INSTALL_PROGRAMS games CACHE STRING "Folder of the programs, relative to the install prefix")
set(KORO_INSTALL_DATA share/games/korokoro CACHE STRING "Folder of the game's data, relative to the install prefix")
foreach(folder KORO_INSTALL_PROGRAMS KORO_INSTALL_DATA)
  if(IS_ABSOLUTE "${${folder}}")
    message(FATAL_ERROR "${folder} must be relative to the install prefix, not ${${folder}}")
  endif()
endforeach()
file(RELATIVE_PATH KORO_DATA_FROM_PROGRAMS /prefix/${KORO_INSTALL_PROGRAMS} /prefix/${KORO_INSTALL_DATA})
