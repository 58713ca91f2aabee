# What `cmake --install` puts into the prefix: the programs in bin, their data in share/lumok (found there
# from bin/../share/lumok), and the desktop entry, icons and AppStream metadata where desktops look.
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

# scripts/package: a Debian package of the same tree.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumok developers <lumok@lumok.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Real-time satellite tracker")
set(CPACK_PACKAGE_DESCRIPTION "Follows satellites from NORAD element sets: look angles, Doppler, a world map, a sky plot, an earth-centred view, pass and Iridium flare prediction.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
