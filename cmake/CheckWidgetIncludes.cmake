# Protocol and file code knows no widget. Run as a test:
#   cmake -DSOURCE_DIR=<repository> -DWIDGETS_DIR=<QtWidgets include folder> -P CheckWidgetIncludes.cmake
# Fails when a source outside a windows/ or window/ folder, outside app/main.cpp and outside
# platform/ and charting/ includes a header of the QtWidgets module, or a header of a
# windows/ or window/ folder. Message boxes and modal windows reach such code through the
# Ui seam (platform/ui.h). The program's entry creates the windows, so it is not checked;
# nor are the test harnesses (tests/, bench/, fuzz/), which stand up the application and
# watch its windows.

if(NOT IS_DIRECTORY "${SOURCE_DIR}" OR NOT IS_DIRECTORY "${WIDGETS_DIR}")
  message(FATAL_ERROR "SOURCE_DIR and WIDGETS_DIR must name folders")
endif()

# The module's headers: class headers (QLabel), their lower-case files (qlabel.h) and the
# module headers (QtWidgets, QtWidgetsDepends ...).
file(GLOB widget_paths RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
set(widget_headers "")
foreach(name IN LISTS widget_paths)
  if(NOT IS_DIRECTORY "${WIDGETS_DIR}/${name}")
    list(APPEND widget_headers "${name}")
  endif()
endforeach()
if(NOT widget_headers)
  message(FATAL_ERROR "No headers in ${WIDGETS_DIR}")
endif()

# Folders are walked from the top so that build trees and the harnesses are never entered.
file(GLOB top RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(sources "")
foreach(folder IN LISTS top)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}" OR folder MATCHES "^(platform|charting|tests|bench|fuzz|build.*|\\..*)$")
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp"
       "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.cc")
  list(APPEND sources ${found})
endforeach()
list(FILTER sources EXCLUDE REGEX "(^|/)windows?/|^app/main\\.cpp$")

set(faults "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" header "${line}")
    string(REGEX REPLACE "^QtWidgets/" "" bare "${header}")
    list(FIND widget_headers "${bare}" found)
    if(NOT found EQUAL -1 OR header MATCHES "^QtWidgets(/|$)" OR header MATCHES "(^|/)windows?/")
      string(APPEND faults "  ${source}: ${header}\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Widget or window headers included outside the windows/ and window/ folders:\n${faults}")
endif()
list(LENGTH sources checked)
message(STATUS "No widget or window header in ${checked} files outside the windows/ and window/ folders")
