# Runs the program with world names that could leave the data folder: each must end it with status 2
# and a message, before the data folder exists.
foreach(name "../x" "a/b" "." ".." "/tmp/elsewhere")
  file(REMOVE_RECURSE "${DATA}")
  execute_process(COMMAND "${PROGRAM}" --headless --frames 1 --data "${DATA}" --world "${name}"
                  RESULT_VARIABLE status ERROR_VARIABLE message OUTPUT_QUIET)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "--world ${name}: exit status ${status}, not 2")
  endif()
  if(NOT message MATCHES "refused")
    message(FATAL_ERROR "--world ${name}: no message, only: ${message}")
  endif()
  if(EXISTS "${DATA}")
    message(FATAL_ERROR "--world ${name}: the data folder was touched")
  endif()
endforeach()
