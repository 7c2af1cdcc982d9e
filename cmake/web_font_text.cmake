# Every character of the given sources, in one file for pyftsubset.
set(text "")
foreach(source ${SOURCES})
  file(READ ${source} content)
  string(APPEND text "${content}")
endforeach()
file(WRITE ${OUT} "${text}")
