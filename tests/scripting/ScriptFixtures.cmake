# Script fixtures made at build time from the sources in scripting/fixtures/.
set(KITE_SCRIPT_FIXTURES_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/scripting/fixtures)
set(KITE_SCRIPT_FIXTURES_BUILD ${CMAKE_CURRENT_BINARY_DIR}/script-fixtures)
set(KITE_SCRIPT_FIXTURE_SIGN "KITESIGN")
set(KITE_SCRIPT_FIXTURE_KEY ${KITE_SCRIPT_FIXTURES_SOURCE}/script.key)
file(MAKE_DIRECTORY ${KITE_SCRIPT_FIXTURES_BUILD}/encrypted ${KITE_SCRIPT_FIXTURES_BUILD}/scripts/app
  ${KITE_SCRIPT_FIXTURES_BUILD}/zip-staging/zipped)

function(kite_copy_script_file output input)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${input} ${output}
    DEPENDS ${input}
    VERBATIM)
endfunction()

set(src ${KITE_SCRIPT_FIXTURES_SOURCE})
set(out ${KITE_SCRIPT_FIXTURES_BUILD})

# Encrypted source.
kite_encrypt_script_file(${out}/encrypted/hello.luac ${src}/hello.lua ${KITE_SCRIPT_FIXTURE_KEY}
  ${KITE_SCRIPT_FIXTURE_SIGN})

# A search-path tree: app/main as source and as compiled chunk side by side, a compiled chunk
# without source, and a compiled chunk that is then encrypted.
kite_copy_script_file(${out}/scripts/app/main.lua ${src}/scripts/app/main.lua)
kite_compile_script_file(${out}/scripts/app/main.luac ${src}/compiled/app_main.lua)
kite_compile_script_file(${out}/scripts/chunkonly.luac ${src}/compiled/chunkonly.lua)
kite_compile_script_file(${out}/compiled-sealed.luac ${src}/compiled/sealed.lua)
kite_encrypt_script_file(${out}/scripts/sealed.luac ${out}/compiled-sealed.luac ${KITE_SCRIPT_FIXTURE_KEY}
  ${KITE_SCRIPT_FIXTURE_SIGN})

# One source compiled by each core's compiler: a build reads its own core's chunk and refuses the
# other.
file(MAKE_DIRECTORY ${out}/scripts/cores)
kite_compile_script_file_for(puc ${out}/scripts/cores/reference.luac ${src}/compiled/chunkonly.lua)
kite_compile_script_file_for(luajit ${out}/scripts/cores/luajit.luac ${src}/compiled/chunkonly.lua)

# A zip of chunks in this entry order: a compiled chunk, a source with a syntax error, a source.
# The same archive encrypted as a whole.
set(staging ${out}/zip-staging)
kite_compile_script_file(${staging}/zipped/first.luac ${src}/zipped/first.lua)
kite_copy_script_file(${staging}/zipped/second.lua ${src}/zipped/second.lua)
kite_copy_script_file(${staging}/zipped/third.lua ${src}/zipped/third.lua)
add_custom_command(OUTPUT ${out}/chunks.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${out}/chunks.zip --format=zip
    zipped/first.luac zipped/second.lua zipped/third.lua
  WORKING_DIRECTORY ${staging}
  DEPENDS ${staging}/zipped/first.luac ${staging}/zipped/second.lua ${staging}/zipped/third.lua
  COMMENT "Zipping script chunks"
  VERBATIM)
kite_encrypt_script_file(${out}/chunks-encrypted.zip ${out}/chunks.zip ${KITE_SCRIPT_FIXTURE_KEY}
  ${KITE_SCRIPT_FIXTURE_SIGN})

add_custom_target(kite_script_fixtures DEPENDS
  ${out}/encrypted/hello.luac
  ${out}/scripts/app/main.lua ${out}/scripts/app/main.luac ${out}/scripts/chunkonly.luac
  ${out}/scripts/sealed.luac ${out}/scripts/cores/reference.luac ${out}/scripts/cores/luajit.luac
  ${out}/chunks.zip ${out}/chunks-encrypted.zip)
# The script tests and the script encryption tool's test (in the app's program) read them.
foreach(program kite_tests_scripting kite_tests_app)
  add_dependencies(${program} kite_script_fixtures)
  target_compile_definitions(${program} PRIVATE
    KITE_SCRIPT_FIXTURES_SOURCE="${KITE_SCRIPT_FIXTURES_SOURCE}"
    KITE_SCRIPT_FIXTURES_BUILD="${KITE_SCRIPT_FIXTURES_BUILD}"
    KITE_SCRIPT_FIXTURE_SIGN="${KITE_SCRIPT_FIXTURE_SIGN}")
endforeach()
