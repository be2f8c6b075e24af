# Compiler flags shared by every target of the tree.
add_compile_options(
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers
  -Wimplicit-fallthrough -Wno-sign-compare)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>
                      $<$<COMPILE_LANGUAGE:CXX>:-Winconsistent-missing-override>)
endif()
if(ZURERER_WERROR)
  add_compile_options(-Werror)
endif()
if(ZURERER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(ZURERER_FUZZ)
  # Coverage for the libFuzzer targets; the fuzz executables add -fsanitize=fuzzer themselves.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
