# Settings of the game's bridge to the Java part: JNI headers and the build's secret values. The
# values are cache variables so a release build sets its own; they reach only build_settings.cpp.
find_package(JNI REQUIRED)
target_include_directories(game_bridge PUBLIC ${JNI_INCLUDE_DIRS})

set(PW_ANALYTICS_TRACKING_ID "UA-480317265-1" CACHE STRING "Analytics tracking identifier (XX-123456789-1)")
set(PW_ACCESS_CODE "417" CACHE STRING "Three-digit code returned by GetAccessModifier")
set(PW_TEXTURE_KEY "6c1f93ae02d84b5790e3a1c57d2f0b68" CACHE STRING "Texture-decryption key, 32 hex digits")
set(PW_URL_APP_STORE "https://play.google.com/store/apps/details?id=org.parcelworks.game" CACHE STRING
  "The app's store page (rate us)")
set(PW_URL_MAKER_STORE "https://play.google.com/store/apps/developer?id=Parcelworks" CACHE STRING
  "The maker's store page (more apps)")
set(PW_URL_PRIVACY_POLICY "https://parcelworks.example/privacy-policy" CACHE STRING "The privacy-policy page")
set(PW_URL_TERMS_OF_USE "https://parcelworks.example/terms-of-use" CACHE STRING "The terms-of-use page")
mark_as_advanced(PW_ANALYTICS_TRACKING_ID PW_ACCESS_CODE PW_TEXTURE_KEY PW_URL_APP_STORE PW_URL_MAKER_STORE
  PW_URL_PRIVACY_POLICY PW_URL_TERMS_OF_USE)

if(NOT PW_ANALYTICS_TRACKING_ID MATCHES "^[A-Za-z][A-Za-z]-[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]-[0-9]$")
  message(FATAL_ERROR "PW_ANALYTICS_TRACKING_ID must look like XX-123456789-1")
endif()
if(NOT PW_ACCESS_CODE MATCHES "^[0-9][0-9][0-9]$")
  message(FATAL_ERROR "PW_ACCESS_CODE must be three digits")
endif()
string(LENGTH "${PW_TEXTURE_KEY}" pw_texture_key_length)
if(NOT PW_TEXTURE_KEY MATCHES "^[0-9A-Fa-f]+$" OR NOT pw_texture_key_length EQUAL 32)
  message(FATAL_ERROR "PW_TEXTURE_KEY must be 32 hexadecimal digits")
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
