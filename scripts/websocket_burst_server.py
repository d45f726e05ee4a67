#!/usr/bin/python3
"""The python3-websockets package's server (Debian's, so run by /usr/bin/python3) on 127.0.0.1,
with its default settings: each client that connects hears COUNT text messages of SIZE bytes at
once ("m0", "m1", ... padded with x), and what it sends afterwards is echoed. Prints its port on
its first line and ends when its standard input closes.

usage: websocket_burst_server.py COUNT SIZE"""
import asyncio
import sys

import websockets


async def burst(socket, path=None):
    count, size = int(sys.argv[1]), int(sys.argv[2])
    for i in range(count):
        await socket.send(("m%d" % i).ljust(size, "x"))
    async for message in socket:
        await socket.send(message)


async def main():
    async with websockets.serve(burst, "127.0.0.1", 0,
                                subprotocols=["default-protocol"]) as server:
        print(server.sockets[0].getsockname()[1], flush=True)
        await asyncio.get_running_loop().run_in_executor(None, sys.stdin.read)


asyncio.run(main())
