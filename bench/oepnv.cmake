# The public-transport receiver's reply echo: 128 KB of replies against 64 KB.
add_executable(oepnv_bench ${CMAKE_CURRENT_LIST_DIR}/OEPNVEchoBench.cpp)
target_link_libraries(oepnv_bench PRIVATE gui util)
