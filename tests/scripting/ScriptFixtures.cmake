# Script fixtures made at build time from the sources in scripting/fixtures/.
set(KITE_SCRIPT_FIXTURES_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/scripting/fixtures)
set(KITE_SCRIPT_FIXTURES_BUILD ${CMAKE_CURRENT_BINARY_DIR}/script-fixtures)
set(KITE_SCRIPT_FIXTURE_SIGN "KITESIGN")
file(MAKE_DIRECTORY ${KITE_SCRIPT_FIXTURES_BUILD}/encrypted)

kite_encrypt_script_file(${KITE_SCRIPT_FIXTURES_BUILD}/encrypted/hello.luac
  ${KITE_SCRIPT_FIXTURES_SOURCE}/hello.lua ${KITE_SCRIPT_FIXTURES_SOURCE}/script.key ${KITE_SCRIPT_FIXTURE_SIGN})

add_custom_target(kite_script_fixtures DEPENDS ${KITE_SCRIPT_FIXTURES_BUILD}/encrypted/hello.luac)
add_dependencies(kite_tests kite_script_fixtures)
target_compile_definitions(kite_tests PRIVATE
  KITE_SCRIPT_FIXTURES_SOURCE="${KITE_SCRIPT_FIXTURES_SOURCE}"
  KITE_SCRIPT_FIXTURES_BUILD="${KITE_SCRIPT_FIXTURES_BUILD}"
  KITE_SCRIPT_FIXTURE_SIGN="${KITE_SCRIPT_FIXTURE_SIGN}")
