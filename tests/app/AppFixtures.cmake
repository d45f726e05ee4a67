# Game folders the player tests run, made at build time from the sources in app/fixtures/:
#   encrypted/     the marker script compiled and encrypted with the build's script key and sign
#   own-key/       the same encrypted with the fixture key, which its portrait config.json names
#   other-key/     encrypted with the fixture key under the build's sign: it cannot be deciphered
#   missing/       a config.json and no start script
#   failing/, broken/, returns-true/   plain start scripts that raise, do not parse, return true
#   extra-modules/  prints what the extra script modules registered
#   callback-action/  moves a node with an action sequence that ends in a script callback
#   cameras-lights/  a second camera drawing a red sprite, and one light of each kind
#   flip-grid/  turns a two-coloured picture over through a NodeGrid, then prints a line
#   background/  prints when it hears the application go to the background and come back
#   tilted-square/  a white square turned over black, whose edges show antialiasing
#   ends-itself/  a red view that turns green at its third frame and ends itself in that frame
#   console-drive/  a sprite whose touch listener logs "touched X Y", with the console listening
#     and a "frames" command of its own
#   stats/  a still scene, with the statistics display when KITE_TEST_SHOW_STATS is set
#   frames/  a sprite from a generated two-frame sheet, flipping between its frames
#   layers-menus/  a gradient layer, a draw-node dot and a menu, printing the scene's children
#   ui-panel/  a vertical UI layout on blue holding a red layout and a button
#   filters/  the red half of that sheet through a gray filter, and a blue vector dot
#   particles/  an effect from a generated plist with its picture embedded, and the ready-made sun
#   transition/  a blue scene handing over to a red one through a fade, printing their node events
#   tile-map/  the orthogonal map saved by Tiled (tests/fixtures/tmx/tiled/), scaled up, one tile
#     replaced
#   script-surface/  files, the native modules and an unregistered push, printed
#   gl-node/  a full-view GL node drawing red with its own program, and a few older script names
#   window-input/  prints every key and mouse event the window sends, and a layer's keypad names
#   value-widgets/  a check box printing the events it sends, and a slider, with the console
#     listening
#   list-view/  a list view of 20 buttons printing its inner container's y before and after
#     scrolls, with the console listening
#   controls/  a control button and a control slider printing what their Lua handlers receive, with
#     the console listening
#   table-view/  a table view of 1,000 rows from Lua handlers printing the lowest row index in use
#     whenever it changes, with the console listening
#   audio-engine/  plays a generated tone by audio id and ends when it has finished
#   physics/  a box dropped onto a floor with the world's debug draw on, printing where it rests
#   http/  a GET and a POST through kt.XMLHttpRequest to the server the test names in
#     server-url.txt, printing each answer
#   video/  a movie from its folder over the whole window, printing the events it sends
#   websocket/  opens a kt.WebSocket to the URL the test names in server-url.txt, sends "hello",
#     prints the echo and closes
#   websocket-flood/  opens a kt.WebSocket to each URL the test names in server-urls.txt and, once
#     all are open, prints the time and ends
#   armature/  an armature from a generated armature file and its sheet at the window's centre,
#     playing a movement, printing its class and bone count
#   download/  downloads a file with kt.HTTPRequest from the server the test names in
#     server-url.txt, saves it and prints its MD5 digest
#   spine/  an animated skeleton from generated files at the window's centre, playing its "walk" in
#     a loop and printing the loop count of its first complete event
#   package-update/  updates itself with kt.AssetsManager from a package on the server named in
#     server-url.txt, printing its notices and a text file only the package holds
#   hot-update/  updates itself with kt.AssetsManagerEx from the built-in manifest the test writes
#     beside it, printing its events, and ends once the update has finished
#   particles-3d/  a 3D effect from a particle script, material and texture written at build time,
#     at the window's centre, printing its class and alive count
set(app_src ${CMAKE_CURRENT_SOURCE_DIR}/app/fixtures)
set(games ${CMAKE_CURRENT_BINARY_DIR}/app-games)
foreach(game encrypted own-key other-key missing failing broken returns-true extra-modules
    callback-action cameras-lights flip-grid background tilted-square ends-itself stats
    console-drive frames
    layers-menus ui-panel filters particles transition tile-map script-surface gl-node
    window-input value-widgets list-view controls table-view audio-engine physics http video
    websocket websocket-flood download
    package-update
    hot-update
    armature
    spine
    particles-3d)
  file(MAKE_DIRECTORY ${games}/${game}/out)
