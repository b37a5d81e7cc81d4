# varnelo_library(<name> [DEPS <targets>...])
# A static library made of every source below the calling folder. Globbing keeps
# the folder's CMakeLists.txt stable while windows are added.
function(varnelo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# Each test's own time limit, in seconds. A slower build (the sanitized one) raises it
# here: a test's TIMEOUT property wins over ctest's --timeout.
set(VARNELO_TEST_TIMEOUT 300 CACHE STRING "Time limit of each test, in seconds")

# varnelo_tests(LIBS <targets>...)
# Every tst_*.cpp in the calling folder becomes one Qt Test executable and one CTest test.
function(varnelo_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;EXTRA" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  foreach(t ${tests})
    get_filename_component(base ${t} NAME_WE)
    set(exe ${area}_${base})
    add_executable(${exe} ${t} ${ARG_EXTRA})
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} varnelo_testing Qt6::Test)
    add_test(NAME ${exe} COMMAND ${exe})
    set_tests_properties(${exe} PROPERTIES
      ENVIRONMENT "VARNELO_FATAL_FAULTS=1;QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;LC_ALL=C.UTF-8"
      TIMEOUT ${VARNELO_TEST_TIMEOUT})
  endforeach()
endfunction()
