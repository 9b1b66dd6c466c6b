#!/usr/bin/env python3
"""A local stand-in for the makers' servers, on this machine only: the campaign (text, icon atlas,
five pictures per image segment) from tools/campaign_server/site/, the remote configuration and
the three country services.

    python3 tools/campaign_server/serve.py --write-settings /tmp/harrow-local.json
    build/debug/app/harrow --network /tmp/harrow-local.json

--write-settings copies assets/network.json with every address pointed here. Each request is printed
as it is served. Stop the server (Ctrl+C) and start the game again to see it fall back to the
built-in campaign.

Options: --port N (default 8765), --priority N (the remote "Priority", default 1),
--country CC (what the country services answer, default GB)."""
import argparse
import json
import os
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))
SITE = os.path.join(HERE, 'site')
ROOT = os.path.abspath(os.path.join(HERE, '..', '..'))
SETTINGS = os.path.join(ROOT, 'assets', 'network.json')


def local_settings(base):
    with open(SETTINGS) as f:
        doc = json.load(f)
    doc['about'] = 'Points the game at tools/campaign_server/serve.py on this machine.'
    doc['network'] = True
    doc['remote_config'] = base + 'config.json'
    doc['country_services'] = [base + 'country/a', base + 'country/b', base + 'country/c']
    for account in doc['campaign_accounts']:
        account['base'] = base
    return doc


def handler(priority, country):
    class Handler(BaseHTTPRequestHandler):
        def send(self, status, body, kind):
            self.send_response(status)
            self.send_header('Content-Type', kind)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            path = self.path.split('?')[0]
            if path == '/config.json':
                return self.send(200, json.dumps({'Priority': priority}).encode(), 'application/json')
            if path in ('/country/a', '/country/c'):
                return self.send(200, (country + '\n').encode(), 'text/plain')
            if path == '/country/b':
                return self.send(200, json.dumps({'ip': '127.0.0.1', 'country': country}).encode(), 'application/json')
            # The campaign layout: pictures are kept as PNG and asked for as .jpg.
            rel = path.lstrip('/')
            if rel.endswith('.jpg'):
                rel = rel[:-4] + '.png'
            full = os.path.realpath(os.path.join(SITE, rel))
            if not full.startswith(os.path.realpath(SITE) + os.sep) or not os.path.isfile(full):
                return self.send(404, b'not here\n', 'text/plain')
            with open(full, 'rb') as f:
                data = f.read()
            kind = 'image/png' if full.endswith('.png') else 'text/plain'
            return self.send(200, data, kind)

        def log_message(self, fmt, *args):
            sys.stdout.write('served: ' + (fmt % args) + '\n')
            sys.stdout.flush()

    return Handler


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--port', type=int, default=8765)
    ap.add_argument('--priority', type=int, default=1)
    ap.add_argument('--country', default='GB')
    ap.add_argument('--write-settings', metavar='FILE')
    a = ap.parse_args()
    server = ThreadingHTTPServer(('127.0.0.1', a.port), handler(a.priority, a.country))
    base = 'http://127.0.0.1:%d/' % server.server_address[1]
    if a.write_settings:
        with open(a.write_settings, 'w') as f:
            json.dump(local_settings(base), f, indent=2)
        print('wrote %s: run harrow --network %s' % (a.write_settings, a.write_settings))
    print('campaign server on %s (Ctrl+C stops it)' % base)
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
