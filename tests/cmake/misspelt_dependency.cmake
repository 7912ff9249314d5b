# Configures a throw-away project that builds one game library with pw_game_library: with a misspelt
# dependency the configure must fail and name it; spelt right, the same project configures.
# In: MODULE (the pw_game_library module), WORK_DIR, GENERATOR, CXX_COMPILER.
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/source/folder/folder.cpp" "int folderValue() { return 1; }\n")
file(WRITE "${WORK_DIR}/source/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(Probe LANGUAGES CXX)
add_library(pw_warnings INTERFACE)
add_library(probe_base INTERFACE)
include(\"${MODULE}\")
pw_game_library(probe_folder folder DEPS \${DEP})
")

include("${CMAKE_CURRENT_LIST_DIR}/configure_probe.cmake")

configure_probe(probe_bsae result output -DDEP=probe_bsae)
if(result EQUAL 0)
  message(FATAL_ERROR "a misspelt dependency configured without error:\n${output}")
endif()
if(NOT output MATCHES "probe_folder: dependency probe_bsae is not a target")
  message(FATAL_ERROR "the configure failed without naming the misspelt dependency:\n${output}")
endif()

configure_probe(probe_base result output -DDEP=probe_base)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the same project with the dependency spelt right did not configure:\n${output}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
