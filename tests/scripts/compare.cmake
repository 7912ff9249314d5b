# Runs one script against a fresh save and compares its standard output with NAME.out, its error output
# with NAME.err when that file exists, and its exit status with STATUS.
# In: PROGRAM, NAME, SOURCE_DIR (the scripts), WORK_DIR, STATUS, ARGS (extra arguments, |-separated).
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
string(REPLACE "|" ";" extra "${ARGS}")
execute_process(
  COMMAND "${PROGRAM}" --save "${WORK_DIR}/save.db" --script "${NAME}.txt" ${extra}
  WORKING_DIRECTORY "${SOURCE_DIR}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)

set(failures "")
file(READ "${SOURCE_DIR}/${NAME}.out" expected_out)
if(NOT out STREQUAL expected_out)
  file(WRITE "${WORK_DIR}/actual.out" "${out}")
  string(APPEND failures "standard output differs from ${NAME}.out\n--- expected\n${expected_out}--- actual\n${out}")
endif()
if(EXISTS "${SOURCE_DIR}/${NAME}.err")
  file(READ "${SOURCE_DIR}/${NAME}.err" expected_err)
  if(NOT err STREQUAL expected_err)
    file(WRITE "${WORK_DIR}/actual.err" "${err}")
    string(APPEND failures "error output differs from ${NAME}.err\n--- expected\n${expected_err}--- actual\n${err}")
  endif()
endif()
if(NOT status STREQUAL STATUS)
  string(APPEND failures "exit status ${status}, expected ${STATUS}\n${err}")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
