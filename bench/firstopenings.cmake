# The first opening of every registry window in a fresh program, the slowest five named.
add_executable(firstopenings_bench ${CMAKE_CURRENT_LIST_DIR}/FirstOpeningsBench.cpp)
target_link_libraries(firstopenings_bench PRIVATE gui benchmark::benchmark)
target_compile_definitions(firstopenings_bench PRIVATE KV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
