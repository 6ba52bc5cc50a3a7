// The page's picture beside the recorder's frame of the same state: the
// splash with the logo unveiled, the menu at rest on each of the six items,
// and two frames of a scroll (its first and its eighth), at zoom 1 and at
// zoom 2 (the page draws at the zoom it shows, the recorder with --zoom).
//   node conformance.js WEB_BUILD_DIR RECORDER OUT_DIR
//
// The page runs in real time and the recorder on a virtual clock, so the
// states are met by what they are, not by when: the page is read once its
// picture holds still on the state, and a scroll frame is held by the page
// (WebHoldAfterFrames) the same number of drawn frames after the key as the
// recorder's frame is passes after its key. The model spins at one degree
// per tick, which the two cannot share; where it shows is found from the
// recorder's own frames of each state at rest at 12 spin angles over a full
// turn (the box around every pixel that differs among them), and left out
// of both pictures.
//
// Another rasteriser draws the page (WebGL in Chromium, on SwiftShader
// without a GPU), so the pictures are compared region by region with the
// mean absolute difference per channel (0 to 255) and a bound for each
// region; see kTolerance for the figures the bounds rest on.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { DecodePng } = require('./png');
const H = require('./harness');

const webDir = path.resolve(process.argv[2] || '');
const recorder = path.resolve(process.argv[3] || '');
const outDir = path.resolve(process.argv[4] || path.join(webDir, 'conformance'));

// Bounds on the mean absolute difference per channel, by region. Measured
// (Chromium 156 on SwiftShader against Mesa's llvmpipe), the largest over
// all states: at zoom 1 icons 0.54, shadow margins 0.35, title 0.31, the
// rest of the panel 0.26, the column mid-scroll 0.39, splash logo 0.02,
// splash black 0; at zoom 2 icons 0.28, shadows 0.41, title 0.23, panel
// 0.18, column 0.23. The bound, 1.5 everywhere, is about three times the
// largest. The shadow fault of the GL emulation's stale texture coordinates
// (the shadow image tiled over each shadow quad) measured 32.7 in the
// shadow margins (mean luminance 63.5 on the page, 92.2 in the recorder's
// frame), 4.0 in the scrolling column and 1.6 in the icons.
const kTolerance = { icons: 1.5, shadows: 1.5, title: 1.5, panel: 1.5, logo: 1.5, black: 1.5, column: 1.5 };

const kItems = [4, 1, 2, 3, 5, 6];  // the order the page visits them, 4 first
const kRestAngles = 12;              // frames per rest state, 30 passes apart
const kSplashPass = 100;             // the logo stands unveiled from pass 30 to 170
const kScrollFrames = [8, 1];        // frames of a Down step held and compared

// Icon rectangles at rest, places 1 to 4 (the enlarged selected icon at
// place 3), and the shadow margins right of and below each.
const kIcons = [
  { x0: 7, y0: 15, x1: 52, y1: 73 }, { x0: 7, y0: 92, x1: 52, y1: 150 },
  { x0: 7, y0: 160, x1: 68, y1: 238 }, { x0: 7, y0: 247, x1: 52, y1: 305 },
];
const kShadow = 6;  // pixels, 8 for the enlarged icon
const kTitle = { x0: 104, y0: 288, x1: 239, y1: 311 };
const kColumn = { x0: 0, y0: 0, x1: 79, y1: 319 };
const kLogo = { x0: 0, y0: 83, x1: 239, y1: 236 };

function Inside(r, x, y) { return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1; }

// Which region a screen pixel belongs to, per kind of state.
function RestRegion(x, y) {
  for (const [i, r] of kIcons.entries()) {
    if (Inside(r, x, y))
      return 'icons';
    const s = i === 2 ? kShadow + 2 : kShadow;
    if (Inside({ x0: r.x1 + 1, y0: r.y0 + s, x1: r.x1 + s, y1: r.y1 + s }, x, y) ||
        Inside({ x0: r.x0 + s, y0: r.y1 + 1, x1: r.x1 + s, y1: r.y1 + s }, x, y))
      return 'shadows';
  }
  return Inside(kTitle, x, y) ? 'title' : 'panel';
}
function ScrollRegion(x, y) {
  return Inside(kColumn, x, y) ? 'column' : Inside(kTitle, x, y) ? 'title' : 'panel';
}
function SplashRegion(x, y) { return Inside(kLogo, x, y) ? 'logo' : 'black'; }

