#!/usr/bin/env python3
"""The web edition end to end: built, served on a loopback port and played
in headless Chromium.

1. The worker cooks a product on the floor (an input script, a fixed seed):
   the page's last frame is compared with the native game's headless one.
2. A save made in the page (from the quest list) survives a reload: the
   reloaded page continues from it, with the money it saved.
3. The player's own keys, sent as the browser's own key presses: the
   first lets the sound play, F11 toggles full screen, F12 downloads the
   screenshot, and the title's quit ends the game with a word on the page.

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
import select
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


class Browser:
    """Headless Chromium, driven through its DevTools pipe (file descriptors
    3 and 4, messages ended by a NUL byte): key presses sent this way are
    the browser's own, as a player's are, so they may start sound and ask
    for full screen."""

    def __init__(self, profile, downloads):
        to_browser, self._out = os.pipe()
        self._in, from_browser = os.pipe()

        def descriptors():
            os.dup2(to_browser, 3)
            os.dup2(from_browser, 4)

        self.process = subprocess.Popen(
            ['chromium', '--headless=new', '--no-sandbox', '--no-first-run', '--disable-extensions',
             '--enable-unsafe-swiftshader', '--remote-debugging-pipe', '--user-data-dir=' + profile, 'about:blank'],
            pass_fds=(3, 4), preexec_fn=descriptors,
            stdout=open(os.path.join(SCRATCH, 'chromium.log'), 'w'), stderr=subprocess.STDOUT)
        os.close(to_browser)
        os.close(from_browser)
        self._pending, self._next_id, self.session = b'', 0, None
        target = self.send('Target.createTarget', {'url': 'about:blank'})['targetId']
        self.session = self.send('Target.attachToTarget', {'targetId': target, 'flatten': True})['sessionId']
        self.send('Browser.setDownloadBehavior', {'behavior': 'allow', 'downloadPath': downloads}, browser=True)

    def send(self, method, params=None, browser=False, timeout=60):
        self._next_id += 1
        message = {'id': self._next_id, 'method': method, 'params': params or {}}
        if self.session and not browser:
            message['sessionId'] = self.session
        os.write(self._out, json.dumps(message).encode() + b'\0')
        deadline = time.monotonic() + timeout
        while True:
            while b'\0' not in self._pending:
                ready, _, _ = select.select([self._in], [], [], max(0, deadline - time.monotonic()))
                chunk = os.read(self._in, 1 << 16) if ready else b''
                if not chunk:
                    raise RuntimeError('Chromium did not answer %s' % method)
                self._pending += chunk
            text, self._pending = self._pending.split(b'\0', 1)
            reply = json.loads(text)
            if reply.get('id') == self._next_id:
                if 'error' in reply:
                    raise RuntimeError('%s: %s' % (method, reply['error']))
                return reply['result']

    def open(self, url):
        self.send('Page.navigate', {'url': url})

    def value(self, expression):
        """What a JavaScript expression gives on the page (None if it throws)."""
        result = self.send('Runtime.evaluate', {'expression': expression, 'returnByValue': True})
        return result.get('result', {}).get('value')

    def wait_for(self, expression, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.value(expression):
                return True
            time.sleep(0.2)
        return False

    def press(self, key, code, keycode, hold=0.5):
        """A key pressed and held long enough for the game's frames to see it
        even on a loaded machine (the title acts on a key's second frame;
        held longer, the cursor only repeats into the end of its list)."""
        event = {'key': key, 'code': code, 'windowsVirtualKeyCode': keycode}
        self.send('Input.dispatchKeyEvent', dict(event, type='keyDown'))
        time.sleep(hold)
        self.send('Input.dispatchKeyEvent', dict(event, type='keyUp'))
        time.sleep(0.15)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


# What a page shows of itself when it is stuck: where it is, how far its
# game got, its status line and the last lines of its standard error.
PAGE_STATE = ('JSON.stringify({page: location.href, started: !!(window.Module && Module.startedAt), '
              'firstFrameAt: window.Module && Module.firstFrameAt, status: document.getElementById("status") '
              '&& document.getElementById("status").textContent, stderr: (typeof errors === "string" ? errors : "").slice(-600)})')


def play(session, gestures):
    """The session's pages one after another, then the player's own keys on
    a page of its own (gestures(browser, url) checks those)."""
    server = serve(session)
    port = server.server_address[1]
    profile, downloads = os.path.join(SCRATCH, 'profile'), os.path.join(SCRATCH, 'downloads')
    for folder in (profile, downloads):
        shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(downloads)
    started = time.monotonic()
    browser = Browser(profile, downloads)
    try:
        browser.open('http://127.0.0.1:%d%s' % (port, session.pages[0][1]))
        finished = session.done.wait(TIMEOUT)
        if not finished:
            stuck = browser.value(PAGE_STATE)
        wall, cpu = time.monotonic() - started, cpu_seconds(browser.process.pid)
        failures = gestures(browser, 'http://127.0.0.1:%d/index.html' % port, downloads) if finished else 0
    finally:
        browser.close()
        server.shutdown()
    if not finished:
        fail('the pages did not all report within %d s (reported: %s); the page stands at %s (see %s/chromium.log)'
             % (TIMEOUT, ', '.join(session.reports) or 'none', stuck, SCRATCH))
    return wall, cpu, failures


def check_gestures(browser, url, downloads):
    """What only a player's own key presses do: the first one lets sound
    play, F11 toggles full screen, F12 downloads the screenshot, and the
    title's quit ends the game with a word on the page. Then, on a page
    that finds no WebAssembly SIMD, the page says so instead of loading.
    Returns the number of failed checks."""
    failures = []
    browser.open(url + '?args=' + urllib.parse.quote('--seed 1 --lang en'))
    if not browser.wait_for('window.Module && Module.firstFrameAt', 60):
        fail('the page for the player\'s keys did not start: %s' % browser.value(PAGE_STATE))
    audio = 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state'
    before = browser.value(audio)
    browser.press('ArrowDown', 'ArrowDown', 40)
    if not browser.wait_for(audio + ' === "running"', 5) or before != 'suspended':
        failures.append('sound: %s before the first key, %s after it (expected suspended, then running)'
                        % (before, browser.value(audio)))
    browser.press('F11', 'F11', 122)
    whole = browser.wait_for('document.fullscreenElement === Module.canvas', 5)
    browser.press('F11', 'F11', 122)
    if not whole or not browser.wait_for('document.fullscreenElement === null', 5):
        failures.append('F11 did not put the game in full screen and back (full screen: %s)' % whole)
    browser.press('F12', 'F12', 123)
    deadline, shots = time.monotonic() + 10, []
    while time.monotonic() < deadline and not shots:
        shots = [f for f in os.listdir(downloads) if f.endswith('.png')]
        time.sleep(0.2)
    if len(shots) != 1:
        failures.append('F12 downloaded %s, not one screenshot' % (shots or 'nothing'))
    else:
        time.sleep(0.5)  # the file is whole once the browser has renamed it
        width, height, _ = decode_png(open(os.path.join(downloads, shots[0]), 'rb').read())
        if (width, height) != (800, 600):
            failures.append('the screenshot %s is %d x %d' % (shots[0], width, height))
        else:
            print('F12 downloaded %s, 800 x 600' % shots[0])
    # Down to the last entry (down again stays there), then decide.
    for _ in range(2):
        browser.press('ArrowDown', 'ArrowDown', 40)
    browser.press('z', 'KeyZ', 90)
    if not browser.wait_for('Module.endedAt', 10):
        failures.append('the title\'s quit did not end the game: %s' % browser.value(PAGE_STATE))
    else:
        said = browser.value('document.getElementById("status").textContent')
        if 'tab may be closed' not in said:
            failures.append('after the quit the page says: ' + said)
        else:
            print('quit from the title: the page says "%s"' % said)
    # A browser without WebAssembly's 128-bit instructions, as far as the
    # page can tell: it must say so and not load the program.
    browser.send('Page.enable')
    browser.send('Page.addScriptToEvaluateOnNewDocument', {'source': 'WebAssembly.validate = () => false;'})
    browser.open(url + '?args=' + urllib.parse.quote('--lang en'))
    if not browser.wait_for('document.getElementById("status").textContent.includes("cannot run the game")', 10):
        failures.append('without SIMD the page says: %s' % browser.value(PAGE_STATE))
    else:
        time.sleep(1)
        loaded = browser.value('[...document.scripts].some(s => s.src.endsWith("polmeria.js")) || !!(window.Module && Module.startedAt)')
        if loaded:
            failures.append('without SIMD the page loaded the program all the same')
        else:
            print('a browser without SIMD is told: "%s"' % browser.value('document.getElementById("status").textContent'))
    for failure in failures:
        print('FAIL: ' + failure)
    if not failures:
        print('the first key started the sound; F11 went to full screen and back')
    return len(failures)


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
    wall, cpu, failures = play(session, check_gestures)
    reports = session.reports
    for name in ('title', 'floor', 'save', 'continue'):
        check_report(name, reports[name])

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
    floor = reports['floor']
    print('the game\'s own work: %.2f ms a frame on the page\'s thread (%d frames of the title), '
          '%.2f ms on the floor (%d frames, most drawn whole as the worker walks)'
          % (title['busyMs'] / title['frames'], title['frames'], floor['busyMs'] / floor['frames'], floor['frames']))
    print('whole browser session: %.1f s, Chromium\'s processor time %.1f s' % (wall, cpu))
    print('%d passed, %d failed' % (8 - failures, failures))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
