# Small command-line helpers the scenario scripts call.
add_executable(pngdiff ${CMAKE_SOURCE_DIR}/tools/pngdiff.cpp)
target_link_libraries(pngdiff PRIVATE orbi_core)
