# The live status view's polling and the power-card read against a controller peer on a
# pseudo-terminal, the link pumped by a 10 ms timer and the windows by their own 100 ms
# timers, each beside its limit measured in the same run. A plain program with an event loop.
add_executable(online_bench
  ${CMAKE_CURRENT_LIST_DIR}/OnlineBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/PseudoTerminal.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/ControllerPeer.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/OnlineController.cpp)
target_include_directories(online_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(online_bench PRIVATE gui util)
