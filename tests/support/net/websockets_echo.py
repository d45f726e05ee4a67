#!/usr/bin/python3
"""A second, independent WebSocket server for the tests: the python3-websockets package (Debian's,
so run by /usr/bin/python3) echoing every message on 127.0.0.1. Its first output line names its
port as the local server does: "http=PORT https=0", and ends as it does when its standard input
closes. `--host ::1` serves on the IPv6 loopback instead. `--burst COUNT SIZE` has each client
that connects hear COUNT text messages of SIZE bytes at once ("m0", "m1", ... padded with x)
before its own are echoed, for scripts/websocket-side-by-side.sh."""
import argparse
import asyncio

import websockets

from local_server import wait_for_starter_to_go


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--burst", nargs=2, type=int, default=(0, 0), metavar=("COUNT", "SIZE"))
    arguments = parser.parse_args()
    count, size = arguments.burst

    async def echo(socket, path=None):
        for i in range(count):
            await socket.send(("m%d" % i).ljust(size, "x"))
        async for message in socket:
            await socket.send(message)

    async with websockets.serve(echo, arguments.host, 0,
                                subprotocols=["default-protocol"]) as server:
        print("http=%d https=0" % server.sockets[0].getsockname()[1], flush=True)
        await asyncio.get_running_loop().run_in_executor(None, wait_for_starter_to_go)


asyncio.run(main())
