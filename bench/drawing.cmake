# One live redraw of the analysis drawing (86,400 plan-as-run seconds, 24 groups, 1920 pixels
# wide) at 100 % and 20 % beside one walk over the list and one fill of a blank bitmap.
add_executable(drawing_bench ${CMAKE_CURRENT_LIST_DIR}/DrawingBench.cpp)
target_link_libraries(drawing_bench PRIVATE gui benchmark::benchmark)
