# Warnings are errors on our own code; third-party headers come in as system includes.
function(harrow_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Links every object of the engine and game libraries (they are object libraries), so that
# every component class registers itself even when no code refers to it by type.
function(harrow_link_game target)
  target_link_libraries(${target} PRIVATE game engine)
endfunction()
