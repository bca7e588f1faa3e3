# Takes the screenshots the AppStream metainfo shows, with autoplay playing a person's first turns from a
# fixed key script, in a scratch folder that links everything in the game's folder but its save, so that
# the save the game writes lands there.
# -D GAME=<game folder> -D SCRATCH=<scratch folder> -D KEYS=<key script> -D OUT=<screenshot folder>

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH} ${OUT})
file(GLOB entries RELATIVE ${GAME} ${GAME}/*)
list(REMOVE_ITEM entries savedata)
foreach(entry IN LISTS entries)
  file(CREATE_LINK ${GAME}/${entry} ${SCRATCH}/${entry} SYMBOLIC)
endforeach()

# frame:name
set(shots 150:title 2000:ranking 4500:street 5000:board)
set(arguments "")
foreach(shot IN LISTS shots)
  string(REPLACE ":" ";" shot ${shot})
  list(GET shot 0 frame)
  list(GET shot 1 name)
  list(APPEND arguments --shot ${frame}:${OUT}/${name}.png)
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          ${GAME}/autoplay --seed 7 --frames 5001 --keys ${KEYS} ${arguments}
  WORKING_DIRECTORY ${SCRATCH}
  RESULT_VARIABLE status
  OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "autoplay could not take the screenshots (status ${status})")
endif()
file(REMOVE_RECURSE ${SCRATCH})
