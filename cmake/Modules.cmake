# pw_include_root(<target>)
#   Makes the module's folder reachable as "<folder>/..." to the target and
#   to the targets that link it, and to no one else: the include root is a
#   folder of the build holding one link to the module's folder, so a module
#   reaches only the headers of the libraries it names.
function(pw_include_root target)
  get_filename_component(name "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${name}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# pw_library(<target> SOURCES ... [DEPS ...])
#   A library of one module (static; shared in the sanitizer build, PW_LIBRARY_KIND), whose headers are included as
#   "<folder>/Header.h" (so "automation/Variant.h").
#   DEPS names every library whose headers the module includes, and no two
#   libraries depend on each other: the library_dependencies test checks both.
function(pw_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} ${PW_LIBRARY_KIND} ${ARG_SOURCES})
  pw_include_root(${target})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# pw_tests(<name> SOURCES ... DEPS ...)
#   One GoogleTest executable for a module, registered with CTest.
#   Test data of the module is found through PW_TEST_DATA. Its tests carry
#   the label "window" when it links Qt's widgets or starts a program that
#   does (pw_label_window_tests).
function(pw_tests name)
  if(NOT PW_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PW_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set_property(GLOBAL APPEND PROPERTY PW_TEST_EXECUTABLES ${name})
  include(GoogleTest)
  # The label is known once every target is: the discovery script is
  # written at generation, which reads it then.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "$<TARGET_PROPERTY:${name},PW_TEST_LABELS>")
  # The tests this folder adds itself that run one of the programs.
  get_property(deferred DIRECTORY PROPERTY PW_LABELS_DEFERRED)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY PW_LABELS_DEFERRED TRUE)
    cmake_language(DEFER CALL pw_label_program_tests)
  endif()
endfunction()

# Whether the targets link Qt's widgets or painting, or start a program
# that does, directly or through what they link and depend on.
function(pw_links_qt out)
  set(todo ${ARGN})
  set(seen "")
  set(found FALSE)
  while(todo AND NOT found)
    list(POP_FRONT todo lib)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib MATCHES "^Qt6::(Widgets|Gui)$")
      set(found TRUE)
    elseif(TARGET ${lib} AND NOT lib IN_LIST seen)
      list(APPEND seen ${lib})
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES MANUALLY_ADDED_DEPENDENCIES)
        get_target_property(more ${lib} ${property})
        if(more)
          list(APPEND todo ${more})
        endif()
      endforeach()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# pw_label_window_tests(): once every target is made, gives the label
# "window" to the tests of each test executable that links Qt or starts a
# program that does: the tests of real windows and of the real programs.
function(pw_label_window_tests)
  get_property(executables GLOBAL PROPERTY PW_TEST_EXECUTABLES)
  foreach(name IN LISTS executables)
    pw_links_qt(qt ${name})
    if(qt)
      set_target_properties(${name} PROPERTIES PW_TEST_LABELS window)
    endif()
  endforeach()
endfunction()

# At the end of a folder of tests: a test it adds itself whose name names a
# program of the build that shows windows (pwqdesigner_shows_a_design,
# designer_testmode_runs_in_runvale3) gets the label "window".
function(pw_label_program_tests)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    string(REPLACE "_" ";" words "${test}")
    foreach(word IN LISTS words)
      if(TARGET ${word})
        get_target_property(type ${word} TYPE)
        get_property(executables GLOBAL PROPERTY PW_TEST_EXECUTABLES)
        if(type STREQUAL "EXECUTABLE" AND NOT word IN_LIST executables)
          pw_links_qt(qt ${word})
          if(qt)
            set_tests_properties(${test} PROPERTIES LABELS window)
            break()
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# pw_fuzzer(<name> SOURCES ... DEPS ... [CORPUS dir])
function(pw_fuzzer name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz)
  set_property(GLOBAL APPEND PROPERTY PW_FUZZERS "${name}|${ARG_CORPUS}")
endfunction()

# Adds every sub-folder that has a CMakeLists.txt, in name order.
function(pw_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# pw_benchmark(<name> SOURCES ... DEPS ...): a Google Benchmark executable.
function(pw_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Every static library of the tree, below dir.
function(pw_collect_libraries dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pw_collect_libraries(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# pw_check_dependencies(): a test that each library names every library
# whose headers it includes among its dependencies, and that no two
# libraries depend on each other (cmake/CheckDependencies.cmake).
function(pw_check_dependencies)
  if(NOT PW_TESTS)
    return()
  endif()
  pw_collect_libraries(${CMAKE_SOURCE_DIR} libraries)
  set(manifest "")
  foreach(t IN LISTS libraries)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(deps ${t} LINK_LIBRARIES)
    get_target_property(sources ${t} SOURCES)
    if(NOT deps)
      set(deps "")
    endif()
    set(files "")
    foreach(s IN LISTS sources)
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${dir}/${s}")
      endif()
      if(s MATCHES "\\.(cpp|h)$" AND NOT s MATCHES "/(tests|build)/|_autogen/")
        list(APPEND files "${s}")
      endif()
    endforeach()
    string(REPLACE ";" "," deps "${deps}")
    string(REPLACE ";" "," files "${files}")
    string(APPEND manifest "${t}|${dir}|${deps}|${files}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/pw_libraries.txt "${manifest}")
  add_test(NAME library_dependencies
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/pw_libraries.txt -P ${CMAKE_SOURCE_DIR}/cmake/CheckDependencies.cmake)
endfunction()
