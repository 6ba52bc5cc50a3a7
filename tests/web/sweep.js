// The page at many window sizes: every part of it that shows lies inside
// the window and off the picture, and the picture has the largest whole
// zoom in device pixels that leaves room for the controls. One browser;
// one context per kind of device (desktop or touch, device pixel ratio 1, 2
// or 3), resized through the grid, so the demo loads six times in all.
'use strict';
const assert = require('assert');
const H = require('./harness');

// Window sizes in CSS pixels, each also turned sideways: phones, tablets and
// desktop windows from 280 x 480 to 2560 x 1440, with the two that cut the
// page off before (320 x 568 on a phone, a 480 x 640 desktop window).
const kSizes = [
  [280, 480], [320, 568], [360, 640], [375, 667], [390, 844], [412, 915], [480, 640], [540, 720],
  [600, 960], [768, 1024], [800, 1280], [1024, 1366], [1080, 1920], [600, 800], [768, 1366],
  [1024, 1280], [1080, 1440], [1440, 2560], [393, 873], [430, 932], [412, 732],
];
// Phones (either way up) whose on-screen keys must be a finger's size, 44
// CSS pixels or more, at device ratios 2 and 3: room for them costs the
// notes, never the keys.
const kFingerKey = 44;
const kPhones = new Set(['393 x 873', '430 x 932', '915 x 412', '732 x 412', '390 x 844', '412 x 915',
  '375 x 667', '360 x 640'].flatMap(s => { const [w, h] = s.split(' x '); return [`${w} x ${h}`, `${h} x ${w}`]; }));
const kDevices = [];
for (const touch of [false, true])
  for (const dpr of [1, 2, 3])
    kDevices.push({ touch, dpr });

// The page's own margins around the screen and between screen and notes.
function Margins(W, H) { return Math.min(W, H) < 600 ? { m: 8, gap: 12 } : { m: 16, gap: 24 }; }

// Boxes of everything the page shows, in CSS pixels.
function Layout() {
  const shown = el => {
    const r = el.getBoundingClientRect(), s = getComputedStyle(el);
    return r.width > 0 && r.height > 0 && s.visibility !== 'hidden' && !el.closest('.sr-only') ? r : null;
  };
  const canvas = document.getElementById('canvas');
  const parts = [];
  for (const el of document.querySelectorAll('aside h1, aside p, aside dl, aside ol, #controls button, #confirm span, #notice, #notice button')) {
    const r = shown(el);
    if (r)
      parts.push({ what: el.id || el.textContent.trim().slice(0, 24) || el.tagName, x0: r.left, y0: r.top, x1: r.right, y1: r.bottom });
  }
  const c = shown(canvas), controls = shown(document.getElementById('controls'));
  return {
    W: innerWidth, H: innerHeight, dpr: devicePixelRatio, parts,
    canvas: c && { x0: c.left, y0: c.top, x1: c.right, y1: c.bottom, w: c.width, h: c.height },
    zoom: Number(canvas.dataset.zoom), fit: canvas.dataset.fit, bufferW: canvas.width,
    controls: controls && { w: controls.width, h: controls.height },
    keys: Array.from(document.querySelectorAll('#pad button'), b => b.getBoundingClientRect())
      .filter(r => r.width > 0).map(r => Math.min(r.width, r.height)),
  };
}

