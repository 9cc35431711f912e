# whisper.cpp and ggml, built as a project of their own so that our warnings and sanitizers stay out of
# them, once per source tree and mode, and shared by every build folder. The build runs at configure time
# and defines the target wordlark::whisper.
include(GNUInstallDirs)

set(_whisper_cache "$ENV{XDG_CACHE_HOME}")
if(NOT _whisper_cache)
    set(_whisper_cache "$ENV{HOME}/.cache")
endif()
set(WORDLARK_WHISPER_SOURCE_DIR "${_whisper_cache}/wordlark/whisper.cpp-1.9.1" CACHE PATH
    "The whisper.cpp source tree (./dev fetches the pinned one)")
set(WORDLARK_WHISPER_BUILD_ROOT "${_whisper_cache}/wordlark/whisper-builds" CACHE PATH
    "Where the whisper.cpp builds shared by the build folders go")
# The package must start on any x86-64 CPU and still use the vector units a CPU has: ggml's CPU variants,
# loaded at run time. Everything else runs where it is built and compiles for this CPU.
option(WORDLARK_WHISPER_CPU_VARIANTS "Build ggml's CPU backend variants as loadable modules" OFF)

if(NOT EXISTS "${WORDLARK_WHISPER_SOURCE_DIR}/include/whisper.h")
    message(FATAL_ERROR "No whisper.cpp source tree at ${WORDLARK_WHISPER_SOURCE_DIR}: ./dev fetches it, or "
                        "set WORDLARK_WHISPER_SOURCE_DIR to one")
endif()

if(WORDLARK_WHISPER_CPU_VARIANTS)
    set(_whisper_mode variants)
    set(_whisper_options -DBUILD_SHARED_LIBS=ON -DGGML_BACKEND_DL=ON -DGGML_CPU_ALL_VARIANTS=ON
                         -DGGML_NATIVE=OFF)
else()
    set(_whisper_mode native)
    set(_whisper_options -DBUILD_SHARED_LIBS=OFF -DGGML_NATIVE=ON)
endif()
string(MD5 _whisper_key "${WORDLARK_WHISPER_SOURCE_DIR};${_whisper_mode}")
string(SUBSTRING "${_whisper_key}" 0 12 _whisper_key)
set(_whisper_dir "${WORDLARK_WHISPER_BUILD_ROOT}/${_whisper_mode}-${_whisper_key}")
set(WORDLARK_WHISPER_PREFIX "${_whisper_dir}/install")

file(MAKE_DIRECTORY "${WORDLARK_WHISPER_BUILD_ROOT}")
# Two build folders configured at once wait for each other instead of building the same tree twice.
file(LOCK "${_whisper_dir}.lock" GUARD FILE TIMEOUT 3600)
if(NOT EXISTS "${_whisper_dir}/built")
    message(STATUS "Building whisper.cpp (${_whisper_mode}) in ${_whisper_dir}")
    file(REMOVE_RECURSE "${_whisper_dir}")
    # The system's compilers whatever this build uses: GCC's objects link into the clang builds as well.
    # OpenMP stays off: its thread pool outlives each call.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=CFLAGS --unset=CXXFLAGS
                ${CMAKE_COMMAND} -S "${WORDLARK_WHISPER_SOURCE_DIR}" -B "${_whisper_dir}/build" -G Ninja
                -DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=${WORDLARK_WHISPER_PREFIX}"
                -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DGGML_OPENMP=OFF
                -DGGML_CCACHE=OFF -DWHISPER_BUILD_TESTS=OFF -DWHISPER_BUILD_EXAMPLES=OFF
                -DWHISPER_BUILD_SERVER=OFF ${_whisper_options}
        OUTPUT_FILE "${_whisper_dir}.configure.log" ERROR_FILE "${_whisper_dir}.configure.log"
        RESULT_VARIABLE _whisper_result)
    if(_whisper_result EQUAL 0)
        execute_process(COMMAND ${CMAKE_COMMAND} --build "${_whisper_dir}/build" --target install
                        OUTPUT_FILE "${_whisper_dir}.build.log" ERROR_FILE "${_whisper_dir}.build.log"
                        RESULT_VARIABLE _whisper_result)
    endif()
    if(NOT _whisper_result EQUAL 0)
        message(FATAL_ERROR "whisper.cpp did not build; see ${_whisper_dir}.configure.log and .build.log")
    endif()
    file(TOUCH "${_whisper_dir}/built")
endif()
file(LOCK "${_whisper_dir}.lock" RELEASE)

find_package(Threads REQUIRED)
add_library(wordlark_whisper INTERFACE)
add_library(wordlark::whisper ALIAS wordlark_whisper)
target_include_directories(wordlark_whisper SYSTEM INTERFACE "${WORDLARK_WHISPER_PREFIX}/include")
set(_whisper_lib "${WORDLARK_WHISPER_PREFIX}/lib")
if(WORDLARK_WHISPER_CPU_VARIANTS)
    target_link_libraries(wordlark_whisper INTERFACE "${_whisper_lib}/libwhisper.so" "${_whisper_lib}/libggml.so"
                                                     "${_whisper_lib}/libggml-base.so" Threads::Threads)
    # The libraries and the CPU variants go into the program's own folder, "lib/wordlark", where the
    # program looks for the variants and its run path finds the libraries.
    set(WORDLARK_WHISPER_INSTALL_DIR lib/wordlark)
    file(GLOB _whisper_shared "${_whisper_lib}/libwhisper.so*" "${_whisper_lib}/libggml.so*"
                              "${_whisper_lib}/libggml-base.so*" "${WORDLARK_WHISPER_PREFIX}/bin/*ggml-cpu-*.so")
    install(FILES ${_whisper_shared} DESTINATION ${WORDLARK_WHISPER_INSTALL_DIR})
else()
    target_link_libraries(wordlark_whisper INTERFACE
        "${_whisper_lib}/libwhisper.a" "${_whisper_lib}/libggml.a" "${_whisper_lib}/libggml-cpu.a"
        "${_whisper_lib}/libggml-base.a" Threads::Threads ${CMAKE_DL_LIBS} m)
endif()
