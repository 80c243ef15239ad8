# The in-memory table file: plain C++, so that the fuzz targets, which build
# without Qt and without the tests, can share it with the tests.
add_library(memoryfile STATIC ${CMAKE_CURRENT_LIST_DIR}/memoryfile.cpp ${CMAKE_CURRENT_LIST_DIR}/memoryfile.h)
target_include_directories(memoryfile PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(memoryfile PUBLIC datastore)
