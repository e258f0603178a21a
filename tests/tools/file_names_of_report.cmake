# Reads a zel-host JSON report with CMake's own JSON parser, independent of the one zel-host
# writes with, and writes to OUT the bytes of each file name as hexadecimal digits, one name a
# line: a string's UTF-8 bytes, or the "hex" of a name that is not UTF-8.
#   cmake -DREPORT=report.json -DOUT=names.txt -P file_names_of_report.cmake
file(READ "${REPORT}" report)
string(JSON count LENGTH "${report}" files)
file(WRITE "${OUT}" "")
if(count EQUAL 0)
  return()
endif()
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON kind TYPE "${report}" files ${i} file)
  if(kind STREQUAL "STRING")
    string(JSON name GET "${report}" files ${i} file)
    string(HEX "${name}" hex)
  else()
    string(JSON hex GET "${report}" files ${i} file hex)
  endif()
  file(APPEND "${OUT}" "${hex}\n")
endforeach()
