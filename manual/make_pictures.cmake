# Makes the pictures of one edition of the manual from the game itself, played in that edition's language.
# Every key script in screens/ is played by autoplay (with the seed of its "# seed N" line), which takes the
# screenshots its "# shot FRAME NAME" lines ask for; then the callouts of callouts/NAME.art, drawn by the
# asset generator on a transparent canvas, are laid over the screenshot of the same name. A screenshot
# without callouts is used as it is. The editions share the scripts and the callouts, as the game's screens
# have one layout in every language; but a language whose messages take longer or shorter to read reaches a
# moment at another frame, so "# shot LANGUAGE FRAME NAME" takes the screenshot NAME at that frame instead
# when the game is played in LANGUAGE.
# The game is played in a folder of its own (links to the game's files), so that no saved game is read
# from the game's folder or written into it.
#
# -D GAME=<game folder with autoplay> -D SOURCE=<project source folder> -D ASSETGEN=<koro_assetgen>
# -D CALLOUTS=<koro_callouts> -D LANGUAGE=<the game's language code: ja or en>
# -D WORK=<scratch folder, made afresh> -D OUT=<pictures folder, made afresh>

cmake_minimum_required(VERSION 3.25)

foreach(variable GAME SOURCE ASSETGEN CALLOUTS LANGUAGE WORK OUT)
  if(NOT ${variable})
    message(FATAL_ERROR "make_pictures.cmake needs -D ${variable}=...")
  endif()
endforeach()
set(ENV{SDL_VIDEODRIVER} dummy)
set(ENV{SDL_AUDIODRIVER} dummy)

file(REMOVE_RECURSE ${WORK} ${OUT})
file(MAKE_DIRECTORY ${WORK}/game ${WORK}/shots ${WORK}/overlays ${OUT})
file(GLOB game_entries RELATIVE ${GAME} ${GAME}/*)
foreach(entry IN LISTS game_entries)
  if(NOT entry MATCHES "^(savedata|manual)$")
    file(CREATE_LINK ${GAME}/${entry} ${WORK}/game/${entry} SYMBOLIC)
  endif()
endforeach()

# Plays one key script and takes its screenshots; appends their names to `names`.
function(play_script keys)
  file(STRINGS ${keys} lines REGEX "^# (seed|shot) ")
  set(seed "")
  set(script_names "")
  set(language_names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^# seed ([0-9]+)$")
      set(seed ${CMAKE_MATCH_1})
    elseif(line MATCHES "^# shot ([0-9]+) ([a-z_]+)$")
      list(APPEND script_names ${CMAKE_MATCH_2})
      if(NOT CMAKE_MATCH_2 IN_LIST language_names)
        set(frame_of_${CMAKE_MATCH_2} ${CMAKE_MATCH_1})
      endif()
    elseif(line MATCHES "^# shot ([a-z][a-z]) ([0-9]+) ([a-z_]+)$")
      if(CMAKE_MATCH_1 STREQUAL LANGUAGE)
        list(APPEND language_names ${CMAKE_MATCH_3})
        set(frame_of_${CMAKE_MATCH_3} ${CMAKE_MATCH_2})
      endif()
    else()
      message(FATAL_ERROR "${keys}: cannot read \"${line}\"")
    endif()
  endforeach()
  if(seed STREQUAL "" OR NOT script_names)
    message(FATAL_ERROR "${keys} names no seed or no screenshot")
  endif()
  foreach(name IN LISTS language_names)
    if(NOT name IN_LIST script_names)
      message(FATAL_ERROR "${keys}: the ${LANGUAGE} frame of ${name} is for a screenshot it does not take")
    endif()
  endforeach()
  set(last 0)
  set(shots "")
  foreach(name IN LISTS script_names)
    list(APPEND shots --shot "${frame_of_${name}}:${WORK}/shots/${name}.png")
    if(frame_of_${name} GREATER last)
      set(last ${frame_of_${name}})
    endif()
  endforeach()
  math(EXPR frames "${last} + 1")
  execute_process(
    COMMAND ${WORK}/game/autoplay --lang ${LANGUAGE} --seed ${seed} --frames ${frames} --keys ${keys} ${shots}
    WORKING_DIRECTORY ${WORK}/game
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "autoplay failed on ${keys}:\n${output}")
  endif()
  set(names ${names} ${script_names} PARENT_SCOPE)
endfunction()

file(GLOB key_scripts ${SOURCE}/manual/screens/*.keys)
list(SORT key_scripts)
set(names "")
foreach(keys IN LISTS key_scripts)
  play_script(${keys})
endforeach()
list(SORT names)
list(REMOVE_DUPLICATES names)

# Callouts for a screen that no script shows would be lost without a word.
file(GLOB callout_sources RELATIVE ${SOURCE}/manual/callouts ${SOURCE}/manual/callouts/*.art)
foreach(source IN LISTS callout_sources)
  string(REGEX REPLACE "\\.art$" "" name ${source})
  if(NOT name IN_LIST names)
    message(FATAL_ERROR "callouts/${source} has no screenshot of that name in screens/")
  endif()
endforeach()

foreach(name IN LISTS names)
  set(shot ${WORK}/shots/${name}.png)
  if(NOT EXISTS ${shot})
    message(FATAL_ERROR "autoplay wrote no ${name}.png")
  endif()
  set(callouts ${SOURCE}/manual/callouts/${name}.art)
  if(NOT EXISTS ${callouts})
    file(COPY_FILE ${shot} ${OUT}/${name}.png)
    continue()
  endif()
  execute_process(
    COMMAND ${ASSETGEN} --assets ${SOURCE} --out ${WORK}/overlays ${callouts}
    RESULT_VARIABLE status
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the callouts of ${name} could not be drawn:\n${output}")
  endif()
  execute_process(
    COMMAND ${CALLOUTS} ${shot} ${WORK}/overlays/${name}.png ${OUT}/${name}.png
    RESULT_VARIABLE status
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the callouts of ${name} could not be laid over it:\n${output}")
  endif()
endforeach()
