# Libraries the kit opens when it first needs them (dlopen), not at start:
# their run-time file name (the SONAME) and the Debian package that holds it,
# read from the library the build found, never written by hand.
find_program(VNK_OBJDUMP objdump REQUIRED)
find_program(VNK_DPKG dpkg-query)

function(vnk_runtime_library prefix library)
  get_filename_component(real "${library}" REALPATH)
  execute_process(COMMAND "${VNK_OBJDUMP}" -p "${real}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${dump}")
  if(failed OR NOT found)
    message(FATAL_ERROR "cannot read the run-time name of ${library}")
  endif()
  set(${prefix}_SONAME "${CMAKE_MATCH_1}" PARENT_SCOPE)
  set(package "")
  if(VNK_DPKG)
    get_filename_component(folder "${real}" DIRECTORY)
    execute_process(COMMAND "${VNK_DPKG}" -S "${folder}/${CMAKE_MATCH_1}" OUTPUT_VARIABLE owner
                    ERROR_QUIET RESULT_VARIABLE missing)
    if(NOT missing)
      string(REGEX MATCH "^([^:,]+)" package "${owner}")
    endif()
  endif()
  set(${prefix}_PACKAGE "${package}" PARENT_SCOPE)
endfunction()
