# Finds the metafile converter library (Debian: libemf2svg-dev), which ships neither a
# pkg-config file nor a CMake package. Defines the imported target Emf2Svg::Emf2Svg.
find_path(Emf2Svg_INCLUDE_DIR emf2svg.h)
find_library(Emf2Svg_LIBRARY emf2svg)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Emf2Svg REQUIRED_VARS Emf2Svg_LIBRARY Emf2Svg_INCLUDE_DIR)

if(Emf2Svg_FOUND AND NOT TARGET Emf2Svg::Emf2Svg)
  add_library(Emf2Svg::Emf2Svg UNKNOWN IMPORTED)
  set_target_properties(Emf2Svg::Emf2Svg PROPERTIES
    IMPORTED_LOCATION "${Emf2Svg_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${Emf2Svg_INCLUDE_DIR}")
endif()
mark_as_advanced(Emf2Svg_INCLUDE_DIR Emf2Svg_LIBRARY)