endforeach()

# The build's key, in a file so that it stays off command lines.
file(CONFIGURE OUTPUT ${games}/build-script.key CONTENT "${KITE_SCRIPT_KEY}")

kite_compile_script_file(${games}/marker.luac ${app_src}/marker.lua)
kite_encrypt_script_file(${games}/encrypted/out/main.luac ${games}/marker.luac ${games}/build-script.key
  ${KITE_SCRIPT_SIGN})
kite_encrypt_script_file(${games}/own-key/out/main.luac ${games}/marker.luac ${KITE_SCRIPT_FIXTURE_KEY}
  ${KITE_SCRIPT_FIXTURE_SIGN})
kite_encrypt_script_file(${games}/other-key/out/main.luac ${games}/marker.luac ${KITE_SCRIPT_FIXTURE_KEY}
  ${KITE_SCRIPT_SIGN})
kite_copy_script_file(${games}/encrypted/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/own-key/config.json ${app_src}/portrait-own-key.json)
kite_copy_script_file(${games}/missing/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/failing/out/main.lua ${app_src}/failing.lua)
kite_copy_script_file(${games}/broken/out/main.lua ${app_src}/broken.lua)
kite_copy_script_file(${games}/returns-true/out/main.lua ${app_src}/returns-true.lua)
kite_copy_script_file(${games}/extra-modules/out/main.lua ${app_src}/extra-modules.lua)
kite_copy_script_file(${games}/callback-action/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/callback-action/out/main.lua ${app_src}/callback-action.lua)
kite_copy_script_file(${games}/cameras-lights/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/cameras-lights/out/main.lua ${app_src}/cameras-lights.lua)
kite_copy_script_file(${games}/flip-grid/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/flip-grid/out/main.lua ${app_src}/flip-grid.lua)
kite_copy_script_file(${games}/background/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/background/out/main.lua ${app_src}/background.lua)
kite_copy_script_file(${games}/tilted-square/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/tilted-square/out/main.lua ${app_src}/tilted-square.lua)
kite_copy_script_file(${games}/ends-itself/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/ends-itself/out/main.lua ${app_src}/ends-itself.lua)
kite_copy_script_file(${games}/stats/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/stats/out/main.lua ${app_src}/stats.lua)
kite_copy_script_file(${games}/console-drive/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/console-drive/out/main.lua ${app_src}/console-drive.lua)
kite_copy_script_file(${games}/frames/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/frames/out/main.lua ${app_src}/frames.lua)
kite_copy_script_file(${games}/script-surface/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/script-surface/out/main.lua ${app_src}/script-surface.lua)
kite_copy_script_file(${games}/gl-node/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/gl-node/out/main.lua ${app_src}/gl-node.lua)
kite_copy_script_file(${games}/window-input/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/window-input/out/main.lua ${app_src}/window-input.lua)
kite_copy_script_file(${games}/physics/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/physics/out/main.lua ${app_src}/physics.lua)
kite_copy_script_file(${games}/http/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/http/out/main.lua ${app_src}/http.lua)
kite_copy_script_file(${games}/websocket/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/websocket/out/main.lua ${app_src}/websocket.lua)
kite_copy_script_file(${games}/websocket-flood/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/websocket-flood/out/main.lua ${app_src}/websocket-flood.lua)
kite_copy_script_file(${games}/download/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/download/out/main.lua ${app_src}/download.lua)
kite_copy_script_file(${games}/package-update/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/package-update/out/main.lua ${app_src}/package-update.lua)
kite_copy_script_file(${games}/hot-update/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/hot-update/out/main.lua ${app_src}/hot-update.lua)
file(MAKE_DIRECTORY ${games}/script-surface/data)
kite_copy_script_file(${games}/script-surface/data/hello.txt ${app_src}/hello.txt)
kite_copy_script_file(${games}/transition/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/transition/out/main.lua ${app_src}/transition.lua)
kite_copy_script_file(${games}/layers-menus/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/layers-menus/out/main.lua ${app_src}/layers-menus.lua)
kite_copy_script_file(${games}/ui-panel/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/ui-panel/out/main.lua ${app_src}/ui-panel.lua)
kite_copy_script_file(${games}/value-widgets/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/value-widgets/out/main.lua ${app_src}/value-widgets.lua)
kite_copy_script_file(${games}/list-view/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/list-view/out/main.lua ${app_src}/list-view.lua)
kite_copy_script_file(${games}/controls/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/controls/out/main.lua ${app_src}/controls.lua)
kite_copy_script_file(${games}/table-view/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/table-view/out/main.lua ${app_src}/table-view.lua)
kite_copy_script_file(${games}/filters/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/filters/out/main.lua ${app_src}/filters.lua)
foreach(game frames filters)
  add_custom_command(OUTPUT ${games}/${game}/sheet.png ${games}/${game}/sheet.plist
    COMMAND ${Python3_EXECUTABLE} ${app_src}/frame-sheet.py ${games}/${game}
    DEPENDS ${app_src}/frame-sheet.py
    VERBATIM)
