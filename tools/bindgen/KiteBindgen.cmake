# The Lua bindings generated from the module descriptions (kite/scripting/lua-bindings/descriptions/
# <module>.py) are kept in the repository, in kite/scripting/lua-bindings/generated/
# lua_<module>_auto.cpp, where a reader can grep them; the engine library's glob compiles them.
# The `bindings` target (and `make bindings`) rewrites them after a description or the generator
# changed; the test lua_bindings_up_to_date fails while the kept files differ from what the
# generator makes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KITE_BINDGEN ${PROJECT_SOURCE_DIR}/tools/bindgen/bindgen.py)

function(kite_add_lua_bindings target descriptions_dir)
  get_filename_component(generated_dir ${descriptions_dir}/../generated ABSOLUTE)
  add_custom_target(bindings
    COMMAND Python3::Interpreter ${KITE_BINDGEN} --all ${descriptions_dir} ${generated_dir}
    COMMENT "Writing the generated Lua bindings to ${generated_dir}"
    VERBATIM)
  set(KITE_BINDINGS_CHECK_COMMAND ${Python3_EXECUTABLE} ${KITE_BINDGEN} --check ${descriptions_dir}
    ${generated_dir} CACHE INTERNAL "Checks that the generated Lua bindings are up to date")
endfunction()

# Writes the bad-call table of every module description (tools/bindgen/badcalls.py) into the build
# tree as lua-bindings/lua_bad_calls.inc, on the target's include path.
function(kite_add_lua_bad_calls target descriptions_dir)
  file(GLOB descriptions CONFIGURE_DEPENDS ${descriptions_dir}/*.py)
  file(GLOB generator_sources ${PROJECT_SOURCE_DIR}/tools/bindgen/*.py)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/lua-bindings/lua_bad_calls.inc)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/bindgen/badcalls.py ${output} ${descriptions}
    DEPENDS ${descriptions} ${generator_sources}
    COMMENT "Writing the bad-call table of the Lua bindings"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/lua-bindings)
endfunction()

# Writes the engine's own value of every number the Lua API reference's page of numbers gives
# (tools/bindgen/apidocs.py --values) into the build tree as lua-bindings/lua_api_values.inc, on
# the target's include path: a test compares the page with the engine. Rewritten whenever the
# page or what it is made from changes.
function(kite_add_lua_api_values target)
  set(descriptions)
  foreach(descriptions_dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${descriptions_dir}/*.py)
    list(APPEND descriptions ${found})
  endforeach()
  file(GLOB generator_sources ${PROJECT_SOURCE_DIR}/tools/bindgen/*.py)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/lua-bindings/lua_api_values.inc)
  add_custom_command(
    OUTPUT ${output}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/bindgen/apidocs.py --values ${output} ${ARGN}
    DEPENDS ${descriptions} ${generator_sources} ${PROJECT_SOURCE_DIR}/docs/api/values.md
    COMMENT "Writing the engine's values of the Lua API reference's numbers"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/lua-bindings)
endfunction()
