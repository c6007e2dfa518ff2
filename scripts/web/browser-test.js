// The web build in a real browser: headless Chromium as a phone plays the page as a player would,
// with touches only.
//   node scripts/web/browser-test.js FOLDER NATIVE_PNG OUT_DIR [--only STEPS]
// FOLDER is build/web, served here by scripts/web/serve.py; NATIVE_PNG is the desktop build's
// --screenshot of the home at level 1 at the canvas's pixel size (see browser-test.sh). Writes its
// pictures to OUT_DIR and exits non-zero on the first failure, naming it. The steps:
//   1. a phone on localhost: the manifest and its icons, the service worker installed, the game's
//      files sent compressed; then the server is stopped and the network cut: the page loads again
//      from the worker, plays level 0 to its win by touch and goes on into level 1; the sound (the
//      browser's own audio context), hiding and showing the page, a second tab, progress across a
//      reload, the picture against the desktop's.
//   2. the notch and the gesture bar (59 and 34 points): the game gets them at start and on a change,
//      and no button lies under them; a phone held sideways; a letterboxed desktop window.
//   3. two tabs on a plain-http network address (no Web Locks, no service worker there): the second
//      waits with "open in another tab", the first keeps playing and saving, and once it closes the
//      second starts with its progress. (3b, only with --only frozen: a frozen tab's lease runs out,
//      and thawed it writes nothing.)
//   4. a new build on the server: a half-uploaded one (a file that does not match its worker's list) is
//      never taken, the old build plays on; a whole one replaces the old build at the next start, its
//      cache alone is kept, and the save is untouched.
//   5. slow phones: the game's frame work under 6x CPU throttling in survival and on a busy move level.
// --only phone,screens,lan,frozen,upgrade,frames runs the steps named (all but "frozen" by default).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');

const args = process.argv.slice(2);
const onlyAt = args.indexOf('--only');
const STEPS = ['phone', 'screens', 'lan', 'frozen', 'upgrade', 'frames'];
// "frozen" is left out of the default run: a tab frozen through the DevTools protocol often keeps an
// IndexedDB transaction open, which blocks every other tab's reads of the lease (see README).
const steps = onlyAt >= 0 ? String(args[onlyAt + 1] || '').split(',') : STEPS.filter((s) => s !== 'frozen');
for (const step of steps)
  if (!STEPS.includes(step)) throw new Error(`--only: no step "${step}" (${STEPS.join(', ')})`);
const [folder, nativePng, outDir] = args.filter((a, i) => !a.startsWith('--') && (onlyAt < 0 || i !== onlyAt + 1));
// A phone held upright: 360x740 points at 2 pixels a point, touch only.
const PHONE = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36';
// A notched phone: 390x844 points at 3 pixels a point, 59 points of notch, 34 of gesture bar.
const NOTCHED = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const NOTCH = { top: 59, bottom: 34, left: 0, right: 0 };
// A name that resolves to this machine but is not localhost: a phone opening a computer's address.
const LAN_HOST = 'reefbite.test';
const STEP_MS = 100;
// The frame goals on a slow phone (6x CPU throttling).
const THROTTLE = 6, FRAME_WORK_P99_MS = 12, DROPPED_SHARE = 0.005;

function fail(message) {
  throw new Error(message);
}
function log(message) {
  console.log('web test: ' + message);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's own server (scripts/web/serve.py) on a free port of 127.0.0.1; stop() ends it.
async function startServer(dir = folder, port = 0) {
  const child = spawn('python3', [path.join(__dirname, 'serve.py'), '--verbose', '--port', String(port), dir],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  let err = '';
  const sent = [];  // what the server sent: { path, status, encoding, bytes }
  child.stderr.on('data', (d) => {
    err += d;
    for (const m of String(d).matchAll(/^sent (\S+) (\d+) (\S+) (\d+)$/gm))
      sent.push({ path: m[1], status: Number(m[2]), encoding: m[3], bytes: Number(m[4]) });
  });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error('the server did not start: ' + err)), 10000);
    child.stdout.on('data', (d) => {
      out += d;
      const m = /^(http:\/\/127\.0\.0\.1:\d+\/)/m.exec(out);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`the server stopped (${code}): ${err}`)); });
  });
  return {
    url,
    sent,
    port: Number(new URL(url).port),
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null || child.signalCode !== null) return resolve();
      child.once('exit', () => resolve());
      child.kill();
    }),
  };
}

// The game's own account of itself (app/PageQuery), with the page's canvas rectangle.
async function state(page, buttons = []) {
  // null while the page is between documents (a reload)
  return page.evaluate((q) => {
    if (!window.Module || !Module.calledRun || !Module.reefbiteQuery) return null;
    const s = Module.reefbiteQuery(q);
    if (!s) return null;
    const r = Module.canvas.getBoundingClientRect();
    s.canvas = { left: r.left, top: r.top, width: r.width, height: r.height,
                 pixels: [Module.canvas.width, Module.canvas.height] };
    // the picture's backing and the render scale's step (the game lays out on s.page.screen)
    s.render = Module.reefbiteRenderState ? Module.reefbiteRenderState() : null;
    return s;
  }, ['state'].concat(buttons).join(' ')).catch((e) => {
    if (/context was destroyed|Cannot find context|detached/i.test(e.message)) return null;
    throw e;
  });
}

async function waitFor(page, what, test, seconds, buttons = []) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page, buttons);
    if (last && test(last)) return last;
    await sleep(STEP_MS);
  }
  fail(`timed out after ${seconds} s waiting for ${what}; last state: ` +
       JSON.stringify(last && { scene: last.scene, level: last.level, screens: last.screens, store: last.store }));
}

async function waitForPage(page, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await page.evaluate(test).catch((e) => 'page error: ' + e.message);
    if (last === true) return;
    await sleep(STEP_MS);
  }
  fail(`timed out after ${seconds} s waiting for ${what} (${JSON.stringify(last)})`);
}

// A viewport point of the game (0..1, y up) in page points.
function pagePoint(s, v) {
  return { x: s.canvas.left + v[0] * s.canvas.width, y: s.canvas.top + (1 - v[1]) * s.canvas.height };
}

async function tap(page, s, v, what) {
  const p = pagePoint(s, v);
  log(`tap ${what} at (${p.x.toFixed(0)}, ${p.y.toFixed(0)})`);
  await page.touchscreen.tap(p.x, p.y);
}

async function tapButton(page, name, what, seconds = 30) {
  const s = await waitFor(page, `the ${what} button (${name})`, (t) => t.page.buttons[name], seconds, [name]);
  const b = s.page.buttons[name];
  await tap(page, s, [b[0], b[1]], what);
  return s;
}

async function waitForHome(page, seconds) {
  return waitFor(page, 'the main home with its PLAY button',
                 (s) => s.scene === 'Game' && s.screens.mainHome && s.page.buttons.btnPlay, seconds, ['btnPlay']);
}

