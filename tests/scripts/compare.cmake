# Runs one script against a fresh save and compares its standard output with NAME.out (unless ANY_OUTPUT),
# its error output with NAME.err when that file exists, and its exit status with STATUS.
# In: PROGRAM, NAME, SOURCE_DIR (the scripts), WORK_DIR, STATUS, ARGS (extra arguments, |-separated),
# PICTURES (|-separated PNG files the run must write, relative to WORK_DIR; each must have the design
# size), ANY_OUTPUT, GAME (the real game on the asset pack: it must log no missing asset).
# The script runs from a copy in WORK_DIR, so files it writes land there and messages still name NAME.txt;
# the other scripts are copied beside it for the files it includes.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(GLOB scripts "${SOURCE_DIR}/*.txt")
list(FILTER scripts EXCLUDE REGEX "/CMakeLists\\.txt$")
file(COPY ${scripts} DESTINATION "${WORK_DIR}")
string(REPLACE "|" ";" extra "${ARGS}")
string(REPLACE "|" ";" pictures "${PICTURES}")
execute_process(
  COMMAND "${PROGRAM}" --save "${WORK_DIR}/save.db" --script "${NAME}.txt" ${extra}
  WORKING_DIRECTORY "${WORK_DIR}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)

set(failures "")
if(NOT ANY_OUTPUT)
  file(READ "${SOURCE_DIR}/${NAME}.out" expected_out)
  if(NOT out STREQUAL expected_out)
    file(WRITE "${WORK_DIR}/actual.out" "${out}")
    string(APPEND failures "standard output differs from ${NAME}.out\n--- expected\n${expected_out}--- actual\n${out}")
  endif()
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

# A picture, skeleton, particle file or dictionary the game asks for and the pack lacks.
if(GAME)
  string(REGEX MATCHALL "(sprite|skeleton|particles|resources): (warning|error): [^\n]*" missing "${err}")
  foreach(line IN LISTS missing)
    string(APPEND failures "the asset pack lacks what the game asked for: ${line}\n")
  endforeach()
  # The game's development lines are for --verbose runs only.
  if(NOT extra MATCHES "--verbose")
    string(REGEX MATCH "[^\n]*: info: [^\n]*" info "${err}")
    if(info)
      string(APPEND failures "a development line shows without --verbose: ${info}\n")
    endif()
  endif()
endif()

# PNG signature, IHDR chunk, then width and height: 640 x 1136 is 0x280 x 0x470.
foreach(picture IN LISTS pictures)
  set(path "${WORK_DIR}/${picture}")
  if(NOT EXISTS "${path}")
    string(APPEND failures "${picture} was not written\n")
    continue()
  endif()
  file(READ "${path}" header LIMIT 24 HEX)
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000028000000470")
    string(APPEND failures "${picture} is not a 640 x 1136 PNG (header ${header})\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
