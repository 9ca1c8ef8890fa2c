# A tab change of the group master data editor beside setting the same row values directly;
# it needs the forms and its own main with a QApplication.
add_executable(stamm_bench ${CMAKE_CURRENT_LIST_DIR}/StammBench.cpp)
target_link_libraries(stamm_bench PRIVATE gui benchmark::benchmark)
