# The automatic cycle of 32 conflicting groups beside its own intergreen tests.
kv_add_benchmark(planautomatik_bench ${CMAKE_CURRENT_LIST_DIR}/PlanAutomatikBench.cpp)
