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
