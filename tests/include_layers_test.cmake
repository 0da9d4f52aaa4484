# Runs the layer check on small trees, each with one kind of fault or none, and expects it to fail
# on each fault and to name it.
# Run as: cmake -DCHECK=<include_layers.cmake> -DWORK=<scratch folder> -P include_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(layer_table [=[
| step | folders | library |
|---:|---|---|
| 1 | `low` | |
| 2.1 | `mid` | |
| 2.2 | `top` | |
| 3 | `left`, `right` | |
| 4 | `lead`, `ring`, `rung`, `rim` | |
]=])

# Each case: its name, the text the check must print ("" when it must pass), and its files as
# <path>:<included header>, a header in angle brackets included so.
set(in_order
    "src/low/Low.cpp:low/Low.h src/mid/Mid.cpp:low/Low.h src/top/Top.h:<mid/Mid.h> src/top/Top.cpp:low/Low.h"
    " src/left/Left.cpp:right/Right.h src/lead/Lead.cpp:ring/Ring.h src/ring/Ring.cpp:rung/Rung.h")
string(JOIN "" in_order ${in_order})
set(cases
    "in_order" "" "${in_order}"
    "up_a_step" "src/low/Low.cpp: low (step 1) includes top/Top.h (step 2.2)" "src/low/Low.cpp:<top/Top.h>"
    "against_the_sub_steps" "src/mid/Mid.cpp: mid (step 2.1) includes top/Top.h (step 2.2)" "src/mid/Mid.cpp:top/Top.h"
    "loop_in_a_row" "include loop between folders: left -> right -> left\n  src/left/Left.cpp includes right/Right.h\n  src/right/Right.h includes left/Left.h"
        "src/left/Left.cpp:right/Right.h src/right/Right.h:left/Left.h"
    "longer_loop_led_into" "include loop between folders: ring -> rung -> rim -> ring\n"
        "src/lead/Lead.cpp:ring/Ring.h src/ring/Ring.cpp:rung/Rung.h src/rung/Rung.cpp:rim/Rim.h src/rim/Rim.cpp:ring/Ring.h"
    "two_loops" "2 include loop(s) between folders" "src/left/Left.cpp:right/Right.h src/right/Right.h:left/Left.h src/ring/Ring.cpp:rung/Rung.h src/rung/Rung.cpp:ring/Ring.h")

set(failures 0)
list(LENGTH cases length)
math(EXPR last "${length} - 1")
foreach(index RANGE 0 ${last} 3)
  math(EXPR expected_index "${index} + 1")
  math(EXPR files_index "${index} + 2")
  list(GET cases ${index} name)
  list(GET cases ${expected_index} expected)
  list(GET cases ${files_index} files)

  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/docs/architecture.md "${layer_table}")
  string(REPLACE " " ";" files "${files}")
  foreach(entry IN LISTS files)
    string(REGEX MATCH "^([^:]+):(.+)$" parsed "${entry}")
    set(path ${CMAKE_MATCH_1})
    set(header ${CMAKE_MATCH_2})
    if(NOT header MATCHES "^<")
      set(header "\"${header}\"")
    endif()
    file(APPEND ${root}/${path} "#include ${header}\n")
  endforeach()

  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      message("${name}: the check failed on a tree that keeps the layers:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(result EQUAL 0)
    message("${name}: the check passed a tree that breaks the layers")
    math(EXPR failures "${failures} + 1")
  else()
    string(FIND "${output}" "${expected}" found)
    if(found EQUAL -1)
      message("${name}: the check did not say\n${expected}\nit said:\n${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the layer check went wrong")
endif()