// A full-screen ad closed as a player does, with its close button.
async function closeAd(page) {
  await tapButton(page, 'HouseAd.Close', 'the ad\'s close');
  await waitFor(page, 'the ad to close', (t) => !t.screens.fullScreenAd, 10);
}

// A stay level played as a player would: tap the smallest fish left while the player fish is at
// rest, until the level is won.
async function playStayLevel(page, level, checkProblems) {
  // an interstitial between levels holds the game until it is closed
  for (;;) {
    const s = await waitFor(page, `level ${level} to be played`, (t) => t.screens.fullScreenAd ||
                            (t.level && t.level.levelNum === level && t.level.isPlay && !t.screens.mainHome), 30);
    if (!s.screens.fullScreenAd) break;
    await closeAd(page);
  }
  // the level's opening camera move: a tap aimed at a fish's place on screen lands once it is over
  await new Promise((resolve) => setTimeout(resolve, 3000));
  for (let taps = 0; taps < 20; ++taps) {
    const s = await waitFor(page, `the player fish at rest on level ${level}`,
                            (t) => t.level.isWin || t.screens.fullScreenAd ||
                                   // no player while the level is being built
                                   (t.player && !t.player.isMove && t.enemies.some((e) => e.active)), 30);
    if (s.level.isWin) break;
    if (s.screens.fullScreenAd) {  // an interstitial between levels
      await closeAd(page);
      --taps;
      continue;
    }
    let best = -1;
    s.enemies.forEach((e, i) => { if (e.active && (best < 0 || e.point < s.enemies[best].point)) best = i; });
    const id = s.enemies[best].id;
    await tap(page, s, s.page.enemies[best], `fish ${id} (${s.enemies[best].point} points, the player ${s.player.point})`);
    await waitFor(page, `fish ${id} to be eaten`, (t) => {
      const e = t.enemies.find((x) => x.id === id);
      return !e || !e.active || t.level.isWin;
    }, 20);
    checkProblems();
  }
  return waitFor(page, `the win panel of level ${level} with its Next button`,
                 (t) => t.level.isWin && t.screens.dialogWin && t.page.buttons.btnNext, 30, ['btnNext']);
}

// The browser's own audio context (the one SDL made): its state and whether its clock runs.
async function sound(page) {
  return page.evaluate(async () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (!ctx) return { state: 'none' };
    const t0 = ctx.currentTime;
    await new Promise((r) => setTimeout(r, 300));
    return { state: ctx.state, real: ctx instanceof (window.AudioContext || window.webkitAudioContext),
             advanced: ctx.currentTime - t0 };
  });
}

// Hides or shows the page as a phone does (another tab, the screen locked).
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Compares two pictures as a player would see them: both drawn down to 36x74 cells (each cell the
// average of its pixels); a cell matches when no colour channel differs by more than 48 of 255.
// Moving fish, bubbles and the clock make small differences; another screen, a blank or shifted
// canvas, or a picture scaled wrong fails.
async function compare(browser, aPng, bPng) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (a, b) => {
      const load = (data) => new Promise((resolve, reject) => {
        const img = new Image();
        img.onload = () => resolve(img);
        img.onerror = () => reject(new Error('cannot decode a picture'));
        img.src = 'data:image/png;base64,' + data;
      });
      const [ia, ib] = [await load(a), await load(b)];
      const W = 36, H = 74;
      const cells = (img) => {
        // Halving steps keep every pixel in the average (one big smoothing step would skip some).
        let c = document.createElement('canvas'); c.width = img.width; c.height = img.height;
        c.getContext('2d').drawImage(img, 0, 0);
        while (c.width / 2 >= W * 2) {
          const d = document.createElement('canvas'); d.width = Math.round(c.width / 2); d.height = Math.round(c.height / 2);
          const g = d.getContext('2d'); g.imageSmoothingQuality = 'high'; g.drawImage(c, 0, 0, d.width, d.height); c = d;
        }
        const d = document.createElement('canvas'); d.width = W; d.height = H;
        const g = d.getContext('2d'); g.imageSmoothingQuality = 'high'; g.drawImage(c, 0, 0, W, H);
        return g.getImageData(0, 0, W, H).data;
      };
      const [ca, cb] = [cells(ia), cells(ib)];
      let matching = 0, sum = 0;
      for (let i = 0; i < W * H; ++i) {
        let worst = 0;
        for (let k = 0; k < 3; ++k) {
          const d = Math.abs(ca[4 * i + k] - cb[4 * i + k]);
          worst = Math.max(worst, d);
          sum += d;
        }
        if (worst <= 48) ++matching;
      }
      return { sizes: [ia.width, ia.height, ib.width, ib.height], matching: matching / (W * H),
               meanDifference: sum / (W * H * 3) };
    }, fs.readFileSync(aPng).toString('base64'), fs.readFileSync(bPng).toString('base64'));
  } finally {
    await page.close();
  }
}

async function screenshotCanvas(page, file) {
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  await page.screenshot({ path: file, clip: rect });
}

// A page that reports its errors; `check()` fails with them.
async function phonePage(context, device, problems, consoleLines, setup) {
  const page = await context.newPage();
  await page.emulate({ viewport: device, userAgent: PHONE_AGENT });
  if (setup) await page.evaluateOnNewDocument(setup);
  page.on('pageerror', (e) => problems.push('page error: ' + e.message));
  page.on('console', (m) => {
    consoleLines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error' || /reefbite:/.test(m.text())) problems.push('console: ' + m.text());
  });
  return page;
}

// Every response the page gets: its encoding, the bytes that crossed the network, and whether the
// service worker answered.
function recordResponses(page, client) {
  const seen = new Map();
  client.on('Network.responseReceived', (e) => {
    seen.set(e.requestId, { url: e.response.url, encoding: (e.response.headers['content-encoding'] || e.response.headers['Content-Encoding'] || ''),
                            fromWorker: !!e.response.fromServiceWorker, status: e.response.status });
  });
  client.on('Network.loadingFinished', (e) => {
    const r = seen.get(e.requestId);
    if (r) r.bytes = e.encodedDataLength;
  });
  return () => Array.from(seen.values());
}

// Cuts the page's network, and tells it so (navigator.onLine and its events follow
// Network.overrideNetworkState in this Chromium, not the network conditions alone).
async function goOffline(page) {
  await page.setOfflineMode(true);
  const client = await page.createCDPSession();
  await client.send('Network.overrideNetworkState', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 })
    .catch((e) => log(`(this Chromium has no Network.overrideNetworkState: ${e.message})`));
}