// The recorder's schedule: passes of every state and the keys between.
function Schedule() {
  const keys = [], states = [];
  states.push({ name: 'splash', frames: [kSplashPass], region: SplashRegion });
  let pass = 300;  // the menu's fade is over by pass 250
  kItems.forEach((item, n) => {
    if (n > 0) {
      keys.push(`${pass}:${item}`);
      pass += 40;  // the longest jump here takes 28 frames
    }
    const frames = [];
    for (let j = 0; j < kRestAngles; j++)
      frames.push(pass + 30 * j);
    states.push({ name: `rest on ${item}`, item, frames, region: RestRegion });
    pass += 30 * kRestAngles + 10;
  });
  // Down steps from 6: the selection, and with it the model, changes at the key.
  let item = kItems[kItems.length - 1];
  for (const k of kScrollFrames) {
    keys.push(`${pass}:Down`);
    item = item % 6 + 1;
    states.push({ name: `scroll frame ${k}`, scroll: k, to: item, frames: [pass + k - 1], region: ScrollRegion,
      maskFrom: `rest on ${item}` });
    pass += 40;
  }
  return { keys, states, passes: pass };
}

function Record(schedule, zoom, into = outDir, exe = recorder) {
  const dir = path.join(into, `recorder-zoom${zoom}`);
  fs.rmSync(dir, { recursive: true, force: true });
  const keyFile = path.join(into, 'keys.txt');
  fs.writeFileSync(keyFile, schedule.keys.join('\n') + '\n');
  const frames = [].concat(...schedule.states.map(s => s.frames));
  execFileSync(exe, ['--passes', String(schedule.passes), '--keys', keyFile, '--zoom', String(zoom),
    '--frames', frames.join(','), '--out', dir], { stdio: 'inherit', timeout: 300000 });
  const read = p => DecodePng(fs.readFileSync(path.join(dir, `frame-${String(p).padStart(6, '0')}.png`)));
  for (const s of schedule.states)
    s[`rec${zoom}`] = s.frames.map(read);
}

// Screen pixels (240 x 320) where the model shows: the box around every
// pixel that differs among the rest frames, widened by 3 pixels (the frames
// sample the turn; the box also holds the angles between them).
function SpinMask(frames) {
  const z = frames[0].width / 240, box = { x0: 240, y0: 320, x1: -1, y1: -1 };
  for (const f of frames.slice(1)) {
    for (let i = 0; i < f.rgb.length; i++) {
      if (f.rgb[i] !== frames[0].rgb[i]) {
        const p = Math.floor(i / 3), x = Math.floor((p % f.width) / z), y = Math.floor(Math.floor(p / f.width) / z);
        Object.assign(box, { x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x), y1: Math.max(box.y1, y) });
      }
    }
  }
  assert.ok(box.x1 >= 0, 'the rest frames are all alike: the model does not spin');
  const mask = new Uint8Array(240 * 320);
  for (let y = Math.max(0, box.y0 - 3); y <= Math.min(319, box.y1 + 3); y++)
    for (let x = Math.max(0, box.x0 - 3); x <= Math.min(239, box.x1 + 3); x++)
      mask[y * 240 + x] = 1;
  return mask;
}

// Mean absolute difference per channel and mean luminance of both, per
// region, over the display pixels of the screen pixels outside the mask.
function Compare(page, rec, mask, regionOf) {
  assert.strictEqual(page.width, rec.width, `the page shows ${page.width} pixels across, the recorder's frame has ${rec.width}`);
  const z = rec.width / 240, sums = {};
  for (let y = 0; y < rec.height; y++) {
    for (let x = 0; x < rec.width; x++) {
      const sx = Math.floor(x / z), sy = Math.floor(y / z);
      if (mask && mask[sy * 240 + sx])
        continue;
      const r = regionOf(sx, sy), o = (y * rec.width + x) * 3;
      const s = sums[r] || (sums[r] = { n: 0, diff: 0, lumPage: 0, lumRec: 0 });
      s.n++;
      for (let c = 0; c < 3; c++)
        s.diff += Math.abs(page.rgb[o + c] - rec.rgb[o + c]);
      s.lumPage += 0.299 * page.rgb[o] + 0.587 * page.rgb[o + 1] + 0.114 * page.rgb[o + 2];
      s.lumRec += 0.299 * rec.rgb[o] + 0.587 * rec.rgb[o + 1] + 0.114 * rec.rgb[o + 2];
    }
  }
  const out = {};
  for (const [r, s] of Object.entries(sums))
    out[r] = { mad: s.diff / (3 * s.n), lumPage: s.lumPage / s.n, lumRec: s.lumRec / s.n, pixels: s.n };
  return out;
}

// The page's canvas once two screenshots in a row agree outside the mask.
async function StillPicture(page, mask, what) {
  let before = null;
  const found = await H.WaitFor(what, 20000, async () => {
    const now = (await H.Grab(page)).full;
    let changed = before === null ? -1 : 0;
    const box = { x0: 240, y0: 320, x1: -1, y1: -1 };
    if (before) {
      const z = now.width / 240;
      for (let i = 0; i < now.rgb.length; i += 3) {
        const p = i / 3, sx = Math.floor((p % now.width) / z), sy = Math.floor(Math.floor(p / now.width) / z);
        if (!(mask && mask[sy * 240 + sx]) && now.rgb[i] !== before.rgb[i]) {
          changed++;
          Object.assign(box, { x0: Math.min(box.x0, sx), y0: Math.min(box.y0, sy), x1: Math.max(box.x1, sx), y1: Math.max(box.y1, sy) });
        }
      }
    }
    before = now;
    return { ok: changed === 0, picture: now,
      why: `${changed} pixels changed between two screenshots, screen pixels ${JSON.stringify(box)}` };
  }, 150);
  return found.picture;
}

