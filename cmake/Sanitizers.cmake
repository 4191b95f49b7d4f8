# Checked builds, each configured in a build folder of its own:
#   -DTESSALY_SANITIZE=ON  every target with AddressSanitizer and UndefinedBehaviorSanitizer
#                          (scripts/sanitize.sh, build-asan/).
#   -DTESSALY_FUZZ=ON      with CMAKE_CXX_COMPILER=clang++: the libFuzzer targets of tests/fuzz/
#                          and coverage instrumentation of every target; implies TESSALY_SANITIZE
#                          (./fuzz, build-fuzz/). With another compiler it only warns.
# Included once from the top-level CMakeLists.txt, before the first add_subdirectory().
include_guard(GLOBAL)

option(TESSALY_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TESSALY_FUZZ "Build the libFuzzer targets of tests/fuzz/ (clang only)" OFF)

# True when the libFuzzer targets can be built; tests/fuzz/CMakeLists.txt reads it.
set(TESSALY_LIBFUZZER OFF)
if(TESSALY_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(TESSALY_LIBFUZZER ON)
  else()
    message(WARNING "TESSALY_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++); "
                    "only the corpus runs of tests/fuzz/ are built")
  endif()
endif()

if(TESSALY_SANITIZE OR TESSALY_LIBFUZZER)
  if(MSVC)
    message(WARNING "TESSALY_SANITIZE: only GCC and clang are supported; building unchecked")
  else()
    # Every undefined-behaviour report stops the program, so a test or fuzz run fails on it.
    # A floating-point value converted to an integer it does not fit is checked too (GCC
    # leaves that check out of "undefined"): pages carry numbers beyond every range.
    set(tessaly_sanitizers -fsanitize=address,undefined,float-cast-overflow
                           -fno-sanitize-recover=undefined,float-cast-overflow)
    add_compile_options(${tessaly_sanitizers} -fno-omit-frame-pointer)
    add_link_options(${tessaly_sanitizers})
  endif()
endif()

if(TESSALY_LIBFUZZER)
  # Coverage feedback from every library the fuzz targets reach; the fuzz targets themselves
  # add -fsanitize=fuzzer at link time (tests/fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
