// The web build in headless Chromium, checked as a user would check it: the
// page is served on 127.0.0.1, opened in a fresh browser profile, and read
// only through screenshots and what the page shows. The splash, then the
// menu; keys and on-screen buttons change the title strip; Escape ends the
// demo and a reload starts it again; nothing on the console is an error.
//   node web_test.js BUILD_DIR [OUT_DIR]
// BUILD_DIR holds menu3d.html; screenshots of both runs go to OUT_DIR.
//
// Headless Chromium draws frames only now and then, so every wait is on
// real time and on the picture, each with a bound.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { DecodePng } = require('./png');

const buildDir = path.resolve(process.argv[2] || '');
const outDir = path.resolve(process.argv[3] || path.join(buildDir, 'web-test'));

// The title strip, in canvas pixels (x from 104, y from 288, inclusive).
const kTitle = { x0: 104, y0: 288, x1: 239, y1: 311 };
// The icon column, which moves while a scroll runs.
const kColumn = { x0: 0, y0: 0, x1: 70, y1: 319 };
// The splash's logo quad covers rows 83 to 236; above and below is black.
const kLogoTop = 83, kLogoBottom = 236;

const kPageMs = 30000;   // page load up to the demo's first pass
const kSplashMs = 15000; // load to a visible logo
const kMenuMs = 20000;   // logo to a settled menu
const kKeyMs = 8000;     // a key to its effect on the picture
const kWholeRunMs = 240000;

function Sleep(ms) { return new Promise(resolve => setTimeout(resolve, ms)); }

async function WaitFor(what, ms, probe, pauseMs = 100) {
  const deadline = Date.now() + ms;
  let last;
  for (;;) {
    last = await probe();
    if (last.ok)
      return last;
    if (Date.now() > deadline)
      throw new Error(`timed out after ${ms} ms waiting for ${what}` + (last.why ? `: ${last.why}` : ''));
    await Sleep(pauseMs);
  }
}

function FindChromium() {
  if (process.env.MENU3D_CHROMIUM)
    return process.env.MENU3D_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch (e) { /* not here */ }
    }
  }
  throw new Error('no chromium on the PATH (Debian: apt-get install chromium), or set MENU3D_CHROMIUM');
}