endforeach()
kite_copy_script_file(${games}/armature/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/armature/out/main.lua ${app_src}/armature.lua)
add_custom_command(OUTPUT ${games}/armature/hero.ExportJson ${games}/armature/sheet.png
    ${games}/armature/sheet.plist
  COMMAND ${Python3_EXECUTABLE} ${app_src}/armature-file.py ${games}/armature
  COMMAND ${Python3_EXECUTABLE} ${app_src}/frame-sheet.py ${games}/armature
  DEPENDS ${app_src}/armature-file.py ${app_src}/frame-sheet.py
  VERBATIM)
kite_copy_script_file(${games}/spine/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/spine/out/main.lua ${app_src}/spine.lua)
add_custom_command(OUTPUT ${games}/spine/hero.json ${games}/spine/hero.atlas ${games}/spine/hero.png
  COMMAND kite_spine_game_files ${games}/spine
  DEPENDS kite_spine_game_files
  VERBATIM)
kite_copy_script_file(${games}/particles/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/particles/out/main.lua ${app_src}/particles.lua)
add_custom_command(OUTPUT ${games}/particles/fx.plist
  COMMAND ${Python3_EXECUTABLE} ${app_src}/particle-plist.py ${games}/particles
  DEPENDS ${app_src}/particle-plist.py ${PROJECT_SOURCE_DIR}/tools/demo-assets/make_demo_assets.py
  VERBATIM)

kite_copy_script_file(${games}/audio-engine/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/audio-engine/out/main.lua ${app_src}/audio-engine.lua)
add_custom_command(OUTPUT ${games}/audio-engine/tone.wav
  COMMAND ${Python3_EXECUTABLE} ${app_src}/tone-wav.py ${games}/audio-engine
  DEPENDS ${app_src}/tone-wav.py
  VERBATIM)

kite_copy_script_file(${games}/video/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/video/out/main.lua ${app_src}/video.lua)
kite_video_fixture_file(${games}/video/a.webm)

set(tiled_maps ${PROJECT_SOURCE_DIR}/tests/fixtures/tmx/tiled)
kite_copy_script_file(${games}/tile-map/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/tile-map/out/main.lua ${app_src}/tile-map.lua)
foreach(file maps/orthogonal-zlib.tmx tilesets/tiles.tsx tilesets/tiles.png)
  kite_copy_script_file(${games}/tile-map/${file} ${tiled_maps}/${file})
endforeach()

