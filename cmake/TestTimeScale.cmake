# Every time limit of the tests is a base, for a quiet machine, multiplied by one factor that
# scripts/test-time-scale.sh works out when CTest starts (the base limits and the factor are
# explained there). CTest reads the factor once, before any test directory, hands it to every
# test in TROVANE_TEST_TIME_SCALE, and applies it to the TIMEOUTs given here once every test is
# known (tests/timelimits, the last directory).

set(TROVANE_TEST_TIME_SCALE_READER "${CMAKE_BINARY_DIR}/tests/test_time_scale.cmake")
file(WRITE "${TROVANE_TEST_TIME_SCALE_READER}"
"execute_process(COMMAND bash [==[${PROJECT_SOURCE_DIR}/scripts/test-time-scale.sh]==] [==[${CMAKE_BINARY_DIR}]==]
  OUTPUT_VARIABLE trovane_test_time_scale OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR \"The tests' time scale could not be worked out\")
endif()
set(ENV{TROVANE_TEST_TIME_SCALE} \"\${trovane_test_time_scale}\")
# In hundredths, for CMake's whole-number arithmetic.
string(REGEX MATCH [[^([0-9]*)\\.?([0-9]?)([0-9]?)]] _ \"\${trovane_test_time_scale}\")
math(EXPR trovane_test_time_scale_hundredths \"0\${CMAKE_MATCH_1} * 100 + 0\${CMAKE_MATCH_2} * 10 + 0\${CMAKE_MATCH_3}\")
if(trovane_test_time_scale_hundredths LESS 1)
  set(trovane_test_time_scale_hundredths 1)
endif()
# The seconds of a BASE limit, scaled and rounded up, in OUT.
function(trovane_scaled_seconds out base)
  math(EXPR seconds \"(\${base} * \${trovane_test_time_scale_hundredths} + 99) / 100\")
  set(\${out} \${seconds} PARENT_SCOPE)
endfunction()
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${TROVANE_TEST_TIME_SCALE_READER}")

# TEST gets a TIMEOUT of SECONDS times the factor.
function(trovane_test_time_limit test seconds)
  set_tests_properties(${test} PROPERTIES TIMEOUT ${seconds})
  set_property(GLOBAL APPEND PROPERTY TROVANE_TEST_TIME_LIMITS "${test}=${seconds}")
endfunction()

# Called from the last test directory: the TIMEOUTs given above, scaled as CTest starts.
function(trovane_apply_test_time_limits)
  get_property(limits GLOBAL PROPERTY TROVANE_TEST_TIME_LIMITS)
  set(content "")
  foreach(limit IN LISTS limits)
    string(REGEX MATCH "^(.*)=([0-9]+)$" _ "${limit}")
    string(APPEND content "trovane_scaled_seconds(seconds ${CMAKE_MATCH_2})\n"
                          "set_tests_properties([==[${CMAKE_MATCH_1}]==] PROPERTIES TIMEOUT \${seconds})\n")
  endforeach()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/test_time_limits.cmake")
  file(WRITE "${file}" "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()
