# The monitoring printout of 12 differing programs x 24 groups x 4 cards into a PDF beside a
# plain painter drawing the same lines with drawText, 34 lines a page.
add_executable(ueberwachungdruck_bench ${CMAKE_CURRENT_LIST_DIR}/UeberwachungDruckBench.cpp)
target_link_libraries(ueberwachungdruck_bench PRIVATE gui benchmark::benchmark)
