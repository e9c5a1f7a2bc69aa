# vexonode_flags: what every target of ours compiles and links with (warnings,
# sanitizers, hardening), kept on a target so that nothing else gets it.
include(CheckCXXSourceCompiles)
include(CheckPIESupported)

add_library(vexonode_flags INTERFACE)
target_compile_options(vexonode_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                                                -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
if(VEXONODE_WERROR)
  target_compile_options(vexonode_flags INTERFACE -Werror)
endif()

if(VEXONODE_SANITIZE OR VEXONODE_FUZZ)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=address,undefined)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=address,undefined)
  check_cxx_source_compiles("int main() { return 0; }" VEXONODE_HAS_SANITIZERS)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT VEXONODE_HAS_SANITIZERS)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot link with the sanitizers: their runtime is missing "
                        "(Debian: libclang-rt-dev for clang, libasan8 and libubsan1 for g++).")
  endif()
endif()
if(VEXONODE_SANITIZE)
  target_compile_options(vexonode_flags INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
                                                  -fno-omit-frame-pointer)
  target_link_options(vexonode_flags INTERFACE -fsanitize=address,undefined)
endif()
if(VEXONODE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (Debian: clang), not ${CMAKE_CXX_COMPILER_ID}: CXX=clang++.")
  endif()
  # The fuzzers are guided by what the program's own code covers, not only by
  # their own few lines.
  target_compile_options(vexonode_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()

if(VEXONODE_HARDEN)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(vexonode_flags INTERFACE -fstack-protector-strong)
  # Fortified calls need the optimiser; a packager's own level wins.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(vexonode_flags INTERFACE
                               $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
  endif()
  target_link_options(vexonode_flags INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