// ---- 1. A phone on localhost: installable, offline, played -------------------------------------
async function phoneOffline(browser, server, problems, consoleLines) {
  const checkProblems = () => { if (problems.length) fail(problems.join('\n')); };
  const page = await phonePage(browser.defaultBrowserContext(), PHONE, problems, consoleLines);
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  const responses = recordResponses(page, client);

  const started = Date.now();
  await page.goto(server.url, { waitUntil: 'load' });
  let s = await waitForHome(page, 90);
  log(`the home is up ${((Date.now() - started) / 1000).toFixed(1)} s after loading began; ` +
      `canvas ${s.canvas.width}x${s.canvas.height} points, game screen ${s.page.screen.join('x')} pixels, drawn with ` +
      `${s.canvas.pixels.join('x')} (render scale step ${s.render.step})`);
  if (s.store.LEVEL !== undefined && s.store.LEVEL !== 0) fail(`a fresh browser starts at level ${s.store.LEVEL}, not 0`);
  // The page fills the phone's screen, at the screen's own resolution.
  if (Math.abs(s.canvas.width - PHONE.width) > 1 || Math.abs(s.canvas.height - PHONE.height) > 1)
    fail(`the canvas is ${s.canvas.width}x${s.canvas.height} points on a ${PHONE.width}x${PHONE.height} screen`);
  const wantPixels = [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor];
  if (s.page.screen[0] !== wantPixels[0] || s.page.screen[1] !== wantPixels[1])
    fail(`the game draws ${s.page.screen.join('x')} pixels, not the screen's ${wantPixels.join('x')}`);

  // What a phone downloads: each of the game's files compressed, as the network carried it.
  const sizes = {};
  for (const r of responses()) {
    const name = new URL(r.url).pathname.replace(/^\//, '') || 'index.html';
    if (!/^(index\.html|reefbite\.(js|wasm|data))$/.test(name)) continue;
    sizes[name] = r;
    if (!r.encoding) fail(`${name} arrived uncompressed (${r.bytes} bytes, no Content-Encoding)`);
  }
  for (const name of ['index.html', 'reefbite.js', 'reefbite.wasm', 'reefbite.data'])
    if (!sizes[name]) fail(`the page never fetched ${name}`);
  const total = Object.values(sizes).reduce((n, r) => n + r.bytes, 0);
  log(`downloaded on the first visit: ${(total / 1048576).toFixed(2)} MB (` +
      Object.entries(sizes).map(([n, r]) => `${n} ${(r.bytes / 1024).toFixed(0)} KB ${r.encoding}`).join(', ') + ')');

  // Installable: the manifest parses, its icons load at their sizes, Chromium finds nothing missing.
  const manifest = await client.send('Page.getAppManifest');
  if (!manifest.url || (manifest.errors || []).length)
    fail(`the manifest ${manifest.url || '(none)'} has errors: ${JSON.stringify(manifest.errors)}`);
  const m = JSON.parse(manifest.data);
  if (m.display !== 'standalone' || m.orientation !== 'portrait' || !m.short_name || !m.theme_color || !m.background_color)
    fail(`the manifest lacks what a phone's home screen needs: ${manifest.data}`);
  const icons = await page.evaluate(async (list) => Promise.all(list.map((icon) => new Promise((resolve) => {
    const img = new Image();
    img.onload = () => resolve({ src: icon.src, sizes: icon.sizes, got: `${img.naturalWidth}x${img.naturalHeight}` });
    img.onerror = () => resolve({ src: icon.src, sizes: icon.sizes, got: 'not loaded' });
    img.src = icon.src;
  }))), m.icons);
  for (const icon of icons) if (icon.sizes !== icon.got) fail(`the icon ${icon.src} is ${icon.got}, not ${icon.sizes}`);
  if (!icons.some((i) => i.sizes === '192x192') || !icons.some((i) => i.sizes === '512x512'))
    fail('the manifest needs icons of 192 and 512 pixels');
  const installable = await client.send('Page.getInstallabilityErrors').catch(() => null);
  if (installable && installable.installabilityErrors.length)
    fail(`Chromium would not install the page: ${JSON.stringify(installable.installabilityErrors)}`);
  log(`installable: manifest "${m.name}" (${m.display}, ${m.orientation}), icons ${icons.map((i) => i.got).join(', ')}` +
      (installable ? ', no installability errors' : ''));

  // The service worker has every file of this build; the page is under its control.
  await waitForPage(page, 'the service worker to control the page',
                    () => !!navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated', 60);
  const cached = await page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('reefbite-'));
    const cache = names.length === 1 ? await caches.open(names[0]) : null;
    return { names, files: cache ? (await cache.keys()).map((r) => new URL(r.url).pathname) : [],
             persisted: Module.reefbitePersisted };
  });
  if (cached.names.length !== 1) fail(`expected one cache of the game, found ${JSON.stringify(cached.names)}`);
  for (const f of ['/index.html', '/reefbite.js', '/reefbite.wasm', '/reefbite.data', '/manifest.webmanifest'])
    if (!cached.files.includes(f)) fail(`the service worker's cache lacks ${f}: ${cached.files.join(', ')}`);
  // What crossed the network on the first visit, the page's loads and the worker's together: each of
  // the game's files once (the worker's copy is a 304 of what the page just loaded). The page itself
  // comes twice, 3 KB: the browser asked for the address "/", the worker for "index.html".
  const byFile = {};
  for (const r of server.sent) {
    const name = r.path.replace(/^\//, '') || 'index.html';
    byFile[name] = byFile[name] || { bytes: 0, times: 0, encoding: r.encoding };
    byFile[name].bytes += r.bytes;
    if (r.status === 200) byFile[name].times++;
  }
  const twice = Object.entries(byFile).filter(([n, f]) => f.times > 1 && n.startsWith('reefbite.')).map(([n]) => n);
  if (twice.length) fail(`the first visit downloaded these files more than once: ${twice.join(', ')}`);
  const sum = Object.values(byFile).reduce((n, f) => n + f.bytes, 0);
  log(`the first visit, page and service worker, downloaded ${(sum / 1048576).toFixed(2)} MB in all (` +
      Object.entries(byFile).filter(([, f]) => f.bytes > 20000).map(([n, f]) => `${n} ${(f.bytes / 1024).toFixed(0)} KB ${f.encoding}`).join(', ') + ')');
  log(`the service worker keeps ${cached.files.length} files in ${cached.names[0]}; persistent storage ${cached.persisted ? 'granted' : 'asked (not granted: Chromium grants it to installed or much-used sites)'}`);

  // Offline: the server stops and the network goes; the page must come back from the worker.
  await server.stop();
  await goOffline(page);
  await page.reload({ waitUntil: 'load' });
  s = await waitForHome(page, 90);
  const fromWorker = responses().filter((r) => /reefbite\.(js|wasm|data)$/.test(r.url) && r.fromWorker).length;
  if (fromWorker < 3) fail(`after going offline only ${fromWorker} of the game's files came from the service worker`);
  if (await page.evaluate(() => navigator.onLine)) fail('the browser still says it is online');
  log('offline (server stopped, network cut, navigator.onLine false): the page loaded from the service worker');

  const soundBefore = await sound(page);
  await tapButton(page, 'btnPlay', 'PLAY');
  s = await waitFor(page, 'level 0 to be played', (t) => t.level && t.level.levelNum === 0 && t.level.isPlay && !t.screens.mainHome, 30);
  const soundAfter = await sound(page);
  log(`sound (the browser's AudioContext): ${soundBefore.state} before the first touch, ${soundAfter.state} after it, ` +
      `its clock ran ${(soundAfter.advanced * 1000).toFixed(0)} ms in 300 ms`);
  if (!soundAfter.real) fail('the audio context is not the browser\'s own');
  if (soundAfter.state !== 'running' || !(soundAfter.advanced > 0.1)) fail(`sound does not run after the first touch (${JSON.stringify(soundAfter)})`);

  // Level 0 to its win, by touch; then on into level 1, played to its win too.
  s = await playStayLevel(page, 0, checkProblems);
  log('level 0 won');
  await tapButton(page, 'btnNext', 'Next');
  s = await waitFor(page, 'level 1 saved as the level reached', (t) => t.store.LEVEL === 1, 30);
  log(`the store holds LEVEL ${s.store.LEVEL}`);
  s = await playStayLevel(page, 1, checkProblems);
  log(`level 1 won (the player fish at ${s.player.point} points)`);
  await tapButton(page, 'btnNext', 'Next');
  // an interstitial between the levels holds the game until it is closed
  s = await waitFor(page, 'level 2 saved, or an ad', (t) => t.screens.fullScreenAd || (t.store.LEVEL === 2 && t.level.levelNum === 2 && t.level.isPlay), 30);
  if (s.screens.fullScreenAd) await closeAd(page);
  s = await waitFor(page, 'level 2 saved as the level reached', (t) => t.store.LEVEL === 2 && t.level.levelNum === 2 && t.level.isPlay, 30);
  await sleep(1500);
  if ((await state(page)).screens.fullScreenAd) await closeAd(page);  // the interstitial after a win
  log('level 2 is being played');

  // A hidden page pauses the game in front (no ad) and its sound stops; shown again the game runs
  // and the pause dialog waits for Resume.
  await setHidden(page, true);
  await sleep(300);
  s = await state(page);
  const hiddenSound = await sound(page);
  if (!s.page.paused || s.page.background) fail(`a hidden page left the game paused=${s.page.paused} background=${s.page.background}`);
  if (hiddenSound.state === 'running') fail('the audio context kept running in a hidden page');
  await setHidden(page, false);
  await sleep(500);
  s = await state(page, ['btnReturn']);
  const shownSound = await sound(page);
  if (s.page.paused) fail('the game stayed paused after the page was shown again');
  if (s.screens.loadingAds || s.screens.fullScreenAd) fail('an ad came up after the page was shown again');
  if (shownSound.state !== 'running') fail(`the sound did not come back after the page was shown again (${shownSound.state})`);
  log(`hidden: the game paused in front, sound ${hiddenSound.state}; shown again: the game runs, sound ${shownSound.state}, ` +
      `the pause dialog ${s.screens.dialogSetting ? 'waits for Resume' : 'is not shown'}`);
  if (s.screens.dialogSetting) {
    await tapButton(page, 'btnReturn', 'Resume');
    await waitFor(page, 'play to resume', (t) => !t.screens.dialogSetting, 10);
  }

  // A second tab would keep its own copy of the saves and write it over this one's: it waits.
  const second = await phonePage(browser.defaultBrowserContext(), PHONE, problems, consoleLines);
  try {
    await goOffline(second);
    await second.goto(server.url, { waitUntil: 'load' });
    await sleep(2000);
    const o = await second.evaluate(() => ({ otherTab: !!Module.reefbiteOtherTab, running: !!Module.calledRun, guard: Module.reefbiteTabGuard,
                                              shown: getComputedStyle(document.getElementById('other-tab')).display !== 'none',
                                              text: document.querySelector('#other-tab h1').textContent }));
    if (!o.otherTab || o.running || !o.shown) fail(`a second tab of the game started (${JSON.stringify(o)})`);
    await second.screenshot({ path: path.join(outDir, 'other-tab.png') });
    log(`a second tab does not start (${o.guard}): "${o.text}" (other-tab.png)`);
  } finally {
    await second.close();
  }
  await page.bringToFront();

  // Every save so far is in IndexedDB before the page goes; offline, the reload keeps the progress.
  const saves = await page.evaluate(() => Module.reefbiteStored());
  if (!(saves > 0)) fail('no save reached browser storage');
  log(`${saves} copies of the saves reached browser storage`);
  checkProblems();
  await page.reload({ waitUntil: 'load' });
  s = await waitForHome(page, 90);
  if (s.store.LEVEL !== 2) fail(`after a reload the store holds LEVEL ${s.store.LEVEL}, not 2: progress was lost`);
  if (s.texts.textMainHomeLevel !== '2') fail(`after a reload the home shows level "${s.texts.textMainHomeLevel}", not 2`);
  log('after an offline reload the home opens on level 2: progress kept');
  await sleep(1500);  // the home's entrance animations settle
  checkProblems();

  const shot = path.join(outDir, 'page.png');
  await screenshotCanvas(page, shot);
  const c = await compare(browser, shot, nativePng);
  log(`screenshot ${shot} (${c.sizes[0]}x${c.sizes[1]}) against the desktop's ${path.basename(nativePng)} ` +
      `(${c.sizes[2]}x${c.sizes[3]}): ${(100 * c.matching).toFixed(1)}% of cells match, mean difference ` +
      `${c.meanDifference.toFixed(1)} of 255`);
  if (c.matching < 0.9 || c.meanDifference > 16) fail('the page does not show what the desktop build draws');
  checkProblems();
  await page.close();
}

