# The equipment editor's symbol loading, the picker's first showing and the equipment
# printout, each beside its plain baseline; they need the forms and a QApplication.
add_executable(signalgeberausstattung_bench ${CMAKE_CURRENT_LIST_DIR}/SignalgeberausstattungBench.cpp)
target_link_libraries(signalgeberausstattung_bench PRIVATE gui benchmark::benchmark)
