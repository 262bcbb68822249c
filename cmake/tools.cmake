# Small command-line helpers the scenario scripts call.
add_executable(pngdiff ${CMAKE_SOURCE_DIR}/tools/pngdiff.cpp)
target_link_libraries(pngdiff PRIVATE orbi_core)

# The real-number text alone, line by line; the browser build has the same
# program (cmake/web.cmake) and tests/web compares the two.
add_executable(real_text_probe ${CMAKE_SOURCE_DIR}/tools/real_text_probe.cpp)
target_link_libraries(real_text_probe PRIVATE orbi_core)

# The documents as UTF-8 text for share/doc (cmake/install.cmake), made from
# the code page 437 originals at build time so that the two never differ.
add_executable(doc_utf8 ${CMAKE_SOURCE_DIR}/tools/doc_utf8.cpp)
target_link_libraries(doc_utf8 PRIVATE orbi_core)
set(ORBI_UTF8_DOCS)
foreach(doc ORBI.DOC ORBI.TUT)
  set(out ${CMAKE_BINARY_DIR}/utf8/${doc})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/utf8
    COMMAND doc_utf8 ${CMAKE_SOURCE_DIR}/data/${doc} ${out}
    DEPENDS doc_utf8 ${CMAKE_SOURCE_DIR}/data/${doc}
    COMMENT "Writing ${doc} as UTF-8")
  list(APPEND ORBI_UTF8_DOCS ${out})
endforeach()
add_custom_target(utf8_docs ALL DEPENDS ${ORBI_UTF8_DOCS})
