# One library target per source folder; dependencies point down the layers.
#   hotel_module(<name> SOURCES <files...> [RESOURCES <qrc...>] DEPENDS <targets...>)
function(hotel_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;RESOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES} ${ARG_RESOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  hotel_warnings(${name})
endfunction()

function(hotel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Werror=return-type)
  target_compile_definitions(${target} PRIVATE QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# A Qt Test executable registered with CTest. BACKENDS lists the databases it runs against
# (sqlite, postgres); a test without BACKENDS runs once.
#   hotel_test(<name> SOURCES <files...> DEPENDS <targets...> [BACKENDS sqlite postgres])
function(hotel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;BACKENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_DEPENDS} Qt6::Test)
  hotel_warnings(${name})
  set(env "QT_QPA_PLATFORM=offscreen" "HOTEL_TEST_STATE=${PROJECT_BINARY_DIR}/test-state")
  if(NOT ARG_BACKENDS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  endif()
  foreach(backend IN LISTS ARG_BACKENDS)
    add_test(NAME ${name}.${backend} COMMAND ${name})
    set_tests_properties(${name}.${backend} PROPERTIES
      ENVIRONMENT "${env};HOTEL_TEST_BACKEND=${backend}" LABELS ${backend})
    if(backend STREQUAL "postgres")
      set_tests_properties(${name}.${backend} PROPERTIES FIXTURES_REQUIRED postgres_server)
    endif()
  endforeach()
endfunction()
