cmake_minimum_required(VERSION 3.25)
# The Debian package's settings as CPack reads them from the build: what it names beside the
# libraries read off its binaries.
include(${KV_BUILD}/CPackConfig.cmake)
function(expect_named field package)
  string(REPLACE "," ";" names "${${field}}")
  list(TRANSFORM names STRIP)
  list(TRANSFORM names REPLACE " .*" "")
  if(NOT package IN_LIST names)
    message(SEND_ERROR "${field} does not name ${package}: '${${field}}'")
  endif()
endfunction()
# The elevated part of a setup package is started through pkexec.
expect_named(CPACK_DEBIAN_PACKAGE_SUGGESTS pkexec)
# The maintainer scripts that carry the access codes over from the earlier layout go into the
# package's control part.
foreach(script preinst postinst postrm)
  set(found FALSE)
  foreach(extra IN LISTS CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA)
    get_filename_component(name "${extra}" NAME)
    if(name STREQUAL script)
      set(found TRUE)
    endif()
  endforeach()
  if(NOT found)
    message(SEND_ERROR "the package carries no ${script}: '${CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA}'")
  endif()
endforeach()
