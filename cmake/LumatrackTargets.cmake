# Sources are globbed so that a new file in a folder needs no edit of a shared list.

# lt_library(<target> <folder> <dependencies...>)
# Builds every .cpp under <folder> into a static library. A folder that holds no
# sources yet yields an interface target, so dependants can link it already.
function(lt_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  # A main.cpp is the entry of a program, not part of the folder's library.
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# lt_test_suite(<folder> <library>)
# One test program per folder of tests/, each GoogleTest suite its own CTest entry (the list
# is made from the program once it is linked).
function(lt_test_suite folder library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  set(target ${folder}_tests)
  add_executable(${target} ${sources} ${headers})
  target_link_libraries(${target} PRIVATE ${library} lt_testsupport ${ARGN})
  set(test_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_COMMAND} -DTEST_EXECUTABLE=$<TARGET_FILE:${target}> -DTEST_FILE=${test_file}
            -DTEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data -P ${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake
    VERBATIM)
  # Until the program is built, a placeholder test says so instead of CTest failing to read.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${test_file}\")\n  include(\"${test_file}\")\nelse()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
