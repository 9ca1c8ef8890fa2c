# The whole data set check of a maximal data set beside one light per program, group and second.
kv_add_benchmark(signalzeit_bench ${CMAKE_CURRENT_LIST_DIR}/SignalzeitBench.cpp)
