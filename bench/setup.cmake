# Appending uninstall records in update mode with and without the duplicate test. The setup
# program has its own library, so this benchmark links it instead of core.
add_executable(uninstallrecord_bench ${CMAKE_CURRENT_LIST_DIR}/UninstallRecordBench.cpp)
target_link_libraries(uninstallrecord_bench PRIVATE setuplib benchmark::benchmark benchmark::benchmark_main)
# The payload copy beside a plain block copy, and the extraction and a 200 MB installation
# beside unzip of the same archive; a plain program, as it runs zip and unzip beside itself.
add_executable(install_bench ${CMAKE_CURRENT_LIST_DIR}/InstallBench.cpp ${PROJECT_SOURCE_DIR}/tests/setup/support/ZipWriter.cpp)
target_include_directories(install_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/setup/support)
find_package(ZLIB REQUIRED)
target_link_libraries(install_bench PRIVATE setuplib ZLIB::ZLIB)
# The backward trailer search over a 200 MB file without a trailer beside one sequential read.
add_executable(trailer_bench ${CMAKE_CURRENT_LIST_DIR}/TrailerBench.cpp)
target_link_libraries(trailer_bench PRIVATE setuplib)
