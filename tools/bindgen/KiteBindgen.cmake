# Generates the Lua bindings of every module description at build time into the build tree and
# adds them to the target. A description is kite/scripting/lua-bindings/descriptions/<module>.py;
# its bindings are rebuilt whenever it or the generator changes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(kite_add_lua_bindings target descriptions_dir)
  file(GLOB descriptions CONFIGURE_DEPENDS ${descriptions_dir}/*.py)
  file(GLOB generator_sources ${PROJECT_SOURCE_DIR}/tools/bindgen/*.py)
  foreach(description ${descriptions})
    get_filename_component(module ${description} NAME_WE)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/lua-bindings/lua_${module}_auto.cpp)
    add_custom_command(
      OUTPUT ${output}
      COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/bindgen/bindgen.py ${description} ${output}
      DEPENDS ${description} ${generator_sources}
      COMMENT "Generating the Lua bindings of ${module}"
      VERBATIM)
    target_sources(${target} PRIVATE ${output})
  endforeach()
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
