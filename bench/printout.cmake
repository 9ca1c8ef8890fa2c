# Loading a transcript and importing a text printout of 86,400 plan-as-run lines beside
# splitting the same bytes into lines.
kv_add_benchmark(printout_bench ${CMAKE_CURRENT_LIST_DIR}/PrintoutBench.cpp)
