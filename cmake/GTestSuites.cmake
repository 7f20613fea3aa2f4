# Script run after a test program is linked: writes a CTest file with one test per
# GoogleTest suite of the program. A process per suite rather than per test case keeps
# the start-up of the large sanitized programs (loading, relocation, leak scan at exit)
# from dominating a CI run.
#   -DTEST_EXECUTABLE=<program> -DTEST_FILE=<output .cmake> -DTEST_DATA=<tests/data>
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # Suite lines start in column 0 ("Suite." or "Prefix/Suite.  # TypeParam = ..."); test
  # case lines are indented.
  if(line MATCHES "^([^ ]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND content
      "add_test([==[${suite}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT 900 ENVIRONMENT "
      "[==[QT_QPA_PLATFORM=offscreen;LT_TEST_DATA=${TEST_DATA}]==])\n")
  endif()
endforeach()
file(WRITE "${TEST_FILE}" "${content}")
