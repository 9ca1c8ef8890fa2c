# The full repaint of the maximum-green table beside a plain loop painting the same cells.
# Needs the forms and its own main with a QApplication.
add_executable(coordination_bench ${CMAKE_CURRENT_LIST_DIR}/GrMaxBench.cpp)
target_link_libraries(coordination_bench PRIVATE gui benchmark::benchmark)
