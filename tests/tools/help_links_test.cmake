# The help check on a folder with one fault of each kind: it fails and names
# every fault, and leaves web addresses and good links alone.
#   cmake -DCHECK=tools/check_help_links.cmake -DHELP_DIR=tests/fixtures/help_broken -P help_links_test.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DHELP_DIR=${HELP_DIR} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "a broken help folder passed:\n${out}")
endif()
set(expected
    "a.html: b.html: no file b.html"
    "a.html: pinzo4.html#nowhere: no id \"nowhere\" in pinzo4.html"
    "a.html: images/gone.png: no file images/gone.png"
    "a.html#two: heading not in the table of contents of pinzo4.html"
    "c.html: no <meta charset=\"UTF-8\">"
    "images/unused.png: shown on no page")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${line}\n${out}")
  endif()
endforeach()
foreach(good "example.org" "a.html: #one" "a.html#one")
  string(FIND "${out}" "${good}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "reported though sound: ${good}\n${out}")
  endif()
endforeach()
