# Small command-line helpers the scenario scripts call.
add_executable(pngdiff ${CMAKE_SOURCE_DIR}/tools/pngdiff.cpp)
target_link_libraries(pngdiff PRIVATE orbi_core)

# The real-number text alone, line by line; the browser build has the same
# program (cmake/web.cmake) and tests/web compares the two.
add_executable(real_text_probe ${CMAKE_SOURCE_DIR}/tools/real_text_probe.cpp)
target_link_libraries(real_text_probe PRIVATE orbi_core)
