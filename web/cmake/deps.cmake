# The web build's libraries: Bullet, SQLite and SDL2 built for the browser by `scripts/web` from
# Debian's sources into BR_WEB_DEPS, and the header-only libraries of the Debian packages, under the
# target names the desktop build gets from find_package/pkg-config.
set(BR_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web's built dependencies")
if(NOT EXISTS "${BR_WEB_DEPS}/lib/libBulletDynamics.a" OR NOT EXISTS "${BR_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "web dependencies missing in ${BR_WEB_DEPS}: run scripts/web")
endif()

function(br_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                        INTERFACE_LINK_LIBRARIES "${ARG_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

set(_inc "${BR_WEB_DEPS}/include")
set(_lib "${BR_WEB_DEPS}/lib")
br_web_library(SQLite::SQLite3 INCLUDES ${_inc} LIBS ${_lib}/libsqlite3.a)
br_web_library(PkgConfig::BULLET INCLUDES ${_inc}/bullet
               LIBS "${_lib}/libBulletDynamics.a;${_lib}/libBulletCollision.a;${_lib}/libLinearMath.a")
br_web_library(SDL2::SDL2 INCLUDES ${_inc}/SDL2 LIBS ${_lib}/libSDL2.a)
# fmt is used header-only: its compiled library is the host's.
br_web_library(fmt::fmt INCLUDES ${_inc} DEFINES FMT_HEADER_ONLY=1)
br_web_library(nlohmann_json::nlohmann_json INCLUDES ${_inc})
br_web_library(date::date INCLUDES ${_inc})
br_web_library(glm::glm INCLUDES ${_inc})
set(STB_INCLUDE_DIRS /usr/include/stb)  # only stb's own headers live there

# Thrown content errors reach their handlers; memory grows with the scenes.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This compiler only has <experimental/coroutine> (see platform/engine/coroutine.hpp) and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)
