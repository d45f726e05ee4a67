-- The demo's start script. Nothing of the engine is bound to Lua yet, so it can only say that it
-- runs; the frames tick on regardless.
release_print("kite demo running")