// The static server, a child process of ours stopped by its pid.
function StartServer(dir) {
  const child = spawn(process.execPath, [path.join(__dirname, 'serve.js'), dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the static server did not report its port within 10 s')), 10000);
    let text = '';
    child.stdout.on('data', chunk => {
      text += chunk;
      const m = /PORT (\d+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    child.on('exit', code => { clearTimeout(timer); reject(new Error(`the static server exited with ${code}`)); });
  });
  return { pid: child.pid, port };
}

function StopProcess(pid) {
  try {
    process.kill(pid, 'SIGTERM');
  } catch (e) { /* already gone */ }
}

// One fresh browser with one page; console errors and uncaught exceptions
// are collected for the end.
async function OpenBrowser(executablePath, contextOptions) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'menu3d-web-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');  // Chromium will not start as root with its sandbox
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, timeout: 60000, ...contextOptions,
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  page.on('console', msg => { if (msg.type() === 'error') errors.push(`console: ${msg.text()}`); });
  page.on('pageerror', err => errors.push(`uncaught: ${err.message}`));
  return {
    page, errors,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// What the canvas shows, one sample per canvas pixel at the centre of its
// square, plus the size of the squares. Every display pixel of a square
// must match its centre: the picture is shown sharp.
async function Grab(page) {
  const png = DecodePng(await page.locator('#canvas').screenshot({ timeout: 10000 }));
  const scale = png.width / 240;
  assert.ok(Number.isInteger(scale) && png.height === 320 * scale,
    `the canvas shows at ${png.width} x ${png.height} display pixels, not a whole multiple of 240 x 320`);
  const at = (px, py) => ((py * png.width) + px) * 3;
  const rgb = Buffer.alloc(240 * 320 * 3);
  let blurred = 0;
  for (let y = 0; y < 320; y++) {
    for (let x = 0; x < 240; x++) {
      const c = at(x * scale + (scale >> 1), y * scale + (scale >> 1));
      png.rgb.copy(rgb, (y * 240 + x) * 3, c, c + 3);
      // Corners of the square against its centre.
      for (const [dx, dy] of [[0, 0], [scale - 1, scale - 1]]) {
        const o = at(x * scale + dx, y * scale + dy);
        if (Math.abs(png.rgb[o] - png.rgb[c]) + Math.abs(png.rgb[o + 1] - png.rgb[c + 1]) + Math.abs(png.rgb[o + 2] - png.rgb[c + 2]) > 6)
          blurred++;
      }
    }
  }
  return {
    scale, blurred,
    px(x, y) { const o = (y * 240 + x) * 3; return [rgb[o], rgb[o + 1], rgb[o + 2]]; },
    region(r) {
      const out = [];
      for (let y = r.y0; y <= r.y1; y++)
        for (let x = r.x0; x <= r.x1; x++)
          out.push(...this.px(x, y));
      return out;
    },
  };
}

// Pixels of two regions that differ clearly in some channel.
function Differing(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3)
    if (Math.abs(a[i] - b[i]) > 40 || Math.abs(a[i + 1] - b[i + 1]) > 40 || Math.abs(a[i + 2] - b[i + 2]) > 40)
      n++;
  return n;
}

function SplashSeen(frame) {
  let red = 0, litOutside = 0;
  for (let y = 0; y < 320; y++) {
    for (let x = 0; x < 240; x++) {
      const [r, g, b] = frame.px(x, y);
      if (y < kLogoTop - 2 || y > kLogoBottom + 2)
        litOutside += Math.max(r, g, b) > 16;
      else if (r >= 200 && g <= 60 && b <= 60)
        red++;
    }
  }
  return { ok: red >= 300 && litOutside === 0, why: `${red} red logo pixels, ${litOutside} lit pixels outside the logo band` };
}

// The menu, settled: the title strip is lit and holds still.
async function WaitForSettledTitle(page, what, ms) {
  let before = null;
  const found = await WaitFor(what, ms, async () => {
    const frame = await Grab(page);
    const title = frame.region(kTitle);
    let sum = 0;
    for (const v of title) sum += v;
    const mean = sum / title.length;
    const still = before !== null && Differing(before, title) === 0;
    before = title;
    return { ok: mean > 30 && still, title, frame, why: `title strip mean ${mean.toFixed(1)}, ${still ? 'still' : 'changing'}` };
  }, 250);
  return found;
}

// A scroll has ended once the icon column holds still over three pictures
// half a second apart in all (a key sent during a scroll would be dropped).
async function WaitForColumnAtRest(page) {
  let before = null, stillFor = 0;
  await WaitFor('the icon column to come to rest', kKeyMs, async () => {
    const column = (await Grab(page)).region(kColumn);
    stillFor = before !== null && Differing(before, column) === 0 ? stillFor + 1 : 0;
    before = column;
    return { ok: stillFor >= 2 };
  }, 250);
}

async function WaitForTitle(page, what, test) {
  return WaitFor(what, kKeyMs, async () => {
    const title = (await Grab(page)).region(kTitle);
    return { ok: test(title), title };
  });
}

async function WaitForRunning(page) {
  await WaitFor('the demo to start', kPageMs, async () => {
    const state = await page.evaluate(() => document.body.dataset.state);
    if (state === 'failed')
      throw new Error('the page reports: ' + await page.locator('#message').textContent());
    return { ok: state === 'running', why: `page state ${state}` };
  });
}

async function CheckPlacement(page, label) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, W: innerWidth, H: innerHeight, dpr: devicePixelRatio,
      zoom: Number(document.getElementById('canvas').dataset.zoom), focus: document.activeElement && document.activeElement.id };
  });
  const zoom = box.w * box.dpr / 240;
  assert.ok(Number.isInteger(zoom) && zoom >= 1 && Math.abs(box.h * box.dpr - 320 * zoom) < 0.01,
    `${label}: canvas shown at ${box.w} x ${box.h} CSS pixels (device ratio ${box.dpr}), not a whole multiple of 240 x 320`);
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.w <= box.W && box.y + box.h <= box.H,
    `${label}: canvas ${JSON.stringify(box)} does not fit the ${box.W} x ${box.H} window`);
  assert.ok(box.W * box.dpr < 240 * (zoom + 1) || box.H * box.dpr < 320 * (zoom + 1),
    `${label}: zoom ${zoom} leaves room for a larger one`);
  assert.strictEqual(box.focus, 'canvas', `${label}: the canvas does not have the focus`);
  return zoom;
}

