# One undo snapshot of the plan editor beside a raw write of the same bytes.
kv_add_benchmark(planundo_bench ${CMAKE_CURRENT_LIST_DIR}/PlanUndoBench.cpp)