// ---- 2. The notch, the gesture bar, sideways, letterboxed ---------------------------------------
async function screens(browser, server, problems, consoleLines) {
  const checkProblems = () => { if (problems.length) fail(problems.join('\n')); };
  const context = await browser.createBrowserContext();
  const page = await phonePage(context, NOTCHED, problems, consoleLines);
  const client = await page.createCDPSession();
  const setInsets = (i) => client.send('Emulation.setSafeAreaInsetsOverride', { insets: i });
  await setInsets(NOTCH);
  await page.goto(server.url, { waitUntil: 'load' });
  let s = await waitForHome(page, 90);
  const k = NOTCHED.deviceScaleFactor;
  const want = [NOTCH.top * k, NOTCH.bottom * k, 0, 0];
  const same = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 1);
  if (!same(s.page.safeInsets, want)) fail(`at start the game got the insets ${s.page.safeInsets}, not ${want}`);

  // Every button shown lies outside the covered edges (a backdrop that closes its dialog when
  // tapped beside it covers the screen by design).
  const outside = async (where) => {
    const t = await state(page, ['*']);
    const [w, h] = t.page.screen, [top, bottom] = t.page.safeInsets;
    const bad = [];
    let checked = 0;
    for (const [name, b] of Object.entries(t.page.buttons)) {
      if (b[2] >= 0.95 && b[3] >= 0.8) continue;
      ++checked;
      const y0 = (1 - b[1] - b[3] / 2) * h, y1 = (1 - b[1] + b[3] / 2) * h;  // from the top, pixels
      if (y0 < top - 1 || y1 > h - bottom + 1) bad.push(`${name} (${y0.toFixed(0)}..${y1.toFixed(0)} of ${h})`);
    }
    if (!checked) fail(`no button shown on ${where}`);
    if (bad.length) fail(`on ${where} these buttons reach under the notch (${top} px) or the gesture bar (${bottom} px): ${bad.join(', ')}`);
    return checked;
  };
  const homeButtons = await outside('the home');
  await sleep(1500);
  await page.screenshot({ path: path.join(outDir, 'notch-home.png') });
  await tapButton(page, 'btnPlay', 'PLAY');
  await waitFor(page, 'level 0 to be played', (t) => t.level && t.level.isPlay && !t.screens.mainHome, 30);
  await sleep(1500);
  const playButtons = await outside('level 0');
  await page.screenshot({ path: path.join(outDir, 'notch-play.png') });
  log(`notch ${NOTCH.top} and gesture bar ${NOTCH.bottom} points: the game got ${s.page.safeInsets.slice(0, 2).join(' and ')} pixels ` +
      `at start; ${homeButtons} buttons of the home and ${playButtons} of level 0 clear of them (notch-home.png, notch-play.png)`);

  // A change (the phone turned, a bar shown) reaches the running game.
  await setInsets({ top: 20, bottom: 50, left: 0, right: 0 });
  s = await waitFor(page, 'the changed insets to reach the game', (t) => same(t.page.safeInsets, [60, 150, 0, 0]), 10);
  await outside('level 0 with other insets');
  log(`changed to 20 and 50 points: the running game got ${s.page.safeInsets.slice(0, 2).join(' and ')} pixels`);

  // The render scale at its last step, as a slow phone gets it: the picture has a quarter of the
  // budget's pixels, the game's screen and its buttons stay, and a tap still lands on the fish aimed at.
  const before = await state(page);
  await page.evaluate(() => Module.reefbitePinRenderStep(3));
  s = await waitFor(page, 'the backing to take the last step', (t) => t.render.step === 3 &&
                    t.canvas.pixels[0] === t.render.backing[0] && t.canvas.pixels[1] === t.render.backing[1], 10);
  if (s.page.screen[0] !== before.page.screen[0] || s.page.screen[1] !== before.page.screen[1] ||
      s.canvas.width !== before.canvas.width || s.canvas.height !== before.canvas.height)
    fail(`the render scale moved the game's screen (${before.page.screen} to ${s.page.screen}) or the canvas on the page`);
  if (!(s.canvas.pixels[0] < before.canvas.pixels[0])) fail(`the last step kept ${s.canvas.pixels.join('x')} pixels`);
  await sleep(500);
  await page.screenshot({ path: path.join(outDir, 'notch-play-scaled.png') });
  s = await waitFor(page, 'the player fish at rest', (t) => t.level.isWin ||
                    (t.player && !t.player.isMove && t.enemies.some((e) => e.active)), 30);
  if (!s.level.isWin) {
    let best = -1;
    s.enemies.forEach((e, i) => { if (e.active && (best < 0 || e.point < s.enemies[best].point)) best = i; });
    const id = s.enemies[best].id;
    await tap(page, s, s.page.enemies[best], `fish ${id} with the picture at ${s.canvas.pixels.join('x')} pixels`);
    await waitFor(page, `fish ${id} to be eaten after the scale changed`, (t) => {
      const e = t.enemies.find((x) => x.id === id);
      return !e || !e.active || t.level.isWin;
    }, 20);
  }
  log(`render scale at its last step: the picture ${s.canvas.pixels.join('x')} pixels (from ${before.canvas.pixels.join('x')}) ` +
      `for a screen of ${s.page.screen.join('x')}; a tap still ate the fish aimed at (notch-play-scaled.png)`);
  await page.evaluate(() => Module.reefbitePinRenderStep(-1));
  checkProblems();

  // Held sideways: "Turn your phone upright", the game paused; upright again, it runs.
  await page.setViewport({ ...NOTCHED, width: NOTCHED.height, height: NOTCHED.width });
  await sleep(800);
  const turned = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  s = await state(page);
  await page.screenshot({ path: path.join(outDir, 'sideways.png') });
  if (!turned) fail('a phone held sideways is not asked to turn upright');
  if (!s.page.paused) fail('the game plays on behind "Turn your phone upright"');
  await page.setViewport(NOTCHED);
  s = await waitFor(page, 'the game to run again upright', (t) => !t.page.paused, 10);
  log('sideways: "Turn your phone upright" over the paused game (sideways.png); upright again it runs');
  checkProblems();
  await context.close();

  // A desktop window wider than tall: the game letterboxed, its canvas's backing the size drawn.
  const desk = await browser.createBrowserContext();
  const wide = await desk.newPage();
  await wide.setViewport({ width: 1111, height: 741, deviceScaleFactor: 2 });
  await wide.goto(server.url, { waitUntil: 'load' });
  s = await waitForHome(wide, 90);
  // The game's screen is the canvas's points at 2 pixels a point; its backing is the render scale's.
  const backing = s.canvas.pixels, drawn = s.page.screen;
  if (backing[0] !== s.render.backing[0] || backing[1] !== s.render.backing[1])
    fail(`in a 1111x741 window the canvas has ${backing.join('x')} pixels but the game draws ${s.render.backing.join('x')}`);
  if (Math.abs(s.canvas.width * 2 - drawn[0]) > 1 || Math.abs(s.canvas.height * 2 - drawn[1]) > 1)
    fail(`the canvas shows ${s.canvas.width}x${s.canvas.height} points with a screen of ${drawn.join('x')} pixels`);
  if (Math.abs(backing[0] / drawn[0] - backing[1] / drawn[1]) > 0.01)
    fail(`the backing ${backing.join('x')} is not the shape of the screen ${drawn.join('x')}`);
  await wide.screenshot({ path: path.join(outDir, 'landscape-window.png') });
  log(`a 1111x741 window: the canvas ${s.canvas.width}x${s.canvas.height} points, screen ${drawn.join('x')} pixels, ` +
      `drawn with ${backing.join('x')} (landscape-window.png)`);
  await desk.close();
}

