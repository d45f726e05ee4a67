# Build rules for game scripts.
find_program(KITE_LUAC luac5.1 REQUIRED)

# kite_compile_script_file(<output> <input>): a compiled Lua 5.1 chunk made from a source file.
function(kite_compile_script_file output input)
  add_custom_command(OUTPUT ${output}
    COMMAND ${KITE_LUAC} -o ${output} ${input}
    DEPENDS ${input}
    COMMENT "Compiling script ${input}"
    VERBATIM)
endfunction()
