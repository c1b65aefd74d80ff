# Installing, and the Debian package made from what is installed.
include(GNUInstallDirs)

install(TARGETS win98cd win98cd-path RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Named by the component's id, reverse-DNS as AppStream wants it, under the
# domain of the package's contact.
install(FILES res/linux/${WIN98CD_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES res/linux/${WIN98CD_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon for the themes: the drawing itself, and the fixed sizes rendered
# from it (res/linux/icons.cmake).
foreach(size ${WIN98CD_ICON_SIZES})
  install(FILES ${PROJECT_BINARY_DIR}/icons/win98cd-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME win98cd.png)
endforeach()
install(FILES res/linux/icons/win98cd.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the changelog are installed compressed, as Debian wants.
set(docs_dir ${PROJECT_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${docs_dir})
foreach(doc win98cd.1 win98cd-path.1 changelog)
  add_custom_command(OUTPUT ${docs_dir}/${doc}.gz
                     COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/res/linux/${doc} > ${docs_dir}/${doc}.gz
                     DEPENDS ${PROJECT_SOURCE_DIR}/res/linux/${doc} VERBATIM)
endforeach()
add_custom_target(compressed_docs ALL
                  DEPENDS ${docs_dir}/win98cd.1.gz ${docs_dir}/win98cd-path.1.gz ${docs_dir}/changelog.gz)
install(FILES ${docs_dir}/win98cd.1.gz ${docs_dir}/win98cd-path.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${docs_dir}/changelog.gz res/linux/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/win98cd)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME win98cd)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The win98cd developers <win98cd@example.org>")
# res/linux/description: the summary line, then the text. One string, so that
# no list separator reaches the package; make package checks what it holds.
file(STRINGS res/linux/description description_lines)
list(POP_FRONT description_lines CPACK_PACKAGE_DESCRIPTION_SUMMARY)
list(JOIN description_lines "\n" CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS res/linux/description)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies come from the libraries the executable links against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
include(CPack)
