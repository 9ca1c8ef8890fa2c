# The intergreen test of a switch program with 32 groups and 999 s beside a triple loop
# over the same distances in closed form, and the program check of 12 programs as a share
# of the 250 ms tick.
kv_add_benchmark(switchprograms_bench ${CMAKE_CURRENT_LIST_DIR}/SwitchProgramsBench.cpp)