// ---- 3. Two tabs on a plain-http network address --------------------------------------------------
async function twoTabsOnLan(browser, server, problems, consoleLines) {
  const checkProblems = () => { if (problems.length) fail(problems.join('\n')); };
  const url = `http://${LAN_HOST}:${server.port}/`;
  const context = await browser.createBrowserContext();
  const first = await phonePage(context, PHONE, problems, consoleLines);
  await first.goto(url, { waitUntil: 'load' });
  let s = await waitForHome(first, 90);
  const where = await first.evaluate(() => ({ secure: window.isSecureContext, locks: !!navigator.locks,
                                              worker: 'serviceWorker' in navigator, guard: Module.reefbiteTabGuard }));
  if (where.secure || where.locks || where.guard !== 'lease')
    fail(`${url} was meant to be a plain-http address without Web Locks: ${JSON.stringify(where)}`);
  await tapButton(first, 'btnPlay', 'PLAY');
  await playStayLevel(first, 0, checkProblems);
  await tapButton(first, 'btnNext', 'Next');
  s = await waitFor(first, 'level 1 saved as the level reached', (t) => t.store.LEVEL === 1, 30);
  await first.evaluate(() => Module.reefbiteStored());

  const second = await phonePage(context, PHONE, problems, consoleLines);
  await second.goto(url, { waitUntil: 'load' });
  await sleep(3000);
  const o = await second.evaluate(() => ({ otherTab: !!Module.reefbiteOtherTab, running: !!Module.calledRun,
                                           shown: getComputedStyle(document.getElementById('other-tab')).display !== 'none' }));
  await second.screenshot({ path: path.join(outDir, 'other-tab-lan.png') });
  if (!o.otherTab || o.running || !o.shown) fail(`on ${url} a second tab started beside the first (${JSON.stringify(o)})`);

  // The first tab plays and saves on, alone.
  await first.bringToFront();
  s = await state(first);
  if (!s || s.store.LEVEL !== 1) fail(`the first tab lost its progress when the second opened (${s && s.store.LEVEL})`);
  const before = await first.evaluate(() => Module.reefbiteSaves);
  await playStayLevel(first, 1, checkProblems);
  await tapButton(first, 'btnNext', 'Next');
  await waitFor(first, 'level 2 saved as the level reached', (t) => t.store.LEVEL === 2, 30);
  const after = await first.evaluate(() => Module.reefbiteStored());
  if (!(after > before)) fail('the first tab stopped saving when the second opened');
  log(`${url} (no Web Locks, no service worker): the second tab waits, "Reefbite is open in another tab" ` +
      `(other-tab-lan.png); the first plays on to level 2 and saves`);

  // Once the first tab closes, the second starts by itself, with the first tab's progress.
  await first.close();
  s = await waitForHome(second, 30);
  if (s.store.LEVEL !== 2) fail(`the second tab started with LEVEL ${s.store.LEVEL}, not the first tab's 2`);
  log('the first tab closed: the second started by itself on level 2, the first tab\'s progress');
  checkProblems();

  checkProblems();
  await context.close();
}

