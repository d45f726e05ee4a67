# Source files compiled in batches (CMake's unity build): a batch includes its files one after the
# other into one translation unit, so the headers they share are parsed once for all of them. A
# change to one file recompiles its batch. Two files of one batch must not keep the same name to
# themselves: CTest batch_clashes (tools/batch-clashes) lists any such pair.
set(KITE_BATCH_SIZE 8 CACHE STRING
  "Source files of the engine and the app shell compiled in one batch (0: each alone)")

# kite_compile_in_batches(<target>): the target's sources in batches of KITE_BATCH_SIZE.
function(kite_compile_in_batches target)
  if(KITE_BATCH_SIZE GREATER 0)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${KITE_BATCH_SIZE})
    # A batch includes its files as if they were headers, so GCC would warn about every class whose
    # member has a type from a file's unnamed namespace; compiled one file each, they are fine.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
