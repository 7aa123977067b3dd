# The Debian package (scripts/package): library dependencies found by dpkg-shlibdeps, plus what the
# program opens at run time without linking it — the DejaVu font it draws every text with, and the
# OpenGL library SDL loads for the window.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bottle-range)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brass Lantern")
set(CPACK_PACKAGE_CONTACT "Brass Lantern <games@brasslantern.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D bottle-shooting game")
# Each line of the long description under 80 columns, as Debian asks.
set(CPACK_PACKAGE_DESCRIPTION
    "Pick one of twenty levels, turn the view to aim, press fire, and break
every glass bottle with the bullets you have before the clock runs out.
Won levels earn stars and coins; coins buy guns and open locked levels.
Portrait window, mouse or touch.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://store.brasslantern.example/bottle-range")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
