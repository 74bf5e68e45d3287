# The Debian package, made by "bash scripts/package.sh": CPack's DEB generator packs what the
# install rules put under /usr, stripped; cmake/DebianLayout.cmake then gives it Debian's layout.
# Its version is project()'s.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick developers")
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <support@tarnwick.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://soft.tarnwick.example)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "harvest contact details from web search results
Tarnwick searches a list of keywords with a web search engine, loads every
result page in an embedded browser and lists the contact details it finds
there: e-mail addresses, fax, mobile and QQ numbers, or web addresses. A
checkpoint lets the next run resume where the last one stopped. Its
interface is in Simplified Chinese.
.
The package holds the desktop program tarnwick and the command line program
tarnwick-cli, which also runs harvests without a window, merges result files
and builds keyword lists.")
# The libraries come from the programs themselves; Qt's Chinese texts and the font the window
# falls back on are read at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-wqy-zenhei")
# The home page and support mail commands hand their addresses to the desktop's opener.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)
set(CPACK_TARNWICK_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
include(CPack)
