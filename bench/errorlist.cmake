# Appending 5,000 lines to the shown error list beside one setPlainText of the same text.
add_executable(errorlist_bench ${CMAKE_CURRENT_LIST_DIR}/ErrorListBench.cpp)
target_link_libraries(errorlist_bench PRIVATE gui benchmark::benchmark)
