# CTest runs a GoogleTest program one suite per process. Each process of a sanitized test
# program costs the better part of a second before its first test starts; a suite in one
# process pays that once, and the program's own output still names every test it runs, with
# a failing one under its own name.
#
#   kv_discover_suites(target [SUFFIX text] [TEST_TIMEOUT seconds] [ENVIRONMENT var=value...])
#
# The suites are listed when ctest starts and the program is newer than the last list, so a
# suite added to a source needs no new configure. The ctest test is named
# "<target>:<suite><suffix>" and labelled with the target, so `ctest -L model_tests` runs one
# program and `ctest -R ':GeneralData'` one suite. TEST_TIMEOUT is what one test of the suite may
# take on a loaded machine; the suite's limit grows with its number of tests from there.

set(KV_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesList.cmake)

function(kv_discover_suites target)
  cmake_parse_arguments(arg "" "SUFFIX;TEST_TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT arg_TEST_TIMEOUT)
    set(arg_TEST_TIMEOUT 120)
  endif()
  string(MAKE_C_IDENTIFIER "${target}${arg_SUFFIX}" base)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${base}_suites_include.cmake")
  set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${base}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(kv_program [==[$<TARGET_FILE:${target}>]==])
if(EXISTS \"\${kv_program}\")
  if(NOT EXISTS [==[${tests_file}]==]
     OR NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${kv_program}\"
     OR NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${KV_SUITES_SCRIPT}]==]
     OR NOT [==[${tests_file}]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${KV_SUITES_SCRIPT}]==])
    kv_list_suites(
      PROGRAM \"\${kv_program}\"
      TARGET [==[${target}]==]
      SUFFIX [==[${arg_SUFFIX}]==]
      WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      TEST_TIMEOUT [==[${arg_TEST_TIMEOUT}]==]
      ENVIRONMENT [==[${arg_ENVIRONMENT}]==]
      OUTPUT [==[${tests_file}]==])
  endif()
  include([==[${tests_file}]==])
else()
  add_test([==[${target}${arg_SUFFIX}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
  list(JOIN arg_ENVIRONMENT " " environment)
  set_property(GLOBAL APPEND PROPERTY KV_TEST_PROGRAMS
    "${CMAKE_CURRENT_BINARY_DIR} $<TARGET_FILE:${target}> ${environment}")
endfunction()

# Writes <build>/test-programs.txt, one line per program run, for scripts that run each
# program whole: its working folder, the program and the environment its suites get.
function(kv_write_test_programs)
  get_property(programs GLOBAL PROPERTY KV_TEST_PROGRAMS)
  list(JOIN programs "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/test-programs.txt CONTENT "${content}\n")
endfunction()
