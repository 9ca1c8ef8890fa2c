# Saving and loading a full data set beside a plain write and read of the same bytes.
kv_add_benchmark(datafile_bench ${CMAKE_CURRENT_LIST_DIR}/DataFileBench.cpp)
