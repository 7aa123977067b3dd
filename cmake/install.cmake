# Installing: the program, its content, a desktop entry with icons drawn by the game's own art code,
# AppStream metainfo and a man page made from --help; the Debian package is made from the same rules
# (scripts/package). Tests of the installed copy are registered here too.
include(GNUInstallDirs)
set(BR_APP_ID example.brasslantern.BottleRange)
set(BR_RELEASE_DATE 2026-12-25)  # the day PROJECT_VERSION was released; move both together
set(BR_ICON_SIZES 16 24 32 48 64 128 256 512)
set(BR_GENERATED ${CMAKE_BINARY_DIR}/generated)

# A game's program goes to games/ (Debian puts games in /usr/games). It looks for
# ../share/bottle-range/content beside itself; other layouts would lose it.
set(BR_INSTALL_GAMEDIR games)
file(RELATIVE_PATH br_bin_to_data /p/${BR_INSTALL_GAMEDIR} /p/${CMAKE_INSTALL_DATADIR})
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}" OR NOT br_bin_to_data STREQUAL "../share")
  message(FATAL_ERROR "the game finds its content at ../share from its binary: keep "
                      "CMAKE_INSTALL_DATADIR relative, beside games/ (games, share)")
endif()
# The package is made from the build as it stands (scripts/package builds only what it holds):
# installing never builds every test program first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS bottle-range RUNTIME DESTINATION ${BR_INSTALL_GAMEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/bottle-range/content)

# The man page, from the built program's own --help.
set(br_man ${BR_GENERATED}/bottle-range.6)
add_custom_command(OUTPUT ${br_man} ${br_man}.gz
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:bottle-range> -DVERSION=${PROJECT_VERSION}
          -DDATE=${BR_RELEASE_DATE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/bottle-range.6.in
          -DOUT=${br_man} -P ${CMAKE_SOURCE_DIR}/cmake/make_manpage.cmake
  COMMAND gzip -9 -n -f -k ${br_man}
  DEPENDS bottle-range ${CMAKE_SOURCE_DIR}/cmake/make_manpage.cmake
          ${CMAKE_SOURCE_DIR}/packaging/bottle-range.6.in
  COMMENT "Writing the man page from bottle-range --help" VERBATIM)
add_custom_target(br_manpage ALL DEPENDS ${br_man} ${br_man}.gz)
install(FILES ${br_man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Debian's documents of the package: the copyright in the machine-readable form, the changelog.
set(br_changelog ${BR_GENERATED}/changelog.gz)
add_custom_command(OUTPUT ${br_changelog}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${br_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog COMMENT "Compressing the changelog" VERBATIM)
add_custom_target(br_changelog ALL DEPENDS ${br_changelog})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${br_changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/bottle-range)

# The menu entry, its icons and the software-centre description come with the window.
set(br_metainfo ${BR_GENERATED}/${BR_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${BR_APP_ID}.metainfo.xml.in ${br_metainfo} @ONLY)
set(br_desktop ${CMAKE_SOURCE_DIR}/packaging/${BR_APP_ID}.desktop)
if(TARGET br_backend)
  add_executable(br_make_icons packaging/make_icons.cpp)
  target_link_libraries(br_make_icons PRIVATE br_backend br_warnings)
  target_link_options(br_make_icons PRIVATE ${BR_NO_LTO_LINK})
  set(br_icons "")
  foreach(size ${BR_ICON_SIZES})
    list(APPEND br_icons ${BR_GENERATED}/icons/bottle-range-${size}.png)
    install(FILES ${BR_GENERATED}/icons/bottle-range-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME bottle-range.png)
  endforeach()
  add_custom_command(OUTPUT ${br_icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BR_GENERATED}/icons
    COMMAND br_make_icons ${BR_GENERATED}/icons ${BR_ICON_SIZES}
    DEPENDS br_make_icons COMMENT "Drawing the desktop icons" VERBATIM)
  add_custom_target(br_icons ALL DEPENDS ${br_icons})
  install(FILES ${br_desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${br_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

include(${CMAKE_SOURCE_DIR}/cmake/package.cmake)

# --- tests of what is installed
add_test(NAME install/installed_copy
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed_copy.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(install/installed_copy PROPERTIES TIMEOUT 300 ENVIRONMENT CMAKE=${CMAKE_COMMAND})
if(TARGET br_backend)
  add_test(NAME install/desktop_entry
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/validate.sh desktop ${br_desktop})
  add_test(NAME install/metainfo
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/validate.sh metainfo ${br_metainfo})
  set_tests_properties(install/desktop_entry install/metainfo PROPERTIES SKIP_RETURN_CODE 77)
endif()
if(TARGET br_icons)
  add_dependencies(br_install_tests br_icons)
  target_compile_definitions(br_install_tests PRIVATE BR_ICON_DIR="${BR_GENERATED}/icons")
  target_sources(br_install_tests PRIVATE tests/window/stb_image_impl.cpp)
else()
  # Without the window there are no icons, and nothing to draw them with.
  set_source_files_properties(tests/install/icons_test.cpp PROPERTIES HEADER_FILE_ONLY ON)
endif()
