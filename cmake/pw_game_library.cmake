# pw_game_library(NAME DIR [DEPS ...]): one static library from the sources of a game folder, so a folder
# that is being built up never breaks its neighbours. A folder with no sources yet adds nothing; a
# dependency that is not a target (misspelt, or listed before it is defined) stops the configure.
# Our own targets link pw_warnings, which the including project defines.

# Stops the configure unless every one of TARGETS is a target; WHAT names them in the message.
function(pw_require_targets name what)
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${name}: ${what} ${target} is not a target (misspelt, or listed before it is defined)")
    endif()
  endforeach()
endfunction()

function(pw_game_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  pw_require_targets(${name} dependency ${ARG_DEPS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE pw_warnings)
endfunction()
