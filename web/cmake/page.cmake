# The web page: the game with the browser's frame loop, store and links (src/app/hosts/browser), the
# host core (br_host) the window mode uses too, linked for WebGL 2 with the content packaged alongside.
set(BR_WEB_PAGE_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "where the page is written")

file(GLOB BR_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/hosts/browser/*.cpp)
# The browser host's storage, pixel and vibration rules are plain code the desktop tests also
# build (br_app).
add_executable(bottle-range-web ${BR_WEB_SOURCES} ${CMAKE_SOURCE_DIR}/src/app/storage_sync.cpp
               ${CMAKE_SOURCE_DIR}/src/app/pixel_budget.cpp ${CMAKE_SOURCE_DIR}/src/app/haptics.cpp)
target_link_libraries(bottle-range-web PRIVATE ${BR_GAME_LIBS} br_host br_backend br_warnings)
set_target_properties(bottle-range-web PROPERTIES OUTPUT_NAME bottle-range SUFFIX ".js"
                      RUNTIME_OUTPUT_DIRECTORY ${BR_WEB_PAGE_DIR})
set(_web ${CMAKE_SOURCE_DIR}/web)
# The UI font the desktop takes from the system (fonts-dejavu-core) travels with the page, cut down
# to the characters the game's sources and content can show (web/font_subset.py).
find_file(BR_SYSTEM_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(BR_PYTHON python3 REQUIRED)
set(BR_WEB_FONT ${CMAKE_BINARY_DIR}/web-font/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE _shown_text CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.hpp
     ${CMAKE_SOURCE_DIR}/content/*)
add_custom_command(OUTPUT ${BR_WEB_FONT}
  COMMAND ${BR_PYTHON} ${CMAKE_SOURCE_DIR}/web/font_subset.py ${BR_SYSTEM_FONT} ${BR_WEB_FONT}
          ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/content
  DEPENDS ${CMAKE_SOURCE_DIR}/web/font_subset.py ${BR_SYSTEM_FONT} ${_shown_text} VERBATIM)
add_custom_target(bottle-range-font DEPENDS ${BR_WEB_FONT})
add_dependencies(bottle-range-web bottle-range-font)
target_link_options(bottle-range-web PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -lidbfs.js -sFORCE_FILESYSTEM=1
  "-sEXPORTED_FUNCTIONS=_main,_br_state,_br_flush_storage,_br_set_page_away,_br_back,_br_context_lost,_br_context_restored,_br_come_back"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString"
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=br_sdl_helpers "SHELL:--js-library ${_web}/library.js"
  "SHELL:--pre-js ${_web}/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${BR_WEB_FONT}@/fonts/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE _content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET bottle-range-web APPEND PROPERTY LINK_DEPENDS ${_web}/pre.js ${_web}/library.js ${_content}
             ${BR_WEB_FONT})

# The page, its script, manifest, icons and offline worker beside the program, every linked file
# addressed by its content's hash, and compressed copies for the server (web/stamp.py).
add_custom_target(bottle-range-page ALL
  COMMAND ${BR_PYTHON} ${_web}/stamp.py ${_web} ${BR_WEB_PAGE_DIR}
  DEPENDS bottle-range-web VERBATIM)
