# The day-plan grid's full repaint beside a plain painter loop over the same cells, and the
# week automatic printout into a PDF beside a plain painter drawing the same strings.
add_executable(wochenautomatik_bench ${CMAKE_CURRENT_LIST_DIR}/WochenautomatikBench.cpp)
target_link_libraries(wochenautomatik_bench PRIVATE gui benchmark::benchmark)

# The switching-point grid's full repaint beside a plain painter loop, and one tick of the
# controller-wide functions editor beside plain reads of the same controls.
add_executable(schalt_bench ${CMAKE_CURRENT_LIST_DIR}/SchaltBench.cpp)
target_link_libraries(schalt_bench PRIVATE gui benchmark::benchmark)
target_include_directories(schalt_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
