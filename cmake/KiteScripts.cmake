# Build rules for game scripts. Each Lua core reads only chunks compiled by its own compiler; both
# compilers are found, so the tests can hand each core the other's chunks.
find_program(KITE_LUAC luac5.1 REQUIRED)
find_program(KITE_LUAJIT luajit REQUIRED)

# kite_compile_script_file_for(<core> <output> <input>): a compiled chunk for the Lua core <core>
# (puc or luajit), made from a source file, with its debug information kept so errors name their
# lines.
function(kite_compile_script_file_for core output input)
  if(core STREQUAL "luajit")
    set(compile ${KITE_LUAJIT} -b -g ${input} ${output})
  else()
    set(compile ${KITE_LUAC} -o ${output} ${input})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${compile}
    DEPENDS ${input}
    COMMENT "Compiling script ${input}"
    VERBATIM)
endfunction()

# kite_compile_script_file(<output> <input>): the same for the build's own Lua core.
function(kite_compile_script_file output input)
  kite_compile_script_file_for(${KITE_LUA} ${output} ${input})
endfunction()

# Where the sample games' folders are, as the player runs them. With the default core, a game's
# scripts compile into its own folder's out/, as a game's build does. A second core's chunks cannot
# share those files, so the LuaJIT build makes its own game folders in the build tree: every entry
# of the source folder but out/ linked in, and out/ its own.
if(KITE_LUA STREQUAL "luajit")
  set(KITE_GAMES_DIR ${CMAKE_BINARY_DIR}/samples)
else()
  set(KITE_GAMES_DIR ${PROJECT_SOURCE_DIR}/samples)
endif()

# kite_sample_game(<name> <variable>): the folder of the game in samples/<name> as the player runs
# it, in <variable>, with the game's src/main.lua compiled into its out/main.luac.
function(kite_sample_game name variable)
  set(game ${KITE_GAMES_DIR}/${name})
  set(source ${PROJECT_SOURCE_DIR}/samples/${name})
  if(NOT game STREQUAL source)
    file(GLOB entries RELATIVE ${source} ${source}/*)
    list(REMOVE_ITEM entries out)
    file(MAKE_DIRECTORY ${game})
    foreach(entry ${entries})
      file(CREATE_LINK ${source}/${entry} ${game}/${entry} SYMBOLIC)
    endforeach()
  endif()
  file(MAKE_DIRECTORY ${game}/out)
  kite_compile_script_file(${game}/out/main.luac ${source}/src/main.lua)
  set(${variable} ${game} PARENT_SCOPE)
endfunction()
