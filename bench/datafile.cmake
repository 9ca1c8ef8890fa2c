# Saving and loading a full data set beside writing (flushed and renamed) and reading the same
# bytes with a plain file.
kv_add_benchmark(datafile_bench ${CMAKE_CURRENT_LIST_DIR}/DataFileBench.cpp)
