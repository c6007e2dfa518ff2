// The web build in a real browser: headless Chromium on a phone-sized touch screen plays the page
// served on 127.0.0.1 as a player would, with touches only.
//   node scripts/web/browser-test.js URL NATIVE_PNG OUT_DIR
// URL serves build/web; NATIVE_PNG is the desktop build's --screenshot of the home at level 1, at the
// canvas's pixel size (see browser-test.sh). Writes OUT_DIR/page.png (what the browser showed) and
// exits non-zero on the first failure, naming it.
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, nativePng, outDir] = process.argv.slice(2);
// A phone held upright: 360x740 points at 2 pixels a point, touch only.
const PHONE = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const STEP_MS = 100;

function fail(message) {
  throw new Error(message);
}
function log(message) {
  console.log('web test: ' + message);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's own account of itself (app/PageQuery), with the page's canvas rectangle.
async function state(page, buttons = []) {
  return page.evaluate((q) => {
    if (!window.Module || !Module.calledRun || !Module.reefbiteQuery) return null;
    const s = Module.reefbiteQuery(q);
    if (!s) return null;
    const r = Module.canvas.getBoundingClientRect();
    s.canvas = { left: r.left, top: r.top, width: r.width, height: r.height,
                 pixels: [Module.canvas.width, Module.canvas.height] };
    return s;
  }, ['state'].concat(buttons).join(' '));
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

// A viewport point of the game (0..1, y up) in page points.
function pagePoint(s, v) {
  return { x: s.canvas.left + v[0] * s.canvas.width, y: s.canvas.top + (1 - v[1]) * s.canvas.height };
}

async function tap(page, s, v, what) {
  const p = pagePoint(s, v);
  log(`tap ${what} at (${p.x.toFixed(0)}, ${p.y.toFixed(0)})`);
  await page.touchscreen.tap(p.x, p.y);
}

async function waitForHome(page, seconds) {
  return waitFor(page, 'the main home with its PLAY button',
                 (s) => s.scene === 'Game' && s.screens.mainHome && s.page.buttons.btnPlay, seconds, ['btnPlay']);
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

async function main() {
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'reefbite-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // Sound only after a gesture, as on a phone; WebGL through Chromium's software GPU.
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--autoplay-policy=user-gesture-required',
           '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  });
  const problems = [];
  const consoleLines = [];  // shown when the test fails
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent:
      'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120 Mobile Safari/537.36' });
    // Headless Chromium lets any page play sound at once (and puppeteer's evaluate counts as a
    // gesture). A phone's browser holds an audio context until the player's first gesture (a touch's
    // end, a click, a key); the page is given that rule, counting only real input events.
    await page.evaluateOnNewDocument(() => {
      const Real = window.AudioContext;
      let gesture = false;
      for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown'])
        window.addEventListener(type, (e) => { if (e.isTrusted) gesture = true; }, true);
      const allowed = () => gesture;
      class HeldAudioContext extends Real {
        constructor(...args) {
          super(...args);
          // Chromium may start the context by itself a moment later: it is held again until allowed.
          const hold = () => { if (!allowed() && this.state === 'running') super.suspend(); };
          this.addEventListener('statechange', hold);
          hold();
        }
        resume() {
          return allowed() ? super.resume() : Promise.resolve();  // Chromium: a warning, the context stays held
        }
      }
      window.AudioContext = HeldAudioContext;
      window.webkitAudioContext = HeldAudioContext;
    });
    page.on('pageerror', (e) => problems.push('page error: ' + e.message));
    page.on('console', (m) => {
      consoleLines.push(`${m.type()}: ${m.text()}`);
      if (m.type() === 'error' || /reefbite:/.test(m.text())) problems.push('console: ' + m.text());
    });
    const checkProblems = () => { if (problems.length) fail(problems.join('\n')); };

    const started = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    let s = await waitForHome(page, 90);
    log(`the home is up ${((Date.now() - started) / 1000).toFixed(1)} s after loading began; ` +
        `canvas ${s.canvas.width}x${s.canvas.height} points, ${s.canvas.pixels.join('x')} pixels, game screen ${s.page.screen.join('x')}`);
    if (s.store.LEVEL !== undefined && s.store.LEVEL !== 0) fail(`a fresh browser starts at level ${s.store.LEVEL}, not 0`);
    // The page fills the phone's screen, at the screen's own resolution.
    if (Math.abs(s.canvas.width - PHONE.width) > 1 || Math.abs(s.canvas.height - PHONE.height) > 1)
      fail(`the canvas is ${s.canvas.width}x${s.canvas.height} points on a ${PHONE.width}x${PHONE.height} screen`);
    const wantPixels = [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor];
    if (s.page.screen[0] !== wantPixels[0] || s.page.screen[1] !== wantPixels[1])
      fail(`the game draws ${s.page.screen.join('x')} pixels, not the screen's ${wantPixels.join('x')}`);

    const soundBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    const b = s.page.buttons.btnPlay;
    await tap(page, s, [b[0], b[1]], 'PLAY');
    s = await waitFor(page, 'level 0 to be played', (t) => t.level && t.level.levelNum === 0 && t.level.isPlay &&
                      !t.screens.mainHome, 30);
    const soundAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    log(`sound: ${soundBefore} before the first touch, ${soundAfter} after it`);
    if (soundBefore === 'running') fail('sound ran before any touch (the browser should have held it)');
    if (soundAfter !== 'running') fail(`sound did not start on the first touch (${soundAfter})`);

    // Level 0: three small fish, eaten in the order the tutorial asks (t1, t2, t3).
    for (const id of ['t1', 't2', 't3']) {
      s = await waitFor(page, `fish ${id} with the player fish at rest`, (t) => {
        const i = t.enemies.findIndex((e) => e.id === id);
        return i >= 0 && t.enemies[i].active && !t.player.isMove;
      }, 30);
      const i = s.enemies.findIndex((e) => e.id === id);
      await tap(page, s, s.page.enemies[i], `fish ${id}`);
      await waitFor(page, `fish ${id} to be eaten`, (t) => {
        const e = t.enemies.find((x) => x.id === id);
        return !e || !e.active || t.level.isWin;
      }, 20);
      checkProblems();
    }
    s = await waitFor(page, 'the win panel with its Next button', (t) => t.level.isWin && t.screens.dialogWin &&
                      t.page.buttons.btnNext, 30, ['btnNext']);
    log('level 0 won');
    const next = s.page.buttons.btnNext;
    await tap(page, s, [next[0], next[1]], 'Next');
    s = await waitFor(page, 'level 1 saved as the level reached', (t) => t.store.LEVEL === 1, 30);
    log(`the store holds LEVEL ${s.store.LEVEL}`);

    // A hidden tab pauses the game as a lost focus does (no ad), and it resumes when shown.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    s = await state(page);
    if (!s.page.paused || s.page.background) fail(`a hidden page left the game paused=${s.page.paused} background=${s.page.background}`);
    await setHidden(false);
    await sleep(500);
    s = await state(page);
    if (s.page.paused) fail('the game stayed paused after the page was shown again');
    if (s.screens.loadingAds) fail('an ad came up after the page was shown again');
    log('hiding the page paused the game (in front, no ad); showing it resumed');

    // A second tab would keep its own copy of the saves and write it over this one's: it does not start.
    const other = await browser.newPage();
    try {
      await other.goto(url, { waitUntil: 'load' });
      await sleep(2000);
      const o = await other.evaluate(() => ({ otherTab: !!Module.reefbiteOtherTab, running: !!Module.calledRun,
                                              text: document.getElementById('status').textContent }));
      if (!o.otherTab || o.running) fail(`a second tab of the game started (${JSON.stringify(o)})`);
      log(`a second tab does not start: "${o.text}"`);
    } finally {
      await other.close();
    }
    await page.bringToFront();

    // Every save so far is in IndexedDB before the page goes.
    const saves = await page.evaluate(() => Module.reefbiteStored());
    if (!(saves > 0)) fail('no save reached browser storage');
    log(`${saves} copies of the saves reached browser storage`);
    checkProblems();

    await page.reload({ waitUntil: 'load' });
    s = await waitForHome(page, 90);
    if (s.store.LEVEL !== 1) fail(`after a reload the store holds LEVEL ${s.store.LEVEL}, not 1: progress was lost`);
    if (s.texts.textMainHomeLevel !== '1') fail(`after a reload the home shows level "${s.texts.textMainHomeLevel}", not 1`);
    log('after a reload the home opens on level 1: progress kept');
    await sleep(1500);  // the home's entrance animations settle
    checkProblems();

    const shot = path.join(outDir, 'page.png');
    const rect = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    await page.screenshot({ path: shot, clip: rect });
    const c = await compare(browser, shot, nativePng);
    log(`screenshot ${shot} (${c.sizes[0]}x${c.sizes[1]}) against the desktop's ${path.basename(nativePng)} ` +
        `(${c.sizes[2]}x${c.sizes[3]}): ${(100 * c.matching).toFixed(1)}% of cells match, mean difference ` +
        `${c.meanDifference.toFixed(1)} of 255`);
    if (c.matching < 0.9 || c.meanDifference > 16) fail('the page does not show what the desktop build draws');
    checkProblems();
  } catch (e) {
    if (consoleLines.length) console.error('web test: the page\'s last console lines:\n  ' + consoleLines.slice(-30).join('\n  '));
    throw e;
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().then(() => log('passed'), (e) => {
  console.error('web test: FAIL: ' + e.message);
  process.exit(1);
});
