# Settings of the game's bridge to the Java part: JNI headers, the build's secret values and the web
# pages' addresses. The secret values live in no file of the repository: a release build passes them as cache variables (-D...); they reach
# only build_settings.cpp. A build without them has no analytics, an empty access code and no texture
# key (the generated asset pack is not encrypted).
find_package(JNI REQUIRED)
target_include_directories(game_bridge PUBLIC ${JNI_INCLUDE_DIRS})

set(PW_ANALYTICS_TRACKING_ID "" CACHE STRING "Analytics tracking identifier (XX-123456789-1); empty: no analytics")
set(PW_ACCESS_CODE "" CACHE STRING "Three-digit code returned by GetAccessModifier; empty: none")
set(PW_TEXTURE_KEY "" CACHE STRING "Texture-decryption key, 32 hex digits; empty: textures are not encrypted")
set(PW_URL_APP_STORE "https://play.google.com/store/apps/details?id=org.parcelworks.game" CACHE STRING
  "The app's store page (rate us)")
set(PW_URL_MAKER_STORE "https://play.google.com/store/apps/developer?id=Parcelworks" CACHE STRING
  "The maker's store page (more apps)")
set(PW_URL_PRIVACY_POLICY "https://parcelworks.example/privacy-policy" CACHE STRING "The privacy-policy page")
set(PW_URL_TERMS_OF_USE "https://parcelworks.example/terms-of-use" CACHE STRING "The terms-of-use page")
mark_as_advanced(PW_ANALYTICS_TRACKING_ID PW_ACCESS_CODE PW_TEXTURE_KEY PW_URL_APP_STORE PW_URL_MAKER_STORE
  PW_URL_PRIVACY_POLICY PW_URL_TERMS_OF_USE)

set(pw_missing_settings "")
if(PW_ANALYTICS_TRACKING_ID STREQUAL "")
  list(APPEND pw_missing_settings "PW_ANALYTICS_TRACKING_ID (analytics calls are skipped)")
elseif(NOT PW_ANALYTICS_TRACKING_ID MATCHES "^[A-Za-z][A-Za-z]-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9]$")
  message(FATAL_ERROR "PW_ANALYTICS_TRACKING_ID must look like XX-123456789-1")
endif()
if(PW_ACCESS_CODE STREQUAL "")
  list(APPEND pw_missing_settings "PW_ACCESS_CODE (GetAccessModifier returns an empty code)")
elseif(NOT PW_ACCESS_CODE MATCHES "^[0-9][0-9][0-9]$")
  message(FATAL_ERROR "PW_ACCESS_CODE must be three digits")
endif()
string(LENGTH "${PW_TEXTURE_KEY}" pw_texture_key_length)
if(PW_TEXTURE_KEY STREQUAL "")
  list(APPEND pw_missing_settings "PW_TEXTURE_KEY (no texture key is handed to the engine)")
elseif(NOT PW_TEXTURE_KEY MATCHES "^[0-9A-Fa-f]+$" OR NOT pw_texture_key_length EQUAL 32)
  message(FATAL_ERROR "PW_TEXTURE_KEY must be 32 hexadecimal digits")
endif()
if(pw_missing_settings)
  list(JOIN pw_missing_settings ", " pw_missing_text)
  message(WARNING "Build settings not given: ${pw_missing_text}")
endif()

set_property(SOURCE ${PROJECT_SOURCE_DIR}/bridge/build_settings.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS
  "PW_ANALYTICS_TRACKING_ID=\"${PW_ANALYTICS_TRACKING_ID}\""
  "PW_ACCESS_CODE=\"${PW_ACCESS_CODE}\""
  "PW_TEXTURE_KEY=\"${PW_TEXTURE_KEY}\"")
# The web pages' addresses are checked when they are opened (bridge/web_pages.cpp), so a build with a
# bad one still runs and refuses to open that page.
set_property(SOURCE ${PROJECT_SOURCE_DIR}/bridge/web_pages.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS
  "PW_URL_APP_STORE=\"${PW_URL_APP_STORE}\""
  "PW_URL_MAKER_STORE=\"${PW_URL_MAKER_STORE}\""
  "PW_URL_PRIVACY_POLICY=\"${PW_URL_PRIVACY_POLICY}\""
  "PW_URL_TERMS_OF_USE=\"${PW_URL_TERMS_OF_USE}\"")
