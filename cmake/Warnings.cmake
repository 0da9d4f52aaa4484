# Warnings for our own targets only; third-party headers come in as system headers.
# Designated initialisers that leave members at their defaults are how option structs are filled,
# so the missing-initialiser warning is off.
function(cubrix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
                         -Wno-missing-field-initializers)
  if(CUBRIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
