# The data set transfer against a controller peer on a pseudo-terminal, timed beside a bare
# 10 ms timer. It needs an event loop and the test peer, so it is a plain program.
add_executable(transfer_bench
  ${CMAKE_CURRENT_LIST_DIR}/TransferBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/PseudoTerminal.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/ControllerPeer.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/TransferController.cpp)
target_include_directories(transfer_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(transfer_bench PRIVATE gui util)
