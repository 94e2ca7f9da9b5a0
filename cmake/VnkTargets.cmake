# Helpers shared by the folders' CMakeLists.

# A static library from every .cpp of the given folders (programs' *_main.cpp left out).
function(vnk_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
  if(NOT sources)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${stub}" "")
    list(APPEND sources "${stub}")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# A program laid out in the game folder (or a subfolder of it).
function(vnk_game_program name)
  cmake_parse_arguments(ARG "" "SUBDIR;OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set(dir "${VNK_GAME_DIR}")
  if(ARG_SUBDIR)
    set(dir "${VNK_GAME_DIR}/${ARG_SUBDIR}")
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${dir}")
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT_NAME}")
  endif()
endfunction()

# One test executable from every .cpp of the calling folder, discovered by ctest.
# QT runs it on the offscreen platform.
function(vnk_test_suite name)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VNK_GAME_DIR="${VNK_GAME_DIR}" VNK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(env "")
  if(ARG_QT)
    set(env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
endfunction()

# One benchmark executable from the given source.
function(vnk_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

# Every subfolder that has a CMakeLists.txt.
function(vnk_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# Compiles an XPM into `target` as vnk::assets::registerImage_<name>() (see tools/assetgen).
function(vnk_embedded_image target name xpm)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/image_${name}.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND $<TARGET_FILE:assetgen> cpp "${name}" "${xpm}" "${out}"
    DEPENDS assetgen "${xpm}"
    COMMENT "Embedding ${xpm} as ${name}")
  target_sources(${target} PRIVATE "${out}")
endfunction()
