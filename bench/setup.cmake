# Appending uninstall records in update mode with and without the duplicate test. The setup
# program has its own library, so this benchmark links it instead of core.
add_executable(uninstallrecord_bench ${CMAKE_CURRENT_LIST_DIR}/UninstallRecordBench.cpp)
target_link_libraries(uninstallrecord_bench PRIVATE setuplib benchmark::benchmark benchmark::benchmark_main)
