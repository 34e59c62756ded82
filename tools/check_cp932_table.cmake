# The checked-in CP932 table and golden file are what the C library's
# converter gives today. Run as `cmake -DGENERATOR=... -DSOURCE_DIR=...
# -DWORK_DIR=... -P check_cp932_table.cmake`.
execute_process(COMMAND "${GENERATOR}" "${WORK_DIR}/cp932_table.inc" "${WORK_DIR}/cp932_round_trip.txt"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()
foreach(pair "cp932_table.inc:core/cp932_table.inc" "cp932_round_trip.txt:tests/fixtures/cp932_round_trip.txt")
  string(REPLACE ":" ";" parts "${pair}")
  list(GET parts 0 made)
  list(GET parts 1 kept)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK_DIR}/${made}" "${SOURCE_DIR}/${kept}"
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${kept} differs from what the C library gives: run pinzo-make-cp932-table")
  endif()
endforeach()
