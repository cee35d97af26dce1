# Runs scripts/check-layers on the small tree in tests/data/layers, whose
# files break each rule once or keep it, and compares what it names with
# expected.txt; the script must also fail there.
#   cmake -DSCRIPT=... -DTREE=... -P check_layers_test.cmake
execute_process(COMMAND ${SCRIPT} ${TREE} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(READ ${TREE}/expected.txt expected)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "check-layers exited with ${rc}, not 1:\n${out}${err}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "check-layers named:\n${out}\nexpected:\n${expected}")
endif()
