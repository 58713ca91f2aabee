# What `cmake --install` puts into the prefix: the programs in bin, their data in share/lumok (found there
# from bin/../share/lumok), the desktop entry, icons and AppStream metadata where desktops look, the manual
# pages, the copyright file and changelog in share/doc/lumok, and lumok-cli's completion where bash looks.
include(GNUInstallDirs)

# The screenshots (docs/*.png, made by lumok-snapshot) as the software centres fetch them.
set(LUMOK_SCREENSHOT_BASE "https://lumok.example.org/screenshots" CACHE STRING
    "Web address of the folder that serves docs/*.png, for the AppStream screenshots")

set(LUMOK_APP_ID org.lumok.Lumok)
install(TARGETS lumok lumok-cli lumok-snapshot lumok-first-start RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${LUMOK_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumok)

set(desktop ${CMAKE_SOURCE_DIR}/desktop)
configure_file(${desktop}/${LUMOK_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${LUMOK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${desktop}/${LUMOK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${LUMOK_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop}/icons/lumok.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${LUMOK_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
  install(FILES ${desktop}/icons/lumok-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${LUMOK_APP_ID}.png)
endforeach()

# The manual pages, the copyright file and the changelog, compressed where Debian's tools look for them
# (gzip -n: no name or time in the header, so that the same text gives the same bytes), and the completion
# for lumok-cli where bash-completion looks.
find_program(LUMOK_GZIP gzip REQUIRED)
set(LUMOK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/lumok)
set(compressed_documents "")
function(lumok_install_compressed source destination)
  get_filename_component(name ${source} NAME)
  set(copy ${CMAKE_BINARY_DIR}/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${LUMOK_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}")
  set(compressed_documents ${compressed_documents} ${copy}.gz PARENT_SCOPE)
  install(FILES ${copy}.gz DESTINATION ${destination})
endfunction()

# The changelog's newest entry is the release the build makes; its version must be the project's.
set(changelog ${CMAKE_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^lumok \\(([^)]+)\\) " OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog: the newest entry is '${newest_entry}', not version ${PROJECT_VERSION}")
endif()
lumok_install_compressed(${changelog} ${LUMOK_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${LUMOK_DOC_DIR})

foreach(program lumok lumok-cli lumok-snapshot lumok-first-start)
  configure_file(${CMAKE_SOURCE_DIR}/docs/man/${program}.1.in ${CMAKE_BINARY_DIR}/man/${program}.1 @ONLY)
  lumok_install_compressed(${CMAKE_BINARY_DIR}/man/${program}.1 ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(lumok_documents ALL DEPENDS ${compressed_documents})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/lumok-cli.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME lumok-cli)

# scripts/package: a Debian package of the same tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumok developers <lumok@lumok.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Real-time satellite tracker")
# Debian's lines of the long description are at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Lumok follows up to 400 satellites from NORAD two-line element sets or OMM"
  "files, second by second, in real or simulated time, for an observer typed in,"
  "picked from a city list or taken from a GPS receiver: look angles and"
  "Doppler-shifted frequencies, a world map with ground tracks, a polar sky plot"
  "with the sun, moon, planets and stars, an earth-centred view, and pass and"
  "Iridium flare prediction. It tunes a radio and points a rotator through"
  "Hamlib's rigctld and rotctld."
  ""
  "lumok-cli gives the same computations without a window, lumok-snapshot draws"
  "any view to a PNG image.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The programs stripped. No -dbgsym package: the one CPack 3.25 makes (CPACK_DEBIAN_DEBUGINFO_PACKAGE) lists
# the build machine's staging paths in its md5sums instead of its own files, which dpkg then cannot verify.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
