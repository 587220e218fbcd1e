#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 and prints its address.

serve.py ROOT [PORT] [--mount /PREFIX=DIR ...] [--slow /PREFIX=SECONDS ...]
PORT 0 picks a free port. A mount serves DIR under /PREFIX/; a slow prefix answers only after SECONDS
(for remote values that arrive too late). Nothing is cached by the browser.
"""
import argparse
import functools
import http.server
import os
import sys
import time


class Handler(http.server.SimpleHTTPRequestHandler):
    mounts = {}
    slow = {}
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def translate_path(self, path):
        clean = path.split('?', 1)[0].split('#', 1)[0]
        for prefix, folder in self.mounts.items():
            if clean.startswith(prefix + '/'):
                rest = clean[len(prefix) + 1:]
                full = os.path.realpath(os.path.join(folder, rest))
                if full.startswith(os.path.realpath(folder) + os.sep):
                    return full
                return os.path.join(folder, '.missing')
        return super().translate_path(path)

    def do_GET(self):
        for prefix, seconds in self.slow.items():
            if self.path.startswith(prefix + '/'):
                time.sleep(seconds)
        super().do_GET()

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store')
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A page closed while its answer was on the way (a slow answer cut off): nothing to report.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('root')
    parser.add_argument('port', nargs='?', type=int, default=8080)
    parser.add_argument('--mount', action='append', default=[])
    parser.add_argument('--slow', action='append', default=[])
    a = parser.parse_args()
    for m in a.mount:
        prefix, folder = m.split('=', 1)
        Handler.mounts[prefix.rstrip('/')] = folder
    for s in a.slow:
        prefix, seconds = s.split('=', 1)
        Handler.slow[prefix.rstrip('/')] = float(seconds)
    handler = functools.partial(Handler, directory=a.root)
    server = Server(('127.0.0.1', a.port), handler)
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == '__main__':
    sys.exit(main())
