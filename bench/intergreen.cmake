# The silent intergreen recalculation with 1,000 rows beside writing the same path records.
kv_add_benchmark(intergreen_bench ${CMAKE_CURRENT_LIST_DIR}/IntergreenBench.cpp)
# Repainting the calculation table with 1,000 rows beside painting precomputed texts; it
# needs the forms and its own main with a QApplication.
add_executable(intergreen_grid_bench ${CMAKE_CURRENT_LIST_DIR}/IntergreenGridBench.cpp)
target_link_libraries(intergreen_grid_bench PRIVATE gui benchmark::benchmark)
