# The capture window draining 10,000 queued printout lines beside parsing the same lines
# into a list without a window. It needs the forms and its own main with a QApplication.
add_executable(capture_bench ${CMAKE_CURRENT_LIST_DIR}/CaptureBench.cpp)
target_link_libraries(capture_bench PRIVATE gui benchmark::benchmark)
