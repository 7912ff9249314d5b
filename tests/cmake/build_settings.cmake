# Configures a throw-away project with the bridge's settings module: given nothing, the settings are
# empty and one warning names every missing one; given all, no warning; a malformed one fails.
# In: MODULE (bridge/bridge.cmake), WORK_DIR, GENERATOR, CXX_COMPILER.
file(REMOVE_RECURSE "${WORK_DIR}")
file(WRITE "${WORK_DIR}/source/bridge/build_settings.cpp" "int buildSettingsProbe() { return 1; }\n")
file(WRITE "${WORK_DIR}/source/CMakeLists.txt" "cmake_minimum_required(VERSION 3.25)
project(Probe LANGUAGES CXX)
add_library(game_bridge STATIC bridge/build_settings.cpp)
include(\"${MODULE}\")
")

set(kTrackingId "-DPW_ANALYTICS_TRACKING_ID=AB-123456789-0")
set(kAccessCode "-DPW_ACCESS_CODE=042")
set(kTextureKey "-DPW_TEXTURE_KEY=00112233445566778899aabbccddeeff")

include("${CMAKE_CURRENT_LIST_DIR}/configure_probe.cmake")

function(count_warnings output count_var)
  string(REGEX MATCHALL "CMake Warning" warnings "${output}")
  list(LENGTH warnings count)
  set(${count_var} ${count} PARENT_SCOPE)
endfunction()

# Nothing given: empty values, one warning naming all three.
configure_probe(none result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a build without settings did not configure:\n${output}")
endif()
count_warnings("${output}" warnings)
string(REGEX REPLACE "[ \n]+" " " flat "${output}")
if(NOT warnings EQUAL 1 OR NOT flat MATCHES "Build settings not given: PW_ANALYTICS_TRACKING_ID.*, PW_ACCESS_CODE.*, PW_TEXTURE_KEY")
  message(FATAL_ERROR "expected one warning naming the three missing settings:\n${output}")
endif()
file(STRINGS "${WORK_DIR}/none/CMakeCache.txt" cached REGEX "^PW_(ANALYTICS_TRACKING_ID|ACCESS_CODE|TEXTURE_KEY):STRING=")
if(NOT cached STREQUAL "PW_ACCESS_CODE:STRING=;PW_ANALYTICS_TRACKING_ID:STRING=;PW_TEXTURE_KEY:STRING=")
  message(FATAL_ERROR "a build without settings has values: ${cached}")
endif()

# All given: no warning.
configure_probe(all result output ${kTrackingId} ${kAccessCode} ${kTextureKey})
count_warnings("${output}" warnings)
if(NOT result EQUAL 0 OR NOT warnings EQUAL 0)
  message(FATAL_ERROR "a build with every setting warned or failed:\n${output}")
endif()

# One missing: the warning names that one only.
configure_probe(one result output ${kTrackingId} ${kTextureKey})
count_warnings("${output}" warnings)
string(REGEX REPLACE "[ \n]+" " " flat "${output}")
if(NOT result EQUAL 0 OR NOT warnings EQUAL 1 OR NOT flat MATCHES "Build settings not given: PW_ACCESS_CODE"
   OR flat MATCHES "not given:[^\n]*PW_ANALYTICS_TRACKING_ID" OR flat MATCHES "not given:[^\n]*PW_TEXTURE_KEY")
  message(FATAL_ERROR "expected one warning naming only the access code:\n${output}")
endif()

# A malformed value fails the configure.
configure_probe(bad result output "-DPW_ACCESS_CODE=12")
if(result EQUAL 0 OR NOT output MATCHES "PW_ACCESS_CODE must be three digits")
  message(FATAL_ERROR "a malformed access code configured:\n${output}")
endif()
