#!/usr/bin/python3
"""Serves the browser build's page: tools/web/serve_page.py PAGE_DIR [--port N] [--lan]

A plain static server with the types browsers want (application/wasm) and no caching, so a
rebuilt page is what the next reload gets. Listens on 127.0.0.1 unless --lan is given (then on
every interface, for a phone on the same network) and prints the address to open.
"""
import argparse
import functools
import http.server
import socket
import threading


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream"}
    quiet = False

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def start(directory, host="127.0.0.1", port=0, quiet=True):
    """A server of `directory` running in a thread; its port is server.server_address[1]."""
    handler = functools.partial(type("Handler", (PageHandler,), {"quiet": quiet}), directory=directory)
    server = http.server.ThreadingHTTPServer((host, port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def lan_address():
    """This machine's address on its network (no packet is sent), or None."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(("192.0.2.1", 9))
        return probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page_dir")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--lan", action="store_true", help="listen on every interface")
    args = parser.parse_args()
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    handler = functools.partial(PageHandler, directory=args.page_dir)
    server = http.server.ThreadingHTTPServer((host, args.port), handler)
    port = server.server_address[1]
    print("Quillfen Strike is served at http://127.0.0.1:%d/" % port, flush=True)
    if args.lan and lan_address():
        print("On a phone on the same network: http://%s:%d/" % (lan_address(), port), flush=True)
    print("Stop with Ctrl+C.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
