# The monitoring printout of 12 differing programs x 24 groups x 4 cards into a PDF beside a
# plain painter drawing the same lines with drawText, 34 lines a page.
add_executable(ueberwachungdruck_bench ${CMAKE_CURRENT_LIST_DIR}/UeberwachungDruckBench.cpp)
target_link_libraries(ueberwachungdruck_bench PRIVATE gui benchmark::benchmark)

# The safety-test protocol window with 10 000 lines beside loading the file alone.
add_executable(signalsicherungprotokoll_bench ${CMAKE_CURRENT_LIST_DIR}/SignalsicherungProtokollBench.cpp)
target_link_libraries(signalsicherungprotokoll_bench PRIVATE gui benchmark::benchmark)

# The online safety test: 100 000 answers through the engine against the poll period, and
# 10 000 result lines appended to the window's grid, the last 100 against the first.
add_executable(signalsicherungtest_bench ${CMAKE_CURRENT_LIST_DIR}/SignalsicherungTestBench.cpp)
target_link_libraries(signalsicherungtest_bench PRIVATE gui benchmark::benchmark)
