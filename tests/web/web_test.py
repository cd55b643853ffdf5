#!/usr/bin/env python3
"""The web edition end to end: built, served on a loopback port and played
in headless Chromium.

1. The worker cooks a product on the floor (an input script, a fixed seed):
   the page's last frame is compared with the native game's headless one.
2. A save made in the page (from the quest list) survives a reload: the
   reloaded page continues from it, with the money it saved.

Also prints what the page costs: its download compressed as a server would
send it, the time to the title screen and the frames a second it runs at,
with Chromium's processor time a frame.

usage: web_test.py SOURCE_DIR NATIVE_BUILD_DIR SCRATCH_DIR
"""
import base64
import gzip
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
import zlib

SOURCE, NATIVE, SCRATCH = (os.path.abspath(a) for a in sys.argv[1:4])
WEB = os.path.join(SOURCE, 'build-web')
E2E = os.path.join(SOURCE, 'tests', 'e2e')
INSTALL = os.path.join(SOURCE, 'tests', 'install')
TIMEOUT = 600  # seconds for the whole browser session

# The floor run of the native tests: the worker fetches from both belts
# and cooks. In Japanese, as the native headless run plays: the page
# otherwise follows the browser's language (English in a bare Chromium).
FLOOR = ('--lang ja --seed 7 --new-game --set sceneState=1 --set controllerTimer=[-1,-1] '
         '--set controllerSettings=[[5,5,0,0],[0,0,10,0]] --input {input}/cook_a_product.input --frames 1050')
# Saving on the quest list, then continuing from the title.
SAVE = '--seed 1 --new-game --set sceneState=3 --set money=4321 --input /input/save_on_quest_list.input --frames 200'
CONTINUE = '--seed 1 --input /input/continue.input --frames 200 --dump /out/continued.json'
# The title alone, for the frame rate.
TITLE = '--seed 1 --frames 600'


def fail(message):
    print('FAIL: ' + message, flush=True)
    sys.exit(1)


def need_tools():
    missing = [t for t in ('emcc', 'chromium') if not shutil.which(t)]
    if missing:
        fail('%s not installed: the web edition cannot be built or played here. '
             'Install them with: tools/install-packages.sh tools/web/web-packages.txt (./test.sh does)'
             % ' and '.join(missing))


def build():
    started = time.monotonic()
    env = dict(os.environ, POLMERIA_WEB_DATA=os.path.join(NATIVE, 'data'))
    log = os.path.join(SCRATCH, 'build.log')
    with open(log, 'w') as out:
        r = subprocess.run([os.path.join(SOURCE, 'web.sh')], stdout=out, stderr=subprocess.STDOUT, env=env)
    if r.returncode != 0:
        sys.stdout.write(open(log).read()[-6000:])
        fail('./web.sh could not build the web edition (log: %s)' % log)
    print('built the web edition in %.0f s' % (time.monotonic() - started), flush=True)