// ---- 3b. A tab frozen in the background ----------------------------------------------------------
// A tab frozen in the background (as a phone's browser does) stops renewing its lease: another tab
// takes over once it runs out and plays on. Let run again, the frozen tab finds the lease taken,
// says so and never writes its older copy over the newer progress.
async function frozenTab(browser, server, problems, consoleLines) {
  const checkProblems = () => { if (problems.length) fail(problems.join('\n')); };
  const url = `http://${LAN_HOST}:${server.port}/`;
  const context = await browser.createBrowserContext();
  const frozen = await phonePage(context, PHONE, problems, consoleLines);
  await frozen.goto(url, { waitUntil: 'load' });
  let s = await waitForHome(frozen, 90);
  const frozenClient = await frozen.createCDPSession();
  await frozenClient.send('Page.setWebLifecycleState', { state: 'frozen' });
  const third = await phonePage(context, PHONE, problems, consoleLines);
  await third.goto(url, { waitUntil: 'load' });
  const waited = Date.now();
  // The frozen tab was hidden behind the new one: its lease runs 90 s (a hidden tab's timers may fire
  // only once a minute), then the new tab takes it.
  s = await waitForHome(third, 150).catch(async (e) => {
    const lease = await third.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('reefbite-tab', 1);
      open.onsuccess = () => {
        const get = open.result.transaction('lease').objectStore('lease').get('holder');
        get.onsuccess = () => resolve({ lease: get.result, now: Date.now(), otherTab: Module.reefbiteOtherTab });
        get.onerror = () => resolve('cannot read: ' + get.error);
      };
      open.onerror = () => resolve('cannot open: ' + open.error);
      setTimeout(() => resolve('no answer in 5 s (blocked)'), 5000);
    }));
    throw new Error(e.message + '; the lease: ' + JSON.stringify(lease));
  });
  log(`a tab frozen in the background: the new tab started ${((Date.now() - waited) / 1000).toFixed(0)} s later, when the frozen tab's lease ran out`);
  await tapButton(third, 'btnPlay', 'PLAY');
  await playStayLevel(third, 0, checkProblems);
  await tapButton(third, 'btnNext', 'Next');
  s = await waitFor(third, 'the newer tab to save level 1 as reached', (t) => t.store.LEVEL === 1, 30);
  await third.evaluate(() => Module.reefbiteStored());
  const newer = await third.evaluate(() => Module.reefbiteQuery('state').store);
  await frozenClient.send('Page.setWebLifecycleState', { state: 'active' });
  await waitForPage(frozen, 'the thawed tab to find its lease taken', () => Module.reefbiteOtherTab === true, 15);
  // Its game asks to save (a hidden page saves): the copy must not reach storage.
  const frozenSaves = await frozen.evaluate(() => { Module.reefbiteFilesChanged(); return Module.reefbiteStored(); });
  await frozen.evaluate(() => { window.reefbiteBeforeReload = true; });
  await third.close();
  // It reloads from storage once the other tab is gone.
  await waitForPage(frozen, 'the thawed tab to reload', () => !window.reefbiteBeforeReload && !!window.Module && !!Module.calledRun, 30);
  s = await waitForHome(frozen, 30);
  if (s.store.LEVEL !== 1 || s.store.PEARL !== newer.PEARL)
    fail(`the thawed tab wrote its older copy: LEVEL ${s.store.LEVEL} PEARL ${s.store.PEARL}, the newer tab left ` +
         `LEVEL ${newer.LEVEL} PEARL ${newer.PEARL}`);
  log(`thawed, it found its lease taken (${frozenSaves} copies written before), wrote nothing, and reloaded with ` +
      `the newer progress (LEVEL 1, PEARL ${s.store.PEARL})`);
  checkProblems();
  await context.close();
}

