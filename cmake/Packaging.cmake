# What `cmake --install` puts where desktops look for it under the prefix, and the Debian
# package CPack makes of the same tree (scripts/package-linux.sh builds it).
include(GNUInstallDirs)
install(TARGETS tarnwick
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    BUNDLE DESTINATION .)
if(TARGET tarnwick-cli)
    install(TARGETS tarnwick-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET tarnwick-window)
    # The program looks for its window's module here, relative to its own folder.
    install(TARGETS tarnwick-window LIBRARY DESTINATION ${TARNWICK_MODULE_DIR})
endif()
if(NOT UNIX OR APPLE)
    return()
endif()

set(TARNWICK_APP_ID com.morvand.Tarnwick)
set(TARNWICK_RES ${PROJECT_SOURCE_DIR}/res)
set(TARNWICK_GENERATED ${PROJECT_BINARY_DIR}/packaging)

install(FILES ${TARNWICK_RES}/tarnwick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The saved games' types, which the entry names.
install(FILES ${TARNWICK_RES}/tarnwick-saved-games.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tarnwick.xml)
# The artwork is 128 pixels; the smaller sizes were scaled from it once, and no larger one
# is made up.
install(FILES ${TARNWICK_RES}/tarnwick-icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME tarnwick.png)
foreach(size 16 22 24 32 48 64)
    install(FILES ${TARNWICK_RES}/icons/tarnwick-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME tarnwick.png)
endforeach()

# The release's date: that of the sources when SOURCE_DATE_EPOCH names it, as the package
# script does, so that one commit always gives the same files.
string(TIMESTAMP TARNWICK_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP TARNWICK_RELEASE_STAMP "%a, %d %b %Y %H:%M:%S +0000" UTC)
# The types the metadata says Tarnwick opens are those its desktop entry names.
file(READ ${TARNWICK_RES}/tarnwick.desktop desktopEntry)
string(REGEX MATCH "\nMimeType=([^\n]*[^;\n])" mimeLine "${desktopEntry}")
set(mimeTypes "${CMAKE_MATCH_1}")
set(TARNWICK_MEDIA_TYPES "")
foreach(type IN LISTS mimeTypes)
    string(APPEND TARNWICK_MEDIA_TYPES "\n    <mediatype>${type}</mediatype>")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TARNWICK_RES}/tarnwick.desktop)

configure_file(${TARNWICK_RES}/tarnwick.metainfo.xml.in
    ${TARNWICK_GENERATED}/${TARNWICK_APP_ID}.metainfo.xml @ONLY)
install(FILES ${TARNWICK_GENERATED}/${TARNWICK_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man page and changelog go compressed, without a time stamp in the gzip header.
function(tarnwick_gzip template output)
    configure_file(${template} ${TARNWICK_GENERATED}/${output} @ONLY)
    execute_process(COMMAND gzip -9nf ${TARNWICK_GENERATED}/${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
tarnwick_gzip(${TARNWICK_RES}/tarnwick.1.in tarnwick.1)
install(FILES ${TARNWICK_GENERATED}/tarnwick.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
tarnwick_gzip(${TARNWICK_RES}/changelog.in changelog)
install(FILES ${TARNWICK_RES}/copyright ${TARNWICK_GENERATED}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR Morvand)
set(CPACK_PACKAGE_CONTACT "Morvand <team@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the saved games of Ultima I to V")
set(CPACK_PACKAGE_DESCRIPTION [[Tarnwick opens a saved game of Ultima I, II, III, IV or V in the tab of
its game, changes the characters' statistics, equipment, items, spells and
position in ordinary form controls, and saves it back in the game's own byte
layout: every byte it does not interpret is written back as it was read.
It keeps a backup of each file it replaces and starts the DOS games through
DOSBox.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tarnwick.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The DOS games run in DOSBox; the editor itself does without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dosbox | dosbox-x | dosbox-staging")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
