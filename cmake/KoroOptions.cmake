# Compiler settings shared by every target of the project.

set(KORO_WARNING_FLAGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(KORO_WERROR)
  list(APPEND KORO_WARNING_FLAGS -Werror)
endif()

if(KORO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# koro_target_defaults(target): warnings for code that is ours (never for generated or third-party code).
function(koro_target_defaults target)
  target_compile_options(${target} PRIVATE ${KORO_WARNING_FLAGS})
endfunction()

# koro_add_subdirectories(dir...): adds each listed folder that has a CMakeLists.txt.
function(koro_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
