#!/bin/sh
# Runs a program built for the web under node, as CTest's emulator. Node 20's
# built-in fetch would make emscripten's loader fetch the .wasm file as if from
# a server; without it, the loader reads the file from disk.
exec node --no-experimental-fetch "$@"
