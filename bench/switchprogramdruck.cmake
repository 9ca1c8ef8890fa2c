# "Alle freigegebenen" of 12 switch-on programs of 999 s with 32 groups, fitting off, into a
# PDF beside a plain painter on a PDF writer painting the same lines, fills and texts with
# the same page breaks.
add_executable(switchprogramdruck_bench ${CMAKE_CURRENT_LIST_DIR}/SwitchProgramDruckBench.cpp)
target_link_libraries(switchprogramdruck_bench PRIVATE gui benchmark::benchmark)
