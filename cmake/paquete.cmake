# The Debian package of the desktop game (make paquete): the program, its
# desktop entry and its icons under /usr, with the libraries it links
# against declared as dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnoth)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Varnoth-Linux)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Laberinto a la luz de la linterna")
set(CPACK_PACKAGE_DESCRIPTION
  "Varnoth es un juego de laberintos: memorizá el laberinto, recorrelo con la linterna, conquistá los altares y volvé al Olimpo. Se juega solo o en una sala con amigos.")
set(CPACK_PACKAGE_CONTACT "Varnoth <varnoth@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://localhost/")
# the web view plays the game's sounds through GStreamer
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
find_program(VARNOTH_SHLIBDEPS dpkg-shlibdeps)
if(VARNOTH_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  # what the program links against, by the packages that hold those libraries
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libwebkit2gtk-4.1-0, libjavascriptcoregtk-4.1-0, libgtk-3-0, libgdk-pixbuf-2.0-0, libglib2.0-0, libbrotli1, libsqlite3-0, libstdc++6, libgcc-s1, libc6")
endif()
set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
include(CPack)
