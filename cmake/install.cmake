# Installing like any desktop program: the programs in bin/, their
# documents in share/orbilane/ (where Help and Tutorial File find them when
# the current folder has none) and as UTF-8 text in share/doc/orbilane/,
# menu entries with their icon and launcher, and manual pages.
include(GNUInstallDirs)

foreach(program orbilane rotaskop orbitool)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${CMAKE_SOURCE_DIR}/data/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
endforeach()
# The window library, where the programs look for it in an installed tree.
install(TARGETS orbi_sdl LIBRARY DESTINATION lib/orbilane)
# share/orbilane as such: the programs look for it beside their bin/.
install(FILES ${CMAKE_SOURCE_DIR}/data/ORBI.DOC ${CMAKE_SOURCE_DIR}/data/ORBI.TUT DESTINATION share/orbilane)
# The same documents for a terminal or a browser, converted at build time
# (cmake/tools.cmake).
install(FILES ${ORBI_UTF8_DOCS} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbilane)
# The menu entries start the programs through the launcher, which must sit
# beside them: it starts them in the documents folder.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/data/orbilane-launch DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/orbilane.desktop ${CMAKE_SOURCE_DIR}/data/rotaskop.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/orbilane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The installed tree runs from anywhere.
add_test(NAME install_tree COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_tree PROPERTIES TIMEOUT 120)

# The menu entries as the desktop's own checker reads them: no error, no
# hint. It comes with the build's packages (scripts/install-deps.sh); where
# it is missing the test says so and is skipped.
add_test(NAME desktop_entries
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/desktop_entries.sh
          ${CMAKE_SOURCE_DIR}/data/orbilane.desktop ${CMAKE_SOURCE_DIR}/data/rotaskop.desktop)
set_tests_properties(desktop_entries PROPERTIES SKIP_RETURN_CODE 77)
