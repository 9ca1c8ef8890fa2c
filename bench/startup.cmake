# The program's start to its main window painted, beside a plain Qt window of the same size;
# the bench starts itself as the child process of each.
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp)
target_link_libraries(startup_bench PRIVATE gui benchmark::benchmark)
