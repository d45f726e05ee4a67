#!/usr/bin/python3
"""A second, independent WebSocket server for the tests: the python3-websockets package (Debian's,
so run by /usr/bin/python3) echoing every message on 127.0.0.1. Its first output line names its
port as the local server does: "http=PORT https=0", and ends as it does when its standard input
closes. `--host ::1` serves on the IPv6 loopback instead."""
import argparse
import asyncio

import websockets

from local_server import wait_for_starter_to_go


async def echo(socket, path=None):
    async for message in socket:
        await socket.send(message)


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", default="127.0.0.1")
    async with websockets.serve(echo, parser.parse_args().host, 0,
                                subprotocols=["default-protocol"]) as server:
        print("http=%d https=0" % server.sockets[0].getsockname()[1], flush=True)
        await asyncio.get_running_loop().run_in_executor(None, wait_for_starter_to_go)


asyncio.run(main())