// ---- 4. A new build on the server ------------------------------------------------------------------
// A copy of the served folder as another build: its page carries a mark naming the build, and its
// service worker lists that page's checksum (scripts/web/worker.py, as scripts/web.sh makes it).
// `age` seconds old, as a build uploaded that long ago: the server answers "not modified" by the
// files' times, to the second.
function copyBuild(name, age) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `reefbite-build-${name}-`));
  for (const f of fs.readdirSync(folder)) fs.copyFileSync(path.join(folder, f), path.join(dir, f));
  const page = path.join(dir, 'index.html');
  const html = fs.readFileSync(page, 'utf8');
  if (!html.includes('</head>')) fail(`${page} has no </head> to mark`);
  fs.writeFileSync(page, html.replace('</head>', `<meta name="reefbite-build" content="${name}">\n</head>`));
  // The compressed copies are of the old page: without them the server sends the file itself.
  for (const f of ['index.html', 'sw.js']) for (const z of ['.gz', '.br']) fs.rmSync(path.join(dir, f + z), { force: true });
  const files = [...fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').matchAll(/"url": "([^"]+)"/g)].map((m) => m[1]);
  if (!files.includes('index.html')) fail(`${folder}/sw.js lists no index.html`);
  const worker = require('child_process').spawnSync('python3', [path.join(__dirname, 'worker.py'),
    path.join(__dirname, '..', '..', 'web', 'sw.js'), dir, ...files], { encoding: 'utf8' });
  if (worker.status !== 0) fail(`worker.py for build ${name}: ${worker.stderr}`);
  fs.writeFileSync(path.join(dir, 'sw.js'), worker.stdout);
  const when = Date.now() / 1000 - age;
  for (const f of fs.readdirSync(dir)) fs.utimesSync(path.join(dir, f), when, when);
  return dir;
}

async function newBuild(browser, problems, consoleLines) {
  const checkProblems = () => { if (problems.length) fail(problems.join('\n')); };
  const dirs = { A: copyBuild('A', 600), B: copyBuild('B', 0) };
  // Build B half-uploaded: its worker is on the server but the page is still A's.
  dirs.half = copyBuild('half', 300);
  fs.copyFileSync(path.join(dirs.B, 'sw.js'), path.join(dirs.half, 'sw.js'));
  let server = null;
  const context = await browser.createBrowserContext();
  try {
    server = await startServer(dirs.A);
    const port = server.port;
    const page = await phonePage(context, PHONE, problems, consoleLines);
    // The build the page runs, the caches of the game and what its save holds.
    const seen = () => page.evaluate(async () => {
      const meta = document.querySelector('meta[name="reefbite-build"]');
      const reg = await navigator.serviceWorker.getRegistration();
      return { build: meta ? meta.content : '(none)', caches: (await caches.keys()).filter((n) => n.startsWith('reefbite-')),
               waiting: !!(reg && reg.waiting), installing: !!(reg && reg.installing) };
    });
    // What the save holds: its keys, and the progress in them.
    const saved = (s) => JSON.stringify({ keys: Object.keys(s.store).sort(), level: s.store.LEVEL, pearls: s.store.PEARL });
    const start = async (dir, what) => {
      await server.stop();
      server = await startServer(dir, port);
      await page.reload({ waitUntil: 'load' });
      const s = await waitForHome(page, 90);
      log(`${what}: ${JSON.stringify(await seen())}`);
      return s;
    };
    // The worker is done with an install when it has none going (a failed one is dropped).
    const installDone = () => waitForPage(page, 'the service worker to finish installing', async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !!reg && !reg.installing;
    }, 60);

    await page.goto(server.url, { waitUntil: 'load' });
    let s = await waitForHome(page, 90);
    await waitForPage(page, 'the service worker of build A to control the page',
                      () => !!navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated', 60);
    const before = saved(s);
    let now = await seen();
    if (now.build !== 'A' || now.caches.length !== 1) fail(`build A's first visit: ${JSON.stringify(now)}`);
    const cacheA = now.caches[0];

    // Half-uploaded: the new worker finds a file that is not its build's and is not installed.
    s = await start(dirs.half, 'the server has half of build B');
    // The new worker is fetched and fetches the build's files; only then is its refusal worth a look.
    const fetched = (file) => server.sent.some((r) => r.path === '/' + file && r.status === 200);
    for (const end = Date.now() + 30000; !(fetched('sw.js') && fetched('index.html')) && Date.now() < end;) await sleep(STEP_MS);
    if (!fetched('sw.js') || !fetched('index.html'))
      fail(`the half-uploaded build's worker was never tried: ${JSON.stringify(server.sent.map((r) => r.path + ' ' + r.status))}`);
    await installDone();
    s = await start(dirs.half, 'started again on the half-uploaded build');
    now = await seen();
    if (now.build !== 'A' || now.waiting || JSON.stringify(now.caches) !== JSON.stringify([cacheA]))
      fail(`a half-uploaded build was taken or mixed in: ${JSON.stringify(now)} (build A's cache is ${cacheA})`);

    // Whole: the next start fetches and checks it; the start after that runs it, and only its cache is left.
    s = await start(dirs.B, 'the server has build B');
    await waitForPage(page, 'build B to be fetched, checked and waiting', async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return !!reg && !!reg.waiting;
    }, 60);
    // The next start asks the waiting build to take over before its game loads; on a slow machine the
    // old page may start first (it waits 5 s), and the start after that is the new build's.
    for (let start = 1; ; ++start) {
      await page.reload({ waitUntil: 'load' });
      s = await waitForHome(page, 90);
      now = await seen();
      if (now.build === 'B') break;
      if (start === 3) fail(`build B did not take over in three starts: ${JSON.stringify(now)}`);
      log(`start ${start} after build B waited ran ${now.build}; starting again`);
    }
    await waitForPage(page, 'build A\'s cache to go', async () =>
      (await caches.keys()).filter((n) => n.startsWith('reefbite-')).length === 1, 30);
    now = await seen();
    log(`started again: ${JSON.stringify(now)}`);
    if (now.build !== 'B' || now.caches.length !== 1 || now.caches[0] === cacheA)
      fail(`build B did not replace build A cleanly: ${JSON.stringify(now)}`);
    const after = JSON.parse(saved(s)), was = JSON.parse(before);
    if (after.level !== was.level || after.pearls !== was.pearls || was.keys.some((k) => !after.keys.includes(k)))
      fail(`the save changed across the new build: ${before} then ${saved(s)}`);
    checkProblems();
    log(`a half-uploaded build is left alone; a whole one replaces ${cacheA} with ${now.caches[0]}, the save kept (${before})`);
  } finally {
    await context.close();
    if (server) await server.stop();
    for (const dir of Object.values(dirs)) fs.rmSync(dir, { recursive: true, force: true });
  }
}

