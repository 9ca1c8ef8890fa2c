# Saving and loading a full data set beside writing (flushed and renamed) and reading the same
# bytes with a plain file.
kv_add_benchmark(datafile_bench ${CMAKE_CURRENT_LIST_DIR}/DataFileBench.cpp)
# "Daten laden" and "Daten speichern" of a full data set in the whole program, with the whole
# data set check and its error list, beside the check alone.
add_executable(datenladen_bench ${CMAKE_CURRENT_LIST_DIR}/DatenLadenSpeichernBench.cpp)
target_link_libraries(datenladen_bench PRIVATE gui benchmark::benchmark)