async function SelectedName(page) {
  return page.evaluate(() => document.getElementById('selected').textContent);
}

async function RunPage(browser, url, schedule, zoom, viewport, report) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  H.CollectErrors(page, errors);
  try {
    await page.goto(url, { timeout: 30000 });
    await H.WaitForRunning(page, 30000);
    const shown = await page.evaluate(() => Number(document.getElementById('canvas').dataset.zoom));
    assert.strictEqual(shown, zoom, `the page chose zoom ${shown} in a ${viewport.width} x ${viewport.height} window`);
    const names = await page.evaluate(() => Array.from(document.querySelectorAll('#items li'), li => li.textContent));
    // Every region is measured and reported before any bound is applied.
    const failed = [];
    const check = (state, picture, mask) => {
      const figures = Compare(picture, state[`rec${zoom}`][0], mask, state.region);
      for (const [region, f] of Object.entries(figures)) {
        report.push({ zoom, state: state.name, region, ...f });
        if (!(f.mad <= kTolerance[region]))
          failed.push(`zoom ${zoom}, ${state.name}, ${region}: mean difference ${f.mad.toFixed(2)} over ${f.pixels} ` +
            `pixels, bound ${kTolerance[region]} (mean luminance page ${f.lumPage.toFixed(1)}, recorder ${f.lumRec.toFixed(1)})`);
      }
    };
    for (const state of schedule.states) {
      if (state.name === 'splash') {
        check(state, await StillPicture(page, null, 'the unveiled splash'), null);
      } else if (state.item) {
        if (state.item !== 4)
          await page.keyboard.press(`Digit${state.item}`);
        await H.WaitFor(`item ${state.item} to be named`, 10000,
          async () => ({ ok: await SelectedName(page) === names[state.item - 1] }));
        const mask = state.masks[zoom];
        check(state, await StillPicture(page, mask, `the menu at rest on ${state.item}`), mask);
      } else {
        const mask = schedule.states.find(s => s.name === state.maskFrom).masks[zoom];
        await page.evaluate(frames => { Module._WebKeyPress(0x28); Module._WebHoldAfterFrames(frames); }, state.scroll);
        check(state, await StillPicture(page, mask, `scroll frame ${state.scroll} held`), mask);
        await page.evaluate(() => Module._WebReleaseHold());
        await H.WaitFor('the scroll to end', 10000, async () =>
          ({ ok: await SelectedName(page) === names[state.to - 1] }));
        await H.Sleep(400);
      }
    }
    assert.deepStrictEqual(failed, [], failed.join('\n'));
    assert.deepStrictEqual(errors, [], errors.join('\n'));
  } finally {
    await context.close();
  }
}

async function Main() {
  fs.mkdirSync(outDir, { recursive: true });
  const schedule = Schedule();
  Record(schedule, 1);
  Record(schedule, 2);
  for (const s of schedule.states)
    if (s.item)
      s.masks = { 1: SpinMask(s.rec1), 2: SpinMask(s.rec2) };
  const server = H.StartServer(webDir);
  const browser = await H.LaunchBrowser(H.FindChromium());
  const report = [];
  let failure = null;
  try {
    // ?sharp: the page keeps drawing at its zoom however slow the browser.
    const url = `http://127.0.0.1:${await server.port}/menu3d.html?sharp`;
    // Windows in which the page's layout gives zoom 1 and zoom 2.
    await RunPage(browser, url, schedule, 1, { width: 640, height: 400 }, report);
    await RunPage(browser, url, schedule, 2, { width: 1000, height: 720 }, report);
  } catch (err) {
    failure = err;
  } finally {
    await browser.close();
    H.StopProcess(server.pid);
  }
  console.log('zoom  state            region    mean diff  lum page  lum rec  bound');
  for (const r of report)
    console.log(`${String(r.zoom).padEnd(5)} ${r.state.padEnd(16)} ${r.region.padEnd(9)} ${r.mad.toFixed(2).padStart(9)} ` +
      `${r.lumPage.toFixed(1).padStart(9)} ${r.lumRec.toFixed(1).padStart(8)} ${String(kTolerance[r.region]).padStart(6)}`);
  if (failure) {
    console.log(`not ok - ${failure.message}`);
    if (!(failure instanceof assert.AssertionError))
      console.log(failure.stack);
    process.exitCode = 1;
  } else {
    console.log(`conformance: ${report.length} region comparisons within their bounds`);
  }
}

if (require.main === module)
  Main();

module.exports = { kTolerance, Record, SpinMask, Compare, StillPicture, RestRegion, ScrollRegion, SplashRegion };
