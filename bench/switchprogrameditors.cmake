# A full repaint of the interval editor's picture, 32 groups over 999 s, beside a plain loop
# filling the image and drawing the same rectangles, lines and texts.
add_executable(eaprogbild_bench ${CMAKE_CURRENT_LIST_DIR}/EAProgBildBench.cpp)
target_link_libraries(eaprogbild_bench PRIVATE gui benchmark::benchmark)