let passed = 0;
async function Check(name, body) {
  await body();
  passed++;
  console.log(`ok ${passed} - ${name}`);
}

async function MeasureTickRate(page, ms) {
  const read = () => page.evaluate(() => [performance.now(), Module._WebUpdateTicks()]);
  const [t0, n0] = await read();
  await Sleep(ms);
  const [t1, n1] = await read();
  return (n1 - n0) * 1000 / (t1 - t0);
}

async function KeyboardRun(chromiumPath, url) {
  const browser = await OpenBrowser(chromiumPath, { viewport: { width: 1280, height: 720 } });
  const { page } = browser;
  try {
    await page.goto(url, { timeout: kPageMs });
    await WaitForRunning(page);
    let zoom;
    await Check('desktop: the canvas sits at a whole zoom that fits the window, sharp, with the focus', async () => {
      zoom = await CheckPlacement(page, 'desktop');
      assert.ok(zoom >= 2, `zoom ${zoom} in a 1280 x 720 window`);
    });
    await Check('desktop: the splash shows the red logo on black in the middle band', async () => {
      await WaitFor('the splash logo', kSplashMs, async () => SplashSeen(await Grab(page)), 50);
    });
    let first;
    await Check('desktop: the menu follows with its title strip', async () => {
      first = await WaitForSettledTitle(page, 'the settled menu', kMenuMs);
      assert.ok(!SplashSeen(first.frame).ok, 'the splash is still showing');
      assert.strictEqual(first.frame.blurred, 0, `${first.frame.blurred} canvas pixels are not shown as sharp squares`);
      assert.strictEqual(first.frame.scale, zoom, 'screenshot scale differs from the page zoom');
    });
    await Check('desktop: no on-screen keys without a touch screen', async () => {
      assert.strictEqual(await page.locator('#pad').isVisible(), false);
      assert.ok(await page.getByText('previous item').isVisible(), 'the key list is not shown');
    });
    const rate = await MeasureTickRate(page, 3000);
    console.log(`# tick rate: ${rate.toFixed(1)} UpdateGL ticks/s over 3 s (the design's rate is 100)`);

    const titles = { start: first.title };
    await Check('desktop: an arrow key changes the title strip', async () => {
      await page.keyboard.press('ArrowDown');
      titles.next = (await WaitForTitle(page, 'a new title after Down', t => Differing(t, titles.start) >= 100)).title;
      await WaitForColumnAtRest(page);
    });
    await Check('desktop: a digit key changes the title strip back', async () => {
      await page.keyboard.press('Digit4');
      await WaitForTitle(page, 'the first title after 4', t => Differing(t, titles.start) === 0);
      await WaitForColumnAtRest(page);
    });
    await page.screenshot({ path: path.join(outDir, 'web-desktop.png') });
    await Check('desktop: Escape ends the demo and the page says so', async () => {
      await page.keyboard.press('Escape');
      await WaitFor('the page to say the demo has ended', kKeyMs, async () => {
        const state = await page.evaluate(() => document.body.dataset.state);
        const notice = page.locator('#message');
        return { ok: state === 'ended' && await notice.isVisible() && /has ended/.test(await notice.textContent()), why: `state ${state}` };
      });
      assert.strictEqual(await page.locator('#canvas').isVisible(), false, 'the ended demo still shows its canvas');
      const rest = await MeasureTickRate(page, 500);
      assert.strictEqual(rest, 0, 'the loop still runs after Escape');
      await page.screenshot({ path: path.join(outDir, 'web-ended.png') });
    });
    await Check('desktop: reloading starts the demo again', async () => {
      await page.reload({ timeout: kPageMs });
      await WaitForRunning(page);
      await WaitFor('the splash logo after the reload', kSplashMs, async () => SplashSeen(await Grab(page)), 50);
    });
    return { titles, rate, errors: browser.errors };
  } finally {
    await browser.close();
  }
}

