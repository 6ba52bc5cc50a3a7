// What the web tests share: the static server and the browser, both child
// processes of the test stopped by their pids; waits with a bound; and the
// canvas as the page shows it, read from screenshots.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');
const { DecodePng } = require('./png');

function Sleep(ms) { return new Promise(resolve => setTimeout(resolve, ms)); }

// Calls probe until it answers { ok: true }, at most ms long; the answer's
// why goes into the error.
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

// The static server (serve.js, with its options in args), a child process
// of ours stopped by its pid.
function StartServer(dir, args = []) {
  const child = spawn(process.execPath, [path.join(__dirname, 'serve.js'), dir, ...args], { stdio: ['ignore', 'pipe', 'inherit'] });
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

function BrowserArgs() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');  // Chromium will not start as root with its sandbox
  return args;
}

// Chromium's note that reading a WebGL canvas back waits for the GPU: the
// tests' own screenshots cause it, not the page.
const kScreenshotStall = /^\[\.WebGL-[0-9a-fx]+\]GL Driver Message \(OpenGL, Performance, [^)]*\): GPU stall due to ReadPixels/;

// Console warnings and errors and uncaught exceptions of a page, collected
// for the end.
function CollectErrors(page, errors) {
  page.on('console', msg => {
    if ((msg.type() === 'error' || msg.type() === 'warning') && !kScreenshotStall.test(msg.text())) {
      const where = msg.location() && msg.location().url;
      errors.push(`console ${msg.type()}: ${msg.text()}${where ? ` (${where})` : ''}`);
    }
  });
  page.on('pageerror', err => errors.push(`uncaught: ${err.message}`));
}

// One fresh browser profile with one page.
async function OpenBrowser(executablePath, contextOptions) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'menu3d-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args: BrowserArgs(), timeout: 60000, ...contextOptions,
  });
  const page = context.pages()[0] || await context.newPage();
  const errors = [];
  CollectErrors(page, errors);
  return {
    page, errors,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One browser for many short contexts (each new context is a fresh profile).
async function LaunchBrowser(executablePath) {
  return chromium.launch({ executablePath, headless: true, args: BrowserArgs(), timeout: 60000 });
}

// Chromium driven over the DevTools protocol alone, on a pipe, with no
// Playwright between: Playwright keeps its pages "visible" even behind
// another tab, so a page really hidden needs a browser of this kind. A
// child process of ours, stopped by its pid.
function LaunchRawBrowser(executablePath) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'menu3d-web-raw-'));
  const child = spawn(executablePath, ['--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    ...BrowserArgs(), 'about:blank'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const pending = new Map(), listeners = [];
  let nextId = 0, text = '';
  child.stdio[4].setEncoding('utf8');
  child.stdio[4].on('data', chunk => {
    text += chunk;
    let end;
    while ((end = text.indexOf('\0')) >= 0) {
      const message = JSON.parse(text.slice(0, end));
      text = text.slice(end + 1);
      const waiter = pending.get(message.id);
      if (message.method)
        listeners.forEach(listen => listen(message));
      if (waiter) {
        pending.delete(message.id);
        if (message.error)
          waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
        else
          waiter.resolve(message.result);
      }
    }
  });
  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    const id = ++nextId;
    pending.set(id, { resolve, reject, method });
    child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  });
  return {
    pid: child.pid, send,
    // Calls listen with every event: { method, params, sessionId }.
    on(listen) { listeners.push(listen); },
    // The value of an expression in a page's session.
    async evaluate(sessionId, expression) {
      const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, sessionId);
      if (r.exceptionDetails)
        throw new Error(`${expression}: ${r.exceptionDetails.text}`);
      return r.result.value;
    },
    // Asks the browser to close, which waits for its helper processes (a
    // SIGTERM to it alone left them writing to the profile as it was
    // removed); stopped by its pid where it does not end within 10 s.
    close() {
      const exited = new Promise(resolve => {
        if (child.exitCode !== null || child.signalCode !== null)
          resolve();
        child.on('exit', resolve);
      });
      send('Browser.close').catch(() => {});
      const timer = setTimeout(() => StopProcess(child.pid), 10000);
      return exited.then(() => {
        clearTimeout(timer);
        fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
      });
    },
  };
}

async function WaitForRunning(page, ms) {
  await WaitFor('the demo to start', ms, async () => {
    const state = await page.evaluate(() => document.body.dataset.state);
    if (state === 'failed')
      throw new Error('the page reports: ' + await page.locator('#message').textContent());
    return { ok: state === 'running', why: `page state ${state}` };
  });
}

// What the canvas shows. The canvas draws the screen at a whole zoom, one
// device pixel per pixel of its drawing buffer: full holds every display
// pixel; px and region read the 240 x 320 screen, one sample per screen
// pixel at the centre of its square. unsharp counts display pixels that
// differ from their neighbours where the canvas is drawn at zoom 1 and
// shown larger (then each square must be one colour).
async function Grab(page) {
  const png = DecodePng(await page.locator('#canvas').screenshot({ timeout: 10000 }));
  const scale = png.width / 240;
  assert.ok(Number.isInteger(scale) && png.height === 320 * scale,
    `the canvas shows at ${png.width} x ${png.height} display pixels, not a whole multiple of 240 x 320`);
  const at = (px, py) => ((py * png.width) + px) * 3;
  const rgb = Buffer.alloc(240 * 320 * 3);
  for (let y = 0; y < 320; y++) {
    for (let x = 0; x < 240; x++) {
      const c = at(x * scale + (scale >> 1), y * scale + (scale >> 1));
      png.rgb.copy(rgb, (y * 240 + x) * 3, c, c + 3);
    }
  }
  return {
    scale, full: png,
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

// The checks of one test program, numbered in TAP's form: "ok N - name" for
// each that passes; the first that fails ends the run as "not ok N".
let passed = 0;
async function Check(name, body) {
  await body();
  passed++;
  console.log(`ok ${passed} - ${name}`);
}

// Runs body, whose checks are Check calls, under a watchdog that stops the
// server and ends the process after limitMs; close, then stopping the
// server, end every other way out. Sets the exit status.
async function RunChecks(name, limitMs, server, body, close = async () => {}) {
  const watchdog = setTimeout(() => {
    console.error(`${name}: still running after ${limitMs / 1000} s, stopping`);
    StopProcess(server.pid);
    process.exit(1);
  }, limitMs);
  let failed = 0;
  try {
    await body();
  } catch (err) {
    failed = 1;
    console.log(`not ok ${passed + 1} - ${err.message}`);
    if (!(err instanceof assert.AssertionError))
      console.log(err.stack);
  } finally {
    clearTimeout(watchdog);
    await close();
    StopProcess(server.pid);
  }
  console.log(`${name}: ${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

module.exports = {
  Sleep, WaitFor, FindChromium, StartServer, StopProcess, OpenBrowser, LaunchBrowser, LaunchRawBrowser, CollectErrors,
  WaitForRunning, Grab, Check, RunChecks,
};
