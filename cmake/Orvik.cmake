# A code folder of the system becomes a static library of its own, linked into
# the program and into the folder's test program.
function(orvik_folder_library name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(_src)
    add_library(${name} STATIC ${_src})
  else()
    add_library(${name} INTERFACE)
  endif()
  # Other folder libraries are linked whole wherever they appear, as orvik_link does, so that
  # CMake sees one way of linking each of them.
  set(_libs)
  foreach(_lib ${ARGN})
    if(_lib MATCHES "^orvik_")
      list(APPEND _libs "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_lib}>")
    else()
      list(APPEND _libs ${_lib})
    endif()
  endforeach()
  if(_src)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC platform ${_libs})
  else()
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE platform ${_libs})
  endif()
endfunction()

# One test program per folder under tests/ that holds sources.
function(orvik_test_program name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  orvik_link(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests ${dir})
  target_compile_definitions(${name} PRIVATE ORVIK_TEST_DATA="${dir}/data" ORVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    TIMEOUT 600)
endfunction()

# Links libraries into a target; the system's folder libraries (orvik_*) are linked whole, so that
# classes registered only for creation by name are not dropped by the linker.
function(orvik_link target)
  foreach(_lib ${ARGN})
    if(_lib MATCHES "^orvik_")
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_lib}>")
    else()
      target_link_libraries(${target} PRIVATE ${_lib})
    endif()
  endforeach()
endfunction()
