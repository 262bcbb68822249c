# Installing like any desktop program: the programs in bin/, their
# documents in share/orbilane/ (where Help and Tutorial File find them when
# the current folder has none), a menu entry with its icon, and manual
# pages.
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
install(FILES ${CMAKE_SOURCE_DIR}/data/orbilane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/orbilane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The installed tree runs from anywhere.
add_test(NAME install_tree COMMAND bash ${CMAKE_SOURCE_DIR}/tests/scenarios/install.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_tree PROPERTIES TIMEOUT 120)
