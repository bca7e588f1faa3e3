# Compiler settings shared by every target of the project.

set(KORO_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(KORO_WERROR)
  list(APPEND KORO_WARNING_FLAGS -Werror)
endif()

if(KORO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# koro_target_defaults(target): warnings for code that is ours (never for generated or third-party code).
function(koro_target_defaults target)
  target_compile_options(${target} PRIVATE ${KORO_WARNING_FLAGS})
endfunction()

# koro_add_subdirectories(dir...): adds each listed folder; a listed folder without a CMakeLists.txt stops
# the configure step rather than being passed over.
function(koro_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${dir} has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()

# koro_check_layer(target folder ALLOW folder...): before `target` is compiled, the includes of game/<folder>
# are read; one of a game folder that is neither <folder> nor allowed fails the build.
function(koro_check_layer target folder)
  cmake_parse_arguments(ARG "" "" "ALLOW" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/game/${folder}/*.h)
  list(PREPEND ARG_ALLOW ${folder})
  list(JOIN ARG_ALLOW "," allowed)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layer_${folder}.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DFOLDER=${folder} -DALLOW=${allowed} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/check_layer.cmake
    COMMENT "Checking the includes of game/${folder}"
    VERBATIM)
  add_custom_target(koro_layer_${folder} DEPENDS ${stamp})
  add_dependencies(${target} koro_layer_${folder})
endfunction()
