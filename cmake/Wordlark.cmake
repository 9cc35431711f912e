# wordlark_library(<subject> SOURCES ... DEPS ...): one static library per subject folder.
function(wordlark_library subject)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    set(target wordlark_${subject})
    set(compiled ${ARG_SOURCES})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${target} STATIC ${ARG_SOURCES})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        # A subject made only of value types in headers.
        add_library(${target} INTERFACE ${ARG_SOURCES})
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# wordlark_test(<subject> SOURCES ... DEPS ...): one GoogleTest program per subject, cases registered in CTest.
function(wordlark_test subject)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    set(target test_${subject})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE wordlark_${subject} ${ARG_DEPS} wordlark_test_support)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 30)
endfunction()

# Qt's ahead-of-time QML compiler writes code that our warning flags reject (shadowed parameters); its files
# are compiled without the warnings that are not ours to mend.
function(wordlark_quiet_generated_qml target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "qmlcache")
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-Wno-shadow")
endfunction()
