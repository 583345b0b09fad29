# A test suite's tests run in batches of about SIZE tests a process (tests/support/runbatch.sh):
# each start of a sanitizer-instrumented process, with its toolkit and its leak check at the
# end, costs more than most tests in it. The batches are made when CTest starts, from the
# suite's own list of tests (cmake/TestBatchList.cmake), and made again once the executable
# changes. TEST_LIMIT is the seconds a test run alone may take, BATCH_LIMIT those of one
# process of a batch; only a hang meets them. Both are bases, scaled by the runner and, in
# CTest's limit, as CTest starts (cmake/TestTimeScale.cmake).
function(trovane_add_test_batches target)
  cmake_parse_arguments(ARG "" "SIZE;TEST_LIMIT;BATCH_LIMIT" "PROPERTIES" ${ARGN})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  # The runner may name the hang, then run the tests that failed alone, within CTest's limit.
  math(EXPR ctest_limit "${ARG_BATCH_LIMIT} + 2 * ${ARG_TEST_LIMIT} + 60")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"include([==[${PROJECT_SOURCE_DIR}/cmake/TestBatchList.cmake]==])
# CTest started in this folder has not read the factor yet.
if(NOT COMMAND trovane_scaled_seconds)
  include([==[${TROVANE_TEST_TIME_SCALE_READER}]==])
endif()
trovane_scaled_seconds(trovane_batch_timeout ${ctest_limit})
trovane_write_test_batches(
  NAME [==[${target}]==]
  EXECUTABLE [==[$<TARGET_FILE:${target}>]==]
  RUNNER [==[${PROJECT_SOURCE_DIR}/tests/support/runbatch.sh]==]
  OUTPUT [==[${list_file}]==]
  SIZE ${ARG_SIZE} TEST_LIMIT ${ARG_TEST_LIMIT} BATCH_LIMIT ${ARG_BATCH_LIMIT}
  PROPERTIES [==[${ARG_PROPERTIES};TIMEOUT;\${trovane_batch_timeout}]==])
include([==[${list_file}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
