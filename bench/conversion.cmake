kv_add_benchmark(conversion_bench ${CMAKE_CURRENT_LIST_DIR}/ConversionBench.cpp)
