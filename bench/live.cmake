# The simulation window's answer to a live record (record 122 in, record 113 out) beside the
# bare sending of a record 113. It needs the forms and its own main with a QApplication.
add_executable(live_bench ${CMAKE_CURRENT_LIST_DIR}/LiveBench.cpp)
target_link_libraries(live_bench PRIVATE gui benchmark::benchmark)
