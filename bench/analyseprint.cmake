# A page of the analysis printout drawn at 600 dots per inch into a PDF, beside blank page
# images of the same sizes copied into a PDF at the same places. Needs the forms and its own
# main with a QApplication; the recording printer measures where the pictures go.
add_executable(analyseprint_bench
  ${CMAKE_CURRENT_LIST_DIR}/AnalysePrintBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/RecordingPrinter.cpp)
target_include_directories(analyseprint_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(analyseprint_bench PRIVATE gui benchmark::benchmark)