async function TouchRun(chromiumPath, url, titles) {
  const browser = await OpenBrowser(chromiumPath, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const { page } = browser;
  try {
    await page.goto(url, { timeout: kPageMs });
    await WaitForRunning(page);
    await Check('touch: the canvas sits at a whole zoom above the on-screen keys', async () => {
      await CheckPlacement(page, 'touch');
      assert.ok(await page.locator('#pad').isVisible(), 'no on-screen keys on a touch screen');
      const pad = await page.locator('#pad').boundingBox();
      const screen = await page.locator('#canvas').boundingBox();
      assert.ok(pad.y >= screen.y + screen.height && pad.y + pad.height <= 844,
        `on-screen keys at ${JSON.stringify(pad)} overlap the screen or leave the window`);
    });
    let first;
    await Check('touch: the menu shows after the splash', async () => {
      first = await WaitForSettledTitle(page, 'the settled menu', kSplashMs + kMenuMs);
      assert.ok(Differing(first.title, titles.start) === 0, 'the touch run starts on another title than the keyboard run');
    });
    await Check('touch: the on-screen right arrow changes the title strip as the Down key did', async () => {
      await page.getByRole('button', { name: 'Right' }).tap();
      await WaitForTitle(page, 'the next title after a tap on Right', t => Differing(t, titles.next) === 0);
      await WaitForColumnAtRest(page);
    });
    await Check('touch: the on-screen 4 changes it back', async () => {
      await page.getByRole('button', { name: '4', exact: true }).tap();
      await WaitForTitle(page, 'the first title after a tap on 4', t => Differing(t, titles.start) === 0);
      await WaitForColumnAtRest(page);
    });
    await Check('touch: the on-screen up arrow goes back one item', async () => {
      await page.getByRole('button', { name: 'Up' }).tap();
      await WaitForTitle(page, 'another title after a tap on Up',
        t => Differing(t, titles.start) >= 100 && Differing(t, titles.next) >= 100);
    });
    await page.screenshot({ path: path.join(outDir, 'web-touch.png') });
    return { errors: browser.errors };
  } finally {
    await browser.close();
  }
}

async function Main() {
  assert.ok(fs.existsSync(path.join(buildDir, 'menu3d.html')), `no menu3d.html in ${buildDir}: build the web target first`);
  fs.mkdirSync(outDir, { recursive: true });
  const chromiumPath = FindChromium();
  const server = StartServer(buildDir);
  const watchdog = setTimeout(() => {
    console.error(`web test: still running after ${kWholeRunMs / 1000} s, stopping`);
    StopProcess(server.pid);
    process.exit(1);
  }, kWholeRunMs);
  let failed = 0;
  try {
    const url = `http://127.0.0.1:${await server.port}/menu3d.html`;
    const keyboard = await KeyboardRun(chromiumPath, url);
    const touch = await TouchRun(chromiumPath, url, keyboard.titles);
    await Check('no errors on the console in either run', async () => {
      const errors = keyboard.errors.concat(touch.errors);
      assert.deepStrictEqual(errors, [], errors.join('\n'));
    });
    console.log(`# screenshots in ${outDir}`);
  } catch (err) {
    failed = 1;
    console.log(`not ok ${passed + 1} - ${err.message}`);
    if (!(err instanceof assert.AssertionError))
      console.log(err.stack);
  } finally {
    clearTimeout(watchdog);
    StopProcess(server.pid);
  }
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

Main();
