# Warnings for our own targets only; third-party headers come in as system headers.
# Designated initialisers that leave members at their defaults are how option structs are filled,
# so the missing-initialiser warning is off. Only GCC knows the shadow warning for locals alone.
function(cubrix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                         -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(CUBRIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
