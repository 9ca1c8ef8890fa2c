# The presence tests the main window's status pass asks of the outputs and parameter-list
# editors and their neighbours, beside a plain scan of the same stored records. They need
# the forms and their own main with a QApplication.
add_executable(outputs_bench ${CMAKE_CURRENT_LIST_DIR}/OutputsBench.cpp)
target_link_libraries(outputs_bench PRIVATE gui benchmark::benchmark)
