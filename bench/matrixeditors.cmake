# Repainting the interlock grid beside painting plain filled cells with short texts on the
# same grid, one toggle's repaint, and the printout of all released interlock matrices beside
# the same text and line calls made directly on a PDF writer. They need the forms and their
# own main with a QApplication.
add_executable(matrixeditors_bench ${CMAKE_CURRENT_LIST_DIR}/MatrixEditorsBench.cpp)
target_link_libraries(matrixeditors_bench PRIVATE gui benchmark::benchmark)
