# Build rules shared by every library, program, test and benchmark.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(BUILD_SHARED_LIBS ON)
set(CMAKE_AUTOMOC OFF)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH ${PROJECT_BINARY_DIR}/lib)

option(KW_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# A build of its own (build-tsan): only the framework libraries that threads use and their thread tests.
option(KW_TSAN "Build the thread tests and what they need under ThreadSanitizer" OFF)
option(KW_TESTS "Build the test suites" ON)
option(KW_BENCH "Build the benchmarks" ON)
option(BENCH_OPENMS "Build the OpenMS comparison benchmark (never in CI)" OFF)
# A file that cannot be compiled together with the others of its target says so by name
# (SKIP_UNITY_BUILD_INCLUSION) where the target is made.
option(KW_UNITY "Compile each target's sources in batches: a cold build parses each header a few times
                 per target instead of once per file" ON)

set(CMAKE_UNITY_BUILD ${KW_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE 12)

find_program(KW_CCACHE ccache)
if(KW_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${KW_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KW_CCACHE})
endif()

find_program(KW_MOLD mold)
find_program(KW_LLD ld.lld)
if(KW_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(KW_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter)
if(KW_SANITIZE AND KW_TSAN)
  message(FATAL_ERROR "KW_SANITIZE and KW_TSAN need separate build folders")
endif()
if(KW_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KW_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
  set(KW_BENCH OFF)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/KestrawnLink.cmake)

# Every header is included from the folder that owns its layer: <framework/core/CString.h>, <app/...>.
include_directories(${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}
                    ${PROJECT_BINARY_DIR}/generated)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Widgets)

# The sanitizer tree compiles the tests and benchmarks themselves without optimisation: the optimiser and
# the sanitizers' instrumentation together take most of a cold build, and the code under test (the
# libraries) is still optimised. Such targets need precompiled headers made with the same options
# (KW_PCH_SUFFIX, set by the folders that hold them).
set(KW_UNOPTIMISED_PCH_SUFFIX "")
if(KW_SANITIZE)
  set(KW_UNOPTIMISED_PCH_SUFFIX _o0)
endif()

# The targets that compile the shared precompiled headers once for all (see kw_use_pch).
foreach(suffix IN ITEMS "" ${KW_UNOPTIMISED_PCH_SUFFIX})
  foreach(pch core gui std)
    add_library(kw_pch_${pch}${suffix} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/provider.cpp)
    target_precompile_headers(kw_pch_${pch}${suffix} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${pch}.h)
    set_target_properties(kw_pch_${pch}${suffix} PROPERTIES UNITY_BUILD OFF)
    if(suffix)
      target_compile_options(kw_pch_${pch}${suffix} PRIVATE -O0)
    endif()
  endforeach()
  target_link_libraries(kw_pch_core${suffix} PRIVATE Qt6::Core)
  target_link_libraries(kw_pch_gui${suffix} PRIVATE Qt6::Widgets)
endforeach()

# Called first by a folder whose targets are tests or benchmarks (see KW_UNOPTIMISED_PCH_SUFFIX).
macro(kw_unoptimised_in_sanitizer_tree)
  if(KW_SANITIZE)
    add_compile_options(-O0)
    set(KW_PCH_SUFFIX ${KW_UNOPTIMISED_PCH_SUFFIX})
  endif()
endmacro()

# kw_add_library(<target> SOURCES ... [PUBLIC deps] [PRIVATE deps] [PCH header])
# One library per folder. PCH names a header of cmake/pch/ (core.h, gui.h) or a path.
function(kw_add_library target)
  cmake_parse_arguments(A "" "PCH" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  target_link_libraries(${target} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  kw_use_pch(${target} "${A_PCH}")
endfunction()

# kw_add_program(<target> SOURCES ... [LIBS deps] [PCH header])
function(kw_add_program target)
  cmake_parse_arguments(A "" "PCH" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  kw_use_pch(${target} "${A_PCH}")
endfunction()

# The shared precompiled headers of cmake/pch are each compiled once, by a target of their own, and reused
# by every target naming them: otherwise a cold build compiles the same Qt and library headers again for
# each of its hundred targets.
function(kw_use_pch target pch)
  if(pch STREQUAL "")
    set(pch core.h)
  endif()
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/cmake/pch/${pch})
    target_precompile_headers(${target} PRIVATE ${pch})
    return()
  endif()
  string(REGEX REPLACE "[.]h$" "" name ${pch})
  target_precompile_headers(${target} REUSE_FROM kw_pch_${name}${KW_PCH_SUFFIX})
endfunction()

# kw_add_test(<target> SOURCES ... [LIBS deps] [GUI] [RETRY_FAILED] [LABELS ...] [PCH header]
#             [TIMEOUT seconds] [SHARDS count])
# One GoogleTest executable per library, run by ctest. GUI tests get a QApplication (offscreen unless
# labelled "display", which runs on a desktop of its own: tests/support/desktop-session.sh); the others a
# QCoreApplication. Each run has a session bus of its own. A test may take 15 minutes unless it says
# otherwise. SHARDS splits a large suite into that many ctest tests (<target>/0 …), each running its share
# of the cases (gtest's sharding), so that ctest runs them side by side. RETRY_FAILED runs the failed
# tests once more, alone (tests/support/retry-failed-tests.sh): only for suites that drive the real
# programs.
function(kw_add_test target)
  if(NOT KW_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "GUI;RETRY_FAILED" "PCH;TIMEOUT;SHARDS" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 900)
  endif()
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  endif()
  add_executable(${target} ${A_SOURCES})
  if(A_GUI)
    target_link_libraries(${target} PRIVATE kw_testmain_gui ${A_LIBS})
  else()
    target_link_libraries(${target} PRIVATE kw_testmain ${A_LIBS})
  endif()
  kw_use_pch(${target} "${A_PCH}")
  set(command dbus-run-session --)
  if("display" IN_LIST A_LABELS)
    list(APPEND command ${PROJECT_SOURCE_DIR}/tests/support/desktop-session.sh)
  endif()
  if(A_RETRY_FAILED)
    list(APPEND command ${PROJECT_SOURCE_DIR}/tests/support/retry-failed-tests.sh)
  endif()
  list(APPEND command $<TARGET_FILE:${target}>)
  set(env "KW_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "KW_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(NOT "display" IN_LIST A_LABELS)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(A_SHARDS EQUAL 1)
    add_test(NAME ${target} COMMAND ${command})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "${env}" LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT})
    return()
  endif()
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${target}/${shard} COMMAND ${command})
    set_tests_properties(${target}/${shard} PROPERTIES
      ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${A_SHARDS};GTEST_SHARD_INDEX=${shard}"
      LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT})
  endforeach()
endfunction()
