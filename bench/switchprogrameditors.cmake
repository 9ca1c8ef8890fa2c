# A full repaint of the interval editor's picture, 32 groups over 999 s, beside a plain loop
# filling the image and drawing the same rectangles, lines and texts.
add_executable(eaprogbild_bench ${CMAKE_CURRENT_LIST_DIR}/EAProgBildBench.cpp)
target_link_libraries(eaprogbild_bench PRIVATE gui benchmark::benchmark)
# One drag step of the interval editor's preview with the intergreen test of 32 conflicting
# groups and the row refresh, beside the plain repaint of the same rows.
add_executable(eaprogmaus_bench ${CMAKE_CURRENT_LIST_DIR}/EAProgMausBench.cpp)
target_link_libraries(eaprogmaus_bench PRIVATE gui benchmark::benchmark)
