# Warnings are errors on our own code; third-party headers come in as system includes.
function(harrow_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports false overlaps inside std::string at -O3 (its -Wrestrict bug with inlined
  # char_traits copies); keep the warning visible but not fatal.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
endfunction()

# Links every object of the engine and game libraries (they are object libraries), so that
# every component class registers itself even when no code refers to it by type.
function(harrow_link_game target)
  target_link_libraries(${target} PRIVATE game engine)
endfunction()
