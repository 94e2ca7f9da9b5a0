# Helpers shared by the folders' CMakeLists.

# The warnings every target of the kit is built with; VNK_WERROR makes them errors
# (scripts/test and CI). -Wsign-conversion is left out: the pictures' int sizes
# index vectors everywhere, and casting each index would hide the real warnings;
# -Wnull-dereference too: at -O2 it flags Qt's own inlined headers.
add_library(vnk_warnings INTERFACE)
target_compile_options(vnk_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
# GCC 12 reports its own string and vector code as overlapping, overflowing or
# out-of-bounds copies at -O2 and above (GCC bugs 105651, 106199, 107852,
# mended in 13): false alarms inside the standard library, not ours.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(vnk_warnings INTERFACE -Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()
if(VNK_WERROR)
  target_compile_options(vnk_warnings INTERFACE -Werror)
endif()

# Lets `target` (with SCOPE PUBLIC or INTERFACE: its users too) include the
# headers of the given folders or files of the tree, rooted at the source root
# ("core/theme/theme.h"), and nothing else of it: an include folder of links.
function(vnk_include_paths target scope)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  foreach(path IN LISTS ARGN)
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(REMOVE "${root}/${path}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${path}" "${root}/${path}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# A static library of the listed sources (paths relative to the calling folder)
# whose users may include the headers of its FOLDERS (the calling folder unless
# given; paths from the source root).
function(vnk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;FOLDERS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  if(NOT ARG_FOLDERS)
    file(RELATIVE_PATH ARG_FOLDERS "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  vnk_include_paths(${name} PUBLIC ${ARG_FOLDERS})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} vnk_warnings)
endfunction()

# A program laid out in the game folder (or a subfolder of it).
function(vnk_game_program name)
  cmake_parse_arguments(ARG "" "SUBDIR;OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vnk_warnings)
  set(dir "${VNK_GAME_DIR}")
  if(ARG_SUBDIR)
    set(dir "${VNK_GAME_DIR}/${ARG_SUBDIR}")
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${dir}")
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME "${ARG_OUTPUT_NAME}")
  endif()
endfunction()

# The programs find the judge of music and sounds (mediajudge) beside their own
# file; a test or a benchmark that runs their code in its own process gets a
# link to it beside its own.
function(vnk_beside_judge target)
  add_dependencies(${target} mediajudge)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink "$<TARGET_FILE:mediajudge>" "$<TARGET_FILE_DIR:${target}>/mediajudge"
    VERBATIM)
endfunction()

# One test executable of the listed sources, discovered by ctest.
# QT runs it on the offscreen platform.
# Its sources may include the headers of their own folder.
function(vnk_test_suite name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  vnk_include_paths(${name} PRIVATE "${folder}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vnk_test_support vnk_warnings
                        GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VNK_GAME_DIR="${VNK_GAME_DIR}" VNK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  vnk_beside_judge(${name})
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
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vnk_warnings benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  vnk_beside_judge(${name})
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
