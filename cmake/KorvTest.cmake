# korv_add_test(<name> [OWN_MAIN] SOURCES ... LIBS ...)
# One GoogleTest program, run by CTest through a wrapper that gives each run its own
# HOME and XDG folders and the offscreen platform, so no test touches a real user's files.
# OWN_MAIN: the program brings its own main (another application object than QApplication).
function(korv_add_test name)
    cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_OWN_MAIN)
        target_link_libraries(${name} PRIVATE GTest::gtest ${ARG_LIBS})
    else()
        target_link_libraries(${name} PRIVATE korv_test_support ${ARG_LIBS})
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests-bin
                                             BUILD_RPATH "${KORV_BIN_DIR}")
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-temp-home.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "KORV_BIN_DIR=${KORV_BIN_DIR};KORV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        TIMEOUT 600)
endfunction()
