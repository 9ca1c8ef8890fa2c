# The plan editor's hint check of 12 programs x 32 groups x 999 s beside one light per
# program, group and second.
kv_add_benchmark(planbefunde_bench ${CMAKE_CURRENT_LIST_DIR}/PlanBefundeBench.cpp)