def decode_png(data):
    """Width, height and rows of RGB(A) pixels of an 8-bit PNG."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        fail('not a PNG')
    pos, idat = 8, b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                fail('an unexpected PNG kind (depth %d, colour %d)' % (depth, colour))
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    channels = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


class Session:
    """The pages the browser goes through, one after another: each page
    reports to the server when its game ends, and the reply names the next."""

    def __init__(self):
        self.reports = {}
        self.done = threading.Event()
        self.pages = []

    def page(self, name, args, fetch=()):
        query = [('args', args), ('report', '/report/' + name)] + [('fetch', '/test/' + f) for f in fetch]
        self.pages.append((name, '/index.html?' + urllib.parse.urlencode(query)))


def serve(session):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def translate_path(self, path):
            path = urllib.parse.urlparse(path).path
            if path.startswith('/test/'):
                return os.path.join(SCRATCH, 'test', os.path.basename(path))
            return os.path.join(WEB, path.lstrip('/'))

        def do_POST(self):
            name = urllib.parse.urlparse(self.path).path.rsplit('/', 1)[-1]
            body = self.rfile.read(int(self.headers['Content-Length']))
            session.reports[name] = dict(json.loads(body), at=time.monotonic())
            names = [n for n, _ in session.pages]
            following = names.index(name) + 1 if name in names else len(names)
            reply = {'next': session.pages[following][1]} if following < len(names) else {}
            if not reply:
                session.done.set()
            data = json.dumps(reply).encode()
            self.send_response(200)
            self.send_header('Content-Type', 'application/json')
            self.send_header('Content-Length', str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def cpu_seconds(pid):
    """Processor time of a process and all its descendants, from /proc."""
    total, tick = 0.0, os.sysconf('SC_CLK_TCK')
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                fields = open('/proc/%s/stat' % entry).read().rsplit(')', 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append((int(entry), fields))
    stack = [pid]
    while stack:
        for child, fields in children.get(stack.pop(), []):
            total += (int(fields[11]) + int(fields[12])) / tick
            stack.append(child)
    return total


def play(session):
    server = serve(session)
    port = server.server_address[1]
    profile = os.path.join(SCRATCH, 'profile')
    shutil.rmtree(profile, ignore_errors=True)
    started = time.monotonic()
    browser = subprocess.Popen(
        ['chromium', '--headless=new', '--no-sandbox', '--no-first-run', '--disable-extensions',
         '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
         '--user-data-dir=' + profile, 'http://127.0.0.1:%d%s' % (port, session.pages[0][1])],
        stdout=open(os.path.join(SCRATCH, 'chromium.log'), 'w'), stderr=subprocess.STDOUT)
    try:
        finished = session.done.wait(TIMEOUT)
        cpu = cpu_seconds(browser.pid)
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
    if not finished:
        fail('the pages did not all report within %d s (reported: %s; see %s/chromium.log)'
             % (TIMEOUT, ', '.join(session.reports) or 'none', SCRATCH))
    return time.monotonic() - started, cpu


def check_report(name, report):
    if report['status'] != 0:
        fail('the %s page ended with status %d:\n%s' % (name, report['status'], report['stderr']))


def main():
    need_tools()
    os.makedirs(os.path.join(SCRATCH, 'test'), exist_ok=True)
    build()
    for source in (os.path.join(E2E, 'cook_a_product.input'), os.path.join(INSTALL, 'save_on_quest_list.input')):
        shutil.copy(source, os.path.join(SCRATCH, 'test'))
    with open(os.path.join(SCRATCH, 'test', 'continue.input'), 'w') as f:
        f.write('# On the title the cursor starts on the continue entry; Decide.\n110-111 z\n')

    session = Session()
    session.page('title', TITLE)
    session.page('floor', FLOOR.format(input='/input') + ' --screenshot /out/floor.png', ['cook_a_product.input'])
    session.page('save', SAVE, ['save_on_quest_list.input'])
    session.page('continue', CONTINUE, ['continue.input'])
    wall, cpu = play(session)
    reports = session.reports
    for name in ('title', 'floor', 'save', 'continue'):
        check_report(name, reports[name])
    failures = 0

    # 1. The floor, as the native game draws it headless.
    native_shot = os.path.join(SCRATCH, 'native-floor.png')
    r = subprocess.run([os.path.join(NATIVE, 'polmeria'), '--data', os.path.join(NATIVE, 'data'), '--headless']
                       + FLOOR.format(input=E2E).split() + ['--screenshot', native_shot],
                       capture_output=True, text=True)
    if r.returncode != 0:
        fail('the native game: ' + r.stderr)
    for name in reports:  # what the player saw last on each page, to look at
        open(os.path.join(SCRATCH, name + '-canvas.png'), 'wb').write(
            base64.b64decode(reports[name]['canvas'].split(',', 1)[1]))
    web_png = base64.b64decode(reports['floor']['files']['/out/floor.png'])
    open(os.path.join(SCRATCH, 'web-floor.png'), 'wb').write(web_png)
    w1, h1, web = decode_png(web_png)
    w2, h2, native = decode_png(open(native_shot, 'rb').read())
    if (w1, h1) != (w2, h2):
        fail('the page drew %d x %d, the native game %d x %d' % (w1, h1, w2, h2))
    differ = sum(a != b for ra, rb in zip(web, native) for a, b in zip(ra, rb))
    print('floor after 1050 frames: %d of %d pixels differ from the native headless frame' % (differ, w1 * h1))
    # Text is drawn by the same FreeType from the same font file, pictures
    # decoded to the same pixels: only a few edge pixels of glyphs may round
    # another way.
    if differ > w1 * h1 // 1000:
        print('FAIL: the page\'s frame is not the native one (see %s/web-floor.png and native-floor.png)' % SCRATCH)
        failures += 1

    # 2. The save survived the reload: the continue brought its money back.
    saves = [p for p in reports['save']['files'] if p.endswith('/savedata.dat')]
    if not saves:
        print('FAIL: the save page left no savedata.dat in the player\'s folder: %s' % list(reports['save']['files']))
        failures += 1
    continued = json.loads(base64.b64decode(reports['continue']['files'].get('/out/continued.json', '')) or '{}')
    if continued.get('sceneState') != 3 or continued.get('money') != 4321:
        print('FAIL: the reloaded page did not continue from the save (sceneState %s, money %s)'
              % (continued.get('sceneState'), continued.get('money')))
        failures += 1
    else:
        print('a save made in the page (%s) survived the reload and was continued' % saves[0])

    # What the page costs.
    sizes = []
    for name in ('index.html', 'polmeria.js', 'polmeria.wasm', 'polmeria.data'):
        data = open(os.path.join(WEB, name), 'rb').read()
        sizes.append('%s %.0f KiB (%.0f KiB gzip -9)' % (name, len(data) / 1024, len(gzip.compress(data, 9)) / 1024))
    print('download: ' + ', '.join(sizes))
    title = reports['title']
    print('title page: game started %.0f ms after the page opened; 600 frames in %.2f s: %.1f frames a second'
          % (title['startedAt'], (title['endedAt'] - title['firstFrameAt']) / 1000,
             599 * 1000 / (title['endedAt'] - title['firstFrameAt'])))
    print('the game\'s own work: %.2f ms a frame on the page\'s thread (%d frames of the title)'
          % (title['busyMs'] / title['frames'], title['frames']))
    print('whole browser session: %.1f s, Chromium\'s processor time %.1f s' % (wall, cpu))
    print('%d passed, %d failed' % (3 - failures, failures))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