// ---- 5. Slow phones: frame work under 6x CPU throttling ------------------------------------------
function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
}
// On the notched phone (2.9 million pixels); REEFBITE_RENDER_SCALE=off (or a step, 0 to 3) draws
// with the render scale off or held, for comparison (adaptive by default).
async function framesUnderThrottling(browser, server, what, gameArgs, seconds) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: NOTCHED, userAgent: PHONE_AGENT });
  await page.evaluateOnNewDocument((a) => {
    window.reefbiteTestArguments = a;
    // Every animation frame's time, as the browser paced them.
    window.reefbiteFrameTimes = [];
    const tick = (t) => { window.reefbiteFrameTimes.push(t); requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  }, gameArgs);
  const scaleAsked = process.env.REEFBITE_RENDER_SCALE;
  await page.goto(server.url + (scaleAsked ? `?render-scale=${scaleAsked}` : ''), { waitUntil: 'load' });
  const first = await waitFor(page, `${what} to start`, (t) => (t.level && t.level.isPlay) || (t.screens.mainHome && t.page.buttons.btnPlay),
                              90, ['btnPlay']);
  if (!first.level.isPlay) await tapButton(page, 'btnPlay', 'PLAY');  // survival opens on the home
  await waitFor(page, `${what} to be played`, (t) => t.level && t.level.isPlay && !t.screens.mainHome, 60);
  const client = await page.createCDPSession();
  await client.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
  await sleep(3000);  // settled at the slower pace
  const start = await page.evaluate(() => { Module.reefbiteFrameWork(); window.reefbiteFrameTimes = [];
                                            return { s: Module.reefbiteQuery('state'), render: Module.reefbiteRenderState() }; });
  await sleep(seconds * 1000);
  const r = await page.evaluate(() => ({ work: Module.reefbiteFrameWork(), times: window.reefbiteFrameTimes,
                                         s: Module.reefbiteQuery('state'), render: Module.reefbiteRenderState() }));
  await client.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await context.close();
  const work = r.work.slice().sort((a, b) => a - b);
  // A frame is dropped when the gap between two animation frames holds more than one display frame.
  const gaps = [];
  for (let i = 1; i < r.times.length; ++i) gaps.push(r.times[i] - r.times[i - 1]);
  const sortedGaps = gaps.slice().sort((a, b) => a - b);
  const period = percentile(sortedGaps, 0.5);
  let dropped = 0;
  for (const g of gaps) dropped += Math.max(0, Math.round(g / period) - 1);
  const shown = gaps.length + dropped;
  const result = { what, frames: work.length, p50: percentile(work, 0.5), p99: percentile(work, 0.99), max: work[work.length - 1],
                   period, dropped, share: shown ? dropped / shown : 1, enemies: r.s.enemies.filter((e) => e.active).length,
                   point: r.s.player && r.s.player.point };
  // That it was played: the player's points and the fish eaten (the level's count) over the run.
  const played = (t) => `${t.s.player ? t.s.player.point : '-'} points, ${t.s.level.currentEnemies} eaten`;
  const backing = (t) => `${t.render.backing.join('x')} (step ${t.render.step})`;
  log(`${what} at ${THROTTLE}x CPU throttling, ${seconds} s: ${result.frames} frames, the game's frame work p50 ` +
      `${result.p50.toFixed(1)} ms, p99 ${result.p99.toFixed(1)} ms, max ${result.max.toFixed(1)} ms (goal p99 <= ${FRAME_WORK_P99_MS}); ` +
      `${dropped} of ${shown} display frames dropped (${(100 * result.share).toFixed(2)}%, goal <= ${100 * DROPPED_SHARE}%; ` +
      `display frame ${period.toFixed(1)} ms); ${result.enemies} fish on the level at the end`);
  log(`  played: ${played(start)} at the start, ${played(r)} at the end${r.s.level.isLose ? ' (lost)' : ''}; ` +
      `the screen ${r.render.screen.join('x')} pixels drawn with ${backing(start)} at the start, ${backing(r)} at the end, ` +
      `${r.render.changes - start.render.changes} steps taken meanwhile${r.render.scaled ? '' : ' (render scale off)'}`);
  if (result.frames < seconds) fail(`${what}: only ${result.frames} frames in ${seconds} s: the game was not running`);
  return result;
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'reefbite-chromium-'));
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // A signal ends the test with a failure (below), not with puppeteer closing the browser quietly.
    handleSIGTERM: false,
    handleSIGHUP: false,
    // Sound only after a gesture, as on a phone; WebGL through Chromium's software GPU; the LAN-style
    // name resolves to this machine (nothing leaves it).
    args: [...(root ? ['--no-sandbox'] : []), '--disable-dev-shm-usage', '--autoplay-policy=user-gesture-required',
           '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', `--host-resolver-rules=MAP ${LAN_HOST} 127.0.0.1`],
  });
  const problems = [];
  const consoleLines = [];  // shown when the test fails
  const servers = [];
  const serve = async () => { const s = await startServer(); servers.push(s); return s; };
  let framesMissed = [];
  try {
    if (steps.includes('phone')) await phoneOffline(browser, await serve(), problems, consoleLines);
    const server = await serve();
    if (steps.includes('screens')) await screens(browser, server, problems, consoleLines);
    if (steps.includes('lan')) await twoTabsOnLan(browser, server, problems, consoleLines);
    if (steps.includes('frozen')) await frozenTab(browser, server, problems, consoleLines);
    if (steps.includes('upgrade')) await newBuild(browser, problems, consoleLines);
    if (steps.includes('frames')) {
      // The expert bot: it lives longest, so the frames measured are frames of play.
      for (const [what, gameArgs] of [['survival', ['--mode', 'survival', '--autoplay', '--skill', 'expert']],
                                      ['level 6 (busy lanes, a move level)', ['--level', '6', '--autoplay', '--skill', 'expert']]]) {
        const r = await framesUnderThrottling(browser, server, what, gameArgs, 20);
        if (r.p99 > FRAME_WORK_P99_MS || r.share > DROPPED_SHARE) framesMissed.push(what);
      }
      if (framesMissed.length) log(`the slow-phone goal is not met yet in: ${framesMissed.join(', ')} (reported, not a failure)`);
    }
  } catch (e) {
    if (consoleLines.length) console.error('web test: the page\'s last console lines:\n  ' + consoleLines.slice(-30).join('\n  '));
    throw e;
  } finally {
    await browser.close();
    for (const s of servers) await s.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

let settled = false;
main().then(() => { settled = true; log('passed'); }, (e) => {
  settled = true;
  console.error('web test: FAIL: ' + e.message);
  process.exit(1);
});
for (const signal of ['SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    console.error(`web test: FAIL: stopped by ${signal} before the test was over`);
    process.exit(1);
  });
}
// Nothing left to wait for and no verdict: something hung on a promise that never settles.
process.on('beforeExit', () => {
  if (settled) return;
  console.error('web test: FAIL: the test stopped half-way (a wait that never ended)');
  process.exit(1);
});
