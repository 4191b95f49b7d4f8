# Fuzz targets: each <name>.cpp beside this file defines LLVMFuzzerTestOneInput over code that
# reads what a listing page or a file holds, and is built twice:
#   fuzz_<name>_corpus  with any compiler; runs every file of <name>/ beside it once (ctest,
#                       label "fuzz");
#   fuzz_<name>         with clang and -DTESSALY_FUZZ=ON only (cmake/Sanitizers.cmake): the
#                       libFuzzer executable that ./fuzz runs.
# Both land in <build>/tests/fuzz/.
include_guard(GLOBAL)
set(tessaly_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})

function(tessaly_add_fuzz_target name)
  set(sources ${tessaly_fuzz_dir}/${name}.cpp ${tessaly_fuzz_dir}/FuzzSupport.h)
  add_executable(fuzz_${name}_corpus ${sources} ${tessaly_fuzz_dir}/CorpusMain.cpp)
  set(executables fuzz_${name}_corpus)
  add_test(NAME fuzz_${name}_corpus
           COMMAND fuzz_${name}_corpus ${tessaly_fuzz_dir}/${name})
  set_tests_properties(fuzz_${name}_corpus PROPERTIES LABELS fuzz)
  if(TESSALY_LIBFUZZER)
    add_executable(fuzz_${name} ${sources})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    list(APPEND executables fuzz_${name})
  endif()
  foreach(executable ${executables})
    target_link_libraries(${executable} PRIVATE ${ARGN})
    set_target_properties(${executable} PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                   ${CMAKE_BINARY_DIR}/tests/fuzz)
  endforeach()
endfunction()

tessaly_add_fuzz_target(readers tessaly_browser)
tessaly_add_fuzz_target(address tessaly_harvest)
tessaly_add_fuzz_target(scriptdata tessaly_harvest)
tessaly_add_fuzz_target(numbertext tessaly_lists)
tessaly_add_fuzz_target(csv tessaly_export)
tessaly_add_fuzz_target(settings tessaly_settings)
