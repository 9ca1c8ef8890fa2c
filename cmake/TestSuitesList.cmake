# Run by ctest through the include file kv_discover_suites writes: asks the program for its
# tests and writes one ctest test per suite.

# A program's main returns this when every test it ran was skipped (a facility the machine
# lacks), so that ctest shows the suite as not run rather than passed.
set(KV_SUITE_SKIPPED 77)

function(kv_list_suites)
  cmake_parse_arguments(arg "" "PROGRAM;TARGET;SUFFIX;WORKING_DIRECTORY;TEST_TIMEOUT;OUTPUT"
                        "ENVIRONMENT" ${ARGN})
  execute_process(
    COMMAND "${arg_PROGRAM}" --gtest_list_tests
    WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}"
    TIMEOUT 120
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${arg_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
  endif()

  # The listing is "Suite." (a typed suite adds "  # TypeParam = ...") followed by its tests,
  # each indented by two spaces. Names are C identifiers with "/" between a parameterised
  # suite's or test's parts, so no line needs quoting beyond a bracket argument.
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(suite AND line MATCHES "^  [^ ]")
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()
  if(NOT suites)
    message(FATAL_ERROR "${arg_PROGRAM} lists no tests:\n${listing}")
  endif()

  set(script "")
  foreach(suite IN LISTS suites)
    set(name "${arg_TARGET}:${suite}${arg_SUFFIX}")
    # A loaded machine slows every test down, but seldom all of a suite's tests to their worst:
    # the suite may take one test's limit and half of it for each of its tests. On eight busy
    # cores the slowest suite (six damaged-file loads of about a minute each) took 330 s of 480.
    math(EXPR timeout "${arg_TEST_TIMEOUT} + ${count_${suite}} * ${arg_TEST_TIMEOUT} / 2")
    string(APPEND script
      "add_test([==[${name}]==] [==[${arg_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES\n"
      "  WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==]\n"
      "  LABELS [==[${arg_TARGET}]==]\n"
      "  TIMEOUT ${timeout}\n"
      "  SKIP_RETURN_CODE ${KV_SUITE_SKIPPED}\n"
      "  ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n")
    if(suite MATCHES "^DISABLED_")
      string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES DISABLED TRUE)\n")
    endif()
  endforeach()
  file(WRITE "${arg_OUTPUT}" "${script}")
endfunction()