// What is wrong with one layout, or null.
function Fault(l) {
  const e = 0.01;
  for (const p of l.parts.concat(l.canvas ? [{ what: 'canvas', ...l.canvas }] : []))
    if (p.x0 < -e || p.y0 < -e || p.x1 > l.W + e || p.y1 > l.H + e)
      return `${p.what} at ${[p.x0, p.y0, p.x1, p.y1].map(v => v.toFixed(1)).join(', ')} leaves the window`;
  if (!l.canvas)
    return 'no picture';
  for (const p of l.parts)
    if (p.x0 < l.canvas.x1 - e && p.x1 > l.canvas.x0 + e && p.y0 < l.canvas.y1 - e && p.y1 > l.canvas.y0 + e)
      return `${p.what} lies over the picture`;
  if (l.fit === 'whole') {
    if (Math.abs(l.canvas.w * l.dpr - 240 * l.zoom) > 0.01 || l.bufferW !== 240 * l.zoom)
      return `zoom ${l.zoom} shown ${l.canvas.w} CSS pixels wide, drawn ${l.bufferW} wide`;
  } else if (l.canvas.w >= 240 / l.dpr - e) {
    return `a smaller picture (${l.canvas.w} wide) although zoom 1 is ${240 / l.dpr} wide`;
  }
  // One zoom more, with the controls as they are now, fits neither beside
  // nor below the picture (up to zoom 8, the largest the page draws).
  const next = l.fit === 'whole' ? l.zoom + 1 : 1;
  if (next <= 8 && l.controls) {
    const { m, gap } = Margins(l.W, l.H);
    const w = 240 * next / l.dpr, h = 320 * next / l.dpr, c = l.controls;
    const beside = w + gap + c.w <= l.W - 2 * m && Math.max(h, c.h) <= l.H - 2 * m;
    const below = Math.max(w, c.w) <= l.W - 2 * m && h + gap + c.h <= l.H - 2 * m;
    if (beside || below)
      return `zoom ${l.fit === 'whole' ? l.zoom : 'below 1'} where zoom ${next} leaves room for the controls ${beside ? 'beside' : 'below'}`;
  }
  return null;
}

async function Sweep(chromiumPath, url, Check) {
  const browser = await H.LaunchBrowser(chromiumPath);
  const errors = [];
  try {
    await Check(`sweep: ${kSizes.length * 2} window sizes, desktop and touch, device ratios 1 to 3: ` +
                'everything inside the window, the largest zoom', async () => {
      const faults = [];
      let count = 0;
      for (const { touch, dpr } of kDevices) {
        const context = await browser.newContext({ viewport: { width: 800, height: 600 }, deviceScaleFactor: dpr,
          isMobile: touch, hasTouch: touch });
        const page = await context.newPage();
        H.CollectErrors(page, errors);
        await page.goto(url, { timeout: 30000 });
        await H.WaitForRunning(page, 30000);
        for (const [w, h] of kSizes) {
          for (const [W, Hh] of [[w, h], [h, w]]) {
            await page.setViewportSize({ width: W, height: Hh });
            await page.evaluate(() => new Promise(r => requestAnimationFrame(() => r())));
            const layout = await page.evaluate(Layout);
            assert.ok(layout.W === W && layout.H === Hh, `the window is ${layout.W} x ${layout.H}, not ${W} x ${Hh}`);
            let fault = Fault(layout);
            if (!fault && touch && dpr >= 2 && kPhones.has(`${W} x ${Hh}`) &&
                (layout.keys.length === 0 || Math.min(...layout.keys) < kFingerKey))
              fault = `on-screen keys of ${Math.min(...layout.keys)} CSS pixels`;
            count++;
            if (fault)
              faults.push(`${touch ? 'touch' : 'desktop'} ${W} x ${Hh} at ratio ${dpr}: ${fault}`);
          }
        }
        // The end screen, at the smallest size each way.
        await page.keyboard.press('Escape');
        await H.WaitFor('the end screen', 8000, async () => ({ ok: await page.evaluate(() => document.body.dataset.state) === 'ended' }));
        for (const [W, Hh] of [[280, 480], [480, 280]]) {
          await page.setViewportSize({ width: W, height: Hh });
          await page.evaluate(() => new Promise(r => requestAnimationFrame(() => r())));
          const layout = await page.evaluate(Layout);
          for (const p of layout.parts)
            if (p.x0 < 0 || p.y0 < 0 || p.x1 > W || p.y1 > Hh)
              faults.push(`${touch ? 'touch' : 'desktop'} ended, ${W} x ${Hh} at ratio ${dpr}: ${p.what} leaves the window`);
        }
        await context.close();
      }
      console.log(`# sweep: ${count} layouts, ${faults.length} faults`);
      assert.deepStrictEqual(faults, [], faults.join('\n'));
    });
  } finally {
    await browser.close();
  }
  return { errors };
}

module.exports = { Sweep, Fault, Layout };