add_custom_target(kite_app_fixtures DEPENDS
  ${games}/encrypted/out/main.luac ${games}/own-key/out/main.luac ${games}/other-key/out/main.luac
  ${games}/encrypted/config.json ${games}/own-key/config.json ${games}/missing/config.json
  ${games}/failing/out/main.lua ${games}/broken/out/main.lua ${games}/returns-true/out/main.lua
  ${games}/extra-modules/out/main.lua ${games}/callback-action/config.json
  ${games}/callback-action/out/main.lua ${games}/cameras-lights/config.json
  ${games}/cameras-lights/out/main.lua ${games}/gl-node/config.json ${games}/gl-node/out/main.lua
  ${games}/flip-grid/config.json ${games}/flip-grid/out/main.lua
  ${games}/background/config.json ${games}/background/out/main.lua
  ${games}/tilted-square/config.json ${games}/tilted-square/out/main.lua
  ${games}/ends-itself/config.json ${games}/ends-itself/out/main.lua
  ${games}/stats/config.json ${games}/stats/out/main.lua
  ${games}/console-drive/config.json ${games}/console-drive/out/main.lua
  ${games}/frames/config.json ${games}/frames/out/main.lua ${games}/frames/sheet.png
  ${games}/frames/sheet.plist ${games}/layers-menus/config.json ${games}/layers-menus/out/main.lua
  ${games}/ui-panel/config.json ${games}/ui-panel/out/main.lua
  ${games}/value-widgets/config.json ${games}/value-widgets/out/main.lua
  ${games}/list-view/config.json ${games}/list-view/out/main.lua
  ${games}/controls/config.json ${games}/controls/out/main.lua
  ${games}/table-view/config.json ${games}/table-view/out/main.lua
  ${games}/filters/config.json ${games}/filters/out/main.lua ${games}/filters/sheet.png
  ${games}/particles/config.json ${games}/particles/out/main.lua ${games}/particles/fx.plist
  ${games}/transition/config.json ${games}/transition/out/main.lua
  ${games}/tile-map/config.json ${games}/tile-map/out/main.lua ${games}/tile-map/maps/orthogonal-zlib.tmx
  ${games}/tile-map/tilesets/tiles.tsx ${games}/tile-map/tilesets/tiles.png
  ${games}/script-surface/config.json ${games}/script-surface/out/main.lua
  ${games}/script-surface/data/hello.txt
  ${games}/window-input/config.json ${games}/window-input/out/main.lua
  ${games}/audio-engine/config.json ${games}/audio-engine/out/main.lua ${games}/audio-engine/tone.wav
  ${games}/physics/config.json ${games}/physics/out/main.lua
  ${games}/http/config.json ${games}/http/out/main.lua
  ${games}/video/config.json ${games}/video/out/main.lua ${games}/video/a.webm
  ${games}/websocket/config.json ${games}/websocket/out/main.lua
  ${games}/websocket-flood/config.json ${games}/websocket-flood/out/main.lua
  ${games}/armature/config.json ${games}/armature/out/main.lua ${games}/armature/sheet.png
  ${games}/armature/sheet.plist ${games}/armature/hero.ExportJson
  ${games}/download/config.json ${games}/download/out/main.lua
  ${games}/package-update/config.json ${games}/package-update/out/main.lua
  ${games}/hot-update/config.json ${games}/hot-update/out/main.lua
  ${games}/spine/config.json ${games}/spine/out/main.lua ${games}/spine/hero.json
  ${games}/spine/hero.atlas ${games}/spine/hero.png)
# A skinned model and its texture, written by the model files' tool.
kite_copy_script_file(${games}/model/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/model/out/main.lua ${app_src}/model.lua)
add_custom_command(OUTPUT ${games}/model/fixtures.stamp
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/model-writer/make_model_fixtures.py ${games}/model
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/model-writer/make_model_fixtures.py
    ${PROJECT_SOURCE_DIR}/tools/model-writer/model_writer.py
  VERBATIM)
add_custom_target(kite_model_game_files DEPENDS ${games}/model/config.json ${games}/model/out/main.lua
  ${games}/model/fixtures.stamp)
add_dependencies(kite_app_fixtures kite_model_game_files)
kite_copy_script_file(${games}/particles-3d/config.json ${app_src}/landscape.json)
kite_copy_script_file(${games}/particles-3d/out/main.lua ${app_src}/particles-3d.lua)
add_custom_command(OUTPUT ${games}/particles-3d/fx/scripts/glow.pu ${games}/particles-3d/fx/materials/glow.material
    ${games}/particles-3d/fx/textures/glow.png
  COMMAND ${Python3_EXECUTABLE} ${app_src}/particle-script.py ${games}/particles-3d
  DEPENDS ${app_src}/particle-script.py ${PROJECT_SOURCE_DIR}/tools/demo-assets/make_demo_assets.py
  VERBATIM)
add_custom_target(kite_particles_3d_game_files DEPENDS ${games}/particles-3d/config.json
  ${games}/particles-3d/out/main.lua ${games}/particles-3d/fx/scripts/glow.pu)
add_dependencies(kite_app_fixtures kite_particles_3d_game_files)
add_dependencies(kite_tests_app kite_app_fixtures kite-player)
target_compile_definitions(kite_tests_app PRIVATE
  KITE_APP_GAMES="${games}"
  KITE_PLAYER="$<TARGET_FILE:kite-player>")
