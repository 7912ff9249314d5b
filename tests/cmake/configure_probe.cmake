# Configures the throw-away project in WORK_DIR/source into WORK_DIR/<name> with GENERATOR and
# CXX_COMPILER and the given -D arguments; gives back the result and everything the configure printed.
function(configure_probe name result_var output_var)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}/source" -B "${WORK_DIR}/${name}" -G "${GENERATOR}"
      "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" ${ARGN}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${out}${err}" PARENT_SCOPE)
endfunction()
