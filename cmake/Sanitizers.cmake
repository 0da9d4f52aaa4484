if(CUBRIX_SANITIZE STREQUAL "address")
  # -O1, as the sanitizers' own guide advises: the suite runs about twice as fast as unoptimised,
  # and every check still holds.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1)
  add_link_options(-fsanitize=address,undefined)
elseif(CUBRIX_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT CUBRIX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "CUBRIX_SANITIZE must be address, thread or empty")
endif()

# Fuzz builds instrument every library for coverage; only the fuzz targets link libFuzzer's main.
# Clang 14's function-type check cannot place its data beside a coroutine's split-off parts (the
# compiler stops with "Cannot represent a difference across sections"), so it is left out.
if(CUBRIX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
