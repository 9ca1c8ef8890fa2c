# The plan's row drawing beside a plain painter loop drawing the same boxes and labels, and
# the intergreen test beside a tight loop of the same number of walk steps.
kv_add_benchmark(intergreen_test_bench ${CMAKE_CURRENT_LIST_DIR}/IntergreenTestBench.cpp)
add_executable(planbild_bench ${CMAKE_CURRENT_LIST_DIR}/PlanBildBench.cpp)
target_link_libraries(planbild_bench PRIVATE gui benchmark::benchmark)
# The plan printout into a PDF beside a plain painter on a PDF writer painting the same
# lines, fills and texts with the same page breaks.
add_executable(plandruck_bench ${CMAKE_CURRENT_LIST_DIR}/PlanDruckBench.cpp)
target_link_libraries(plandruck_bench PRIVATE gui benchmark::benchmark)
# One drag step of a green with the flowing display beside a bare intergreen test and the
# paint of the one row it changes.
add_executable(planmaus_bench ${CMAKE_CURRENT_LIST_DIR}/PlanMausBench.cpp)
target_link_libraries(planmaus_bench PRIVATE gui benchmark::benchmark)
