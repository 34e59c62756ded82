# Dependencies point one way: core <- chart, platform <- dialogs <- app.
# Run as `cmake -DSOURCE_DIR=... -P check_layering.cmake`; fails on the first
# folder that includes a header of a folder above it.
set(rules
  "core:chart|platform|dialogs|app"
  "chart:platform|dialogs|app"
  "platform:chart|dialogs|app"
  "dialogs:app")
set(faults "")
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})/")
    foreach(hit IN LISTS hits)
      file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
      string(APPEND faults "  ${shown}: ${hit}\n")
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the direction of the layers:\n${faults}")
endif()
