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
        # Every object of the library linked with only what it declares: a call into anything else, such as
        # the Linux implementations of the ports, X11 or evdev from a subject, fails the build here.
        add_executable(${target}_link_check ${PROJECT_SOURCE_DIR}/cmake/link_check.cpp)
        target_link_libraries(${target}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
    else()
        # A subject made only of value types in headers.
        add_library(${target} INTERFACE ${ARG_SOURCES})
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# wordlark_test_runs(<program> [SHARDS n] [ENVIRONMENT var=value...]): CTest runs the GoogleTest program whole,
# in n shards side by side, rather than once per case: every start loads Qt, which under the sanitizers
# costs more than most cases.
function(wordlark_test_runs target)
    cmake_parse_arguments(ARG "" "SHARDS" "ENVIRONMENT" ${ARGN})
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
        set(name ${target})
        if(ARG_SHARDS GREATER 1)
            set(name ${target}.${shard})
        endif()
        add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES ENVIRONMENT
            "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard};${ARG_ENVIRONMENT}")
    endforeach()
endfunction()

# wordlark_test(<subject> SOURCES ... DEPS ... [SHARDS n]): the GoogleTest program of a subject, test_<subject>.
function(wordlark_test subject)
    cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;DEPS" ${ARGN})
    set(target test_${subject})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE wordlark_${subject} ${ARG_DEPS} wordlark_test_support)
    # A precompiled header pays back only over a few files.
    list(LENGTH ARG_SOURCES count)
    if(count GREATER 2)
        wordlark_precompile_test(${target})
    endif()
    wordlark_test_runs(${target} SHARDS ${ARG_SHARDS})
endfunction()

# Qt's ahead-of-time QML compiler writes code that our warning flags reject (shadowed parameters); its files
# are compiled without the warnings that are not ours to mend.
function(wordlark_quiet_generated_qml target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "qmlcache")
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-Wno-shadow")
endfunction()

# wordlark_precompile(<target> [headers...]): precompiled headers for a target built on Qt, where reading the
# same Qt headers again takes most of each file's compile time.
function(wordlark_precompile target)
    target_precompile_headers(${target} PRIVATE
        <QObject> <QPointer> <QString> <QStringList> <QTimer> <QVariant> <qcoro/qcorotask.h>
        <chrono> <filesystem> <functional> <memory> <optional> <string> <vector> ${ARGN})
endfunction()

# wordlark_precompile_test(<target>): the same for a test program, with GoogleTest and Qt Test.
function(wordlark_precompile_test target)
    wordlark_precompile(${target} <gtest/gtest.h> <QDir> <QFile> <QSignalSpy> <QTemporaryDir> <QTest>)
    # GCC 12 loses, for code inlined from a precompiled system header, that it is a system header's, and
    # reports the tests' std::string sums as overflowing, a false positive it keeps quiet about otherwise.
    target_compile_options(${target} PRIVATE "$<$<CXX_COMPILER_ID:GNU>:-Wno-array-bounds;-Wno-stringop-overflow>")
endfunction()
