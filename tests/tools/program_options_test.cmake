# The window program's --help and --version answer on standard output and
# exit 0 without opening a window: run with no display at all, as in a
# terminal over ssh. A bad option is a usage error on standard error.
#   cmake -DPROGRAM=build/app/pinzo -P program_options_test.cmake
set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
set(ENV{QT_QPA_PLATFORM} "")
string(REPLACE "|" ";" emulator "${EMULATOR}")
function(expect args code out_start err_start)
  execute_process(COMMAND ${emulator} ${PROGRAM} ${args} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 30)
  if(NOT result STREQUAL "${code}")
    message(FATAL_ERROR "pinzo ${args}: exit ${result}, not ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  foreach(stream out err)
    string(LENGTH "${${stream}_start}" length)
    string(SUBSTRING "${${stream}}" 0 ${length} start)
    if(NOT start STREQUAL "${${stream}_start}" OR (length EQUAL 0 AND NOT "${${stream}}" STREQUAL ""))
      message(FATAL_ERROR "pinzo ${args}: std${stream} is \"${${stream}}\", expected it to start \"${${stream}_start}\"")
    endif()
  endforeach()
endfunction()
expect("--help" 0 "使い方: pinzo [FILE]\n" "")
expect("--version" 0 "pinzo 4.50\n" "")
# The toolkit starts before the rest of the line is read (it takes its own
# options out first): off-screen, so that a window that wrongly opened would
# show as a time-out.
set(ENV{QT_QPA_PLATFORM} offscreen)
# A runtime folder of the test's own keeps Qt from warning on stderr.
set(runtime ${CMAKE_CURRENT_BINARY_DIR}/program_options_runtime)
file(MAKE_DIRECTORY ${runtime})
file(CHMOD ${runtime} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{XDG_RUNTIME_DIR} ${runtime})
expect("--frobnicate" 64 "" "使い方: pinzo [FILE]\n")
expect("a.txt;b.txt" 64 "" "使い方: pinzo [FILE]\n")
