# The amber-flashing test over 32 groups and 200 transition programs beside one load of the
# transition lists, and the red-lamp grid's full repaint beside a plain painter loop.
add_executable(groups_bench ${CMAKE_CURRENT_LIST_DIR}/GroupsBench.cpp)
target_link_libraries(groups_bench PRIVATE gui benchmark::benchmark)

# The site plan's load and show, its landscape print and its peak memory with a 6000 x 4000
# JPEG, beside the plain decode of the same file.
add_executable(lageplan_bench ${CMAKE_CURRENT_LIST_DIR}/LageplanBench.cpp)
target_link_libraries(lageplan_bench PRIVATE gui benchmark::benchmark)
