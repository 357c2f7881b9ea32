# How shared libraries link (included by KestrawnBuild.cmake after the sanitizer options; the build's own
# tests include it alone to show that it refuses what it should).
#
# A shared library links every library whose symbols it uses: a missing dependency, or a cycle between
# libraries, fails its link in every build type instead of a program's start.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,defs")
# So a shared library must find the sanitizer runtime it calls: GCC links the runtime's shared library
# into every module; Clang links a static runtime into programs only unless told otherwise.
if((KW_SANITIZE OR KW_TSAN) AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_link_options(-shared-libsan)
endif()
