// The web build in headless Chromium, checked as a user would check it: the
// page is served on 127.0.0.1, opened in a fresh browser profile, and read
// only through screenshots and what the page shows. The splash, then the
// menu; keys, on-screen buttons, clicks, the wheel, taps and swipes change
// the selection (the title strip and the page's live region); Escape, or on
// a touch screen "End demo" confirmed, ends the demo and "Start again"
// starts it; the layout over a sweep of window sizes (sweep.js); nothing on
// the console is an error.
//   node web_test.js BUILD_DIR [OUT_DIR]
// BUILD_DIR holds menu3d.html; screenshots of both runs go to OUT_DIR.
//
// Headless Chromium draws frames only now and then, so every wait is on
// real time and on the picture, each with a bound.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const H = require('./harness');
const { Sleep, WaitFor, FindChromium, StartServer, OpenBrowser, Grab, Check } = H;
const { Sweep } = require('./sweep');

const buildDir = path.resolve(process.argv[2] || '');
const outDir = path.resolve(process.argv[3] || path.join(buildDir, 'web-test'));

// The title strip, in canvas pixels (x from 104, y from 288, inclusive).
const kTitle = { x0: 104, y0: 288, x1: 239, y1: 311 };
// The icon column, which moves while a scroll runs.
const kColumn = { x0: 0, y0: 0, x1: 70, y1: 319 };
// The splash's logo quad covers rows 83 to 236; above and below is black.
const kLogoTop = 83, kLogoBottom = 236;
// The centres of the icons at rest, places 1 to 4 (3 is the selected one),
// in screen pixels.
const kPlaces = [[30, 44], [30, 121], [38, 199], [30, 276]];

const kPageMs = 30000;   // page load up to the demo's first pass
const kSplashMs = 15000; // load to a visible logo
const kMenuMs = 20000;   // logo to a settled menu
const kKeyMs = 8000;     // a key to its effect on the picture
const kWholeRunMs = 420000;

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
  await H.WaitForRunning(page, kPageMs);
}

// A browser with the page loaded and the demo running; closed again if
// either fails, else the caller closes it.
async function OpenRunningPage(chromiumPath, url, contextOptions) {
  const browser = await OpenBrowser(chromiumPath, contextOptions);
  try {
    await browser.page.goto(url, { timeout: kPageMs });
    await WaitForRunning(browser.page);
  } catch (e) {
    await browser.close();
    throw e;
  }
  return browser;
}

// The canvas sits inside the window at a whole zoom in device pixels and
// draws at that size, so each pixel of its drawing buffer is one device
// pixel (a sharp picture), and no larger zoom would fit.
async function CheckPlacement(page, label) {
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height, W: innerWidth, H: innerHeight, dpr: devicePixelRatio,
      bw: c.width, bh: c.height, zoom: Number(c.dataset.zoom), focus: document.activeElement && document.activeElement.id };
  });
  const zoom = box.w * box.dpr / 240;
  assert.ok(Number.isInteger(zoom) && zoom >= 1 && Math.abs(box.h * box.dpr - 320 * zoom) < 0.01,
    `${label}: canvas shown at ${box.w} x ${box.h} CSS pixels (device ratio ${box.dpr}), not a whole multiple of 240 x 320`);
  assert.ok(box.bw === 240 * zoom && box.bh === 320 * zoom,
    `${label}: the canvas draws at ${box.bw} x ${box.bh} and shows at zoom ${zoom}: not one device pixel per pixel`);
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.w <= box.W && box.y + box.h <= box.H,
    `${label}: canvas ${JSON.stringify(box)} does not fit the ${box.W} x ${box.H} window`);
  assert.ok(box.W * box.dpr < 240 * (zoom + 1) || box.H * box.dpr < 320 * (zoom + 1) || zoom === 8,
    `${label}: zoom ${zoom} leaves room for a larger one`);
  assert.strictEqual(box.focus, 'canvas', `${label}: the canvas does not have the focus`);
  return zoom;
}


// UpdateGL ticks and loop passes per second of the page's clock.
async function MeasureTickRate(page, ms) {
  const read = () => page.evaluate(() => [performance.now(), Module._WebUpdateTicks(), Module._WebPasses()]);
  const [t0, n0, p0] = await read();
  await Sleep(ms);
  const [t1, n1, p1] = await read();
  return { ticks: (n1 - n0) * 1000 / (t1 - t0), passes: (p1 - p0) * 1000 / (t1 - t0) };
}

// The selection as the page's live region names it, once the menu rests.
async function WaitForNamed(page, item, what) {
  await WaitFor(what, kKeyMs, async () => {
    const [named, names] = await page.evaluate(() => [document.getElementById('selected').textContent,
      Array.from(document.querySelectorAll('#items li'), li => li.textContent)]);
    return { ok: named === names[item - 1], why: `the live region says "${named}"` };
  });
}

// A point of the 240 x 320 screen in the page's CSS pixels.
async function PagePoint(page, [sx, sy]) {
  const r = await page.locator('#canvas').boundingBox();
  return { x: r.x + sx * r.width / 240, y: r.y + sy * r.height / 320, r };
}

// A finger drawn across the picture, through the DevTools protocol's touch
// events (Playwright has taps only).
async function Swipe(page, cdp, from, dy) {
  const p = await PagePoint(page, from);
  const point = y => [{ x: p.x, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(p.y) });
  for (let i = 1; i <= 6; i++)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(p.y + dy * i / 6) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function EndedPage(page) {
  const state = await page.evaluate(() => document.body.dataset.state);
  const notice = page.locator('#message');
  return { ok: state === 'ended' && await notice.isVisible() && /has ended/.test(await notice.textContent()), why: `state ${state}` };
}

// A browser too slow to draw the picture at its zoom 100 times a second
// (here: the CPU throttled sixfold) gets it drawn at zoom 1 and enlarged,
// at the same place and size, so the demo keeps its pace.
async function PaceRun(chromiumPath, url) {
  const browser = await OpenRunningPage(chromiumPath, url, { viewport: { width: 1280, height: 720 } });
  const { page } = browser;
  try {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    await Check('pace: a slow browser draws at zoom 1 and shows it at the same whole zoom', async () => {
      const canvas = () => page.evaluate(() => {
        const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
        return { draw: Number(c.dataset.draw), zoom: Number(c.dataset.zoom), fit: c.dataset.fit,
          bw: c.width, bh: c.height, w: r.width * devicePixelRatio };
      });
      await WaitFor('the page to draw at zoom 1', 30000, async () => {
        const c = await canvas();
        return { ok: c.draw === 1, why: JSON.stringify(c) };
      }, 250);
      const c = await canvas();
      assert.ok(c.zoom >= 2, `shown at zoom ${c.zoom} in a 1280 x 720 window`);
      assert.strictEqual(c.w, 240 * c.zoom, 'the picture changed its size');
      assert.deepStrictEqual([c.bw, c.bh, c.fit], [240, 320, 'whole'], 'not a zoom 1 drawing enlarged by a whole factor');
    });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const rate = await MeasureTickRate(page, 3000);
    console.log(`# tick rate drawing at zoom 1 in a 1280 x 720 window: ${rate.ticks.toFixed(1)} UpdateGL ticks/s`);
    return { errors: browser.errors };
  } finally {
    await browser.close();
  }
}

async function KeyboardRun(chromiumPath, url) {
  const browser = await OpenRunningPage(chromiumPath, url, { viewport: { width: 1280, height: 720 } });
  const { page } = browser;
  try {
    let zoom;
    await Check('desktop: the canvas sits at a whole zoom that fits the window, drawn at that size, with the focus', async () => {
      zoom = await CheckPlacement(page, 'desktop');
      assert.ok(zoom >= 2, `zoom ${zoom} in a 1280 x 720 window`);
    });
    await Check('desktop: the splash shows the red logo on black in the middle band', async () => {
      await WaitFor('the splash logo', kSplashMs, async () => SplashSeen(await Grab(page)), 50);
    });
    let first;
    await Check('desktop: the menu follows with its title strip, named for screen readers', async () => {
      first = await WaitForSettledTitle(page, 'the settled menu', kMenuMs);
      assert.ok(!SplashSeen(first.frame).ok, 'the splash is still showing');
      assert.strictEqual(first.frame.scale, zoom, 'screenshot scale differs from the page zoom');
      await WaitForNamed(page, 4, 'the live region to name item 4');
    });
    await Check('desktop: no on-screen keys without a touch screen; a full-screen button', async () => {
      assert.strictEqual(await page.locator('#pad').isVisible(), false);
      assert.strictEqual(await page.locator('#end').isVisible(), false);
      assert.ok(await page.getByText('previous item').isVisible(), 'the key list is not shown');
      assert.ok(await page.getByRole('button', { name: 'Full screen' }).isVisible(), 'no full-screen button');
    });
    const rate = await MeasureTickRate(page, 3000);
    console.log(`# tick rate: ${rate.ticks.toFixed(1)} UpdateGL ticks/s and ${rate.passes.toFixed(1)} passes/s over 3 s ` +
      '(the design\'s rate is 100 ticks/s)');
    await Check('desktop: the loop waits between ticks instead of spinning', async () => {
      // A count, not a time: a loop that spins makes thousands of passes a second.
      assert.ok(rate.passes <= 4 * Math.max(rate.ticks, 25), `${rate.passes.toFixed(0)} passes for ${rate.ticks.toFixed(0)} ticks a second`);
    });

    const titles = { start: first.title };
    await Check('desktop: an arrow key changes the title strip', async () => {
      await page.keyboard.press('ArrowDown');
      titles.next = (await WaitForTitle(page, 'a new title after Down', t => Differing(t, titles.start) >= 100)).title;
      await WaitForColumnAtRest(page);
      await WaitForNamed(page, 5, 'the live region to name item 5');
    });
    await Check('desktop: a digit key changes the title strip back', async () => {
      await page.keyboard.press('Digit4');
      await WaitForTitle(page, 'the first title after 4', t => Differing(t, titles.start) === 0);
      await WaitForColumnAtRest(page);
    });
    await Check('desktop: a click on an icon selects its item; a click beside the column does nothing', async () => {
      let p = await PagePoint(page, kPlaces[1]);  // item 3, above the selected 4
      await page.mouse.click(p.x, p.y);
      await WaitForNamed(page, 3, 'the click to select item 3');
      await WaitForColumnAtRest(page);
      p = await PagePoint(page, [160, 250]);
      await page.mouse.click(p.x, p.y);
      await Sleep(300);
      assert.strictEqual(await page.evaluate(() => Module._WebSelectedItem()), 3, 'a click on the panel changed the selection');
      p = await PagePoint(page, kPlaces[3]);  // back to 4
      await page.mouse.click(p.x, p.y);
      await WaitForTitle(page, 'the first title after a click on 4', t => Differing(t, titles.start) === 0);
      await WaitForColumnAtRest(page);
    });
    await Check('desktop: a wheel notch steps one item', async () => {
      const p = await PagePoint(page, [160, 100]);
      await page.mouse.move(p.x, p.y);
      await page.mouse.wheel(0, 100);
      await WaitForTitle(page, 'the next title after a wheel notch', t => Differing(t, titles.next) === 0);
      await WaitForColumnAtRest(page);
      await page.mouse.wheel(0, -100);
      await WaitForTitle(page, 'the first title after a notch back', t => Differing(t, titles.start) === 0);
      await WaitForColumnAtRest(page);
    });
    await page.screenshot({ path: path.join(outDir, 'web-desktop.png') });
    await Check('desktop: Escape ends the demo and the page says so, with one way to start again', async () => {
      await page.keyboard.press('Escape');
      await WaitFor('the page to say the demo has ended', kKeyMs, async () => EndedPage(page));
      assert.strictEqual(await page.locator('#canvas').isVisible(), false, 'the ended demo still shows its canvas');
      assert.strictEqual(await page.locator('#controls').isVisible(), false, 'the controls stay after the end');
      assert.ok(!/reload/i.test(await page.locator('#notice').textContent()), 'the end screen still says to reload');
      const rest = await MeasureTickRate(page, 500);
      assert.strictEqual(rest.ticks, 0, 'the loop still runs after Escape');
      await page.screenshot({ path: path.join(outDir, 'web-ended.png') });
    });
    await Check('desktop: "Start again" starts the demo again', async () => {
      await Promise.all([page.waitForEvent('load', { timeout: kPageMs }), page.getByRole('button', { name: 'Start again' }).click()]);
      await WaitForRunning(page);
      await WaitFor('the splash logo after starting again', kSplashMs, async () => SplashSeen(await Grab(page)), 50);
    });
    return { titles, rate, errors: browser.errors };
  } finally {
    await browser.close();
  }
}

async function TouchRun(chromiumPath, url) {
  let titles;
  const browser = await OpenRunningPage(chromiumPath, url, {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
  const { page } = browser;
  try {
    const cdp = await page.context().newCDPSession(page);
    await Check('touch: the canvas sits at a whole zoom above the on-screen keys', async () => {
      await CheckPlacement(page, 'touch');
      assert.ok(await page.locator('#pad').isVisible(), 'no on-screen keys on a touch screen');
      const pad = await page.locator('#controls').boundingBox();
      const screen = await page.locator('#canvas').boundingBox();
      assert.ok(pad.y >= screen.y + screen.height && pad.y + pad.height <= 844,
        `on-screen keys at ${JSON.stringify(pad)} overlap the screen or leave the window`);
    });
    let first;
    await Check('touch: the menu shows after the splash', async () => {
      // The page draws at its own zoom here, so its titles are its own.
      first = await WaitForSettledTitle(page, 'the settled menu', kSplashMs + kMenuMs);
      titles = { start: first.title };
      await WaitForNamed(page, 4, 'the live region to name item 4');
    });
    await Check('touch: the on-screen right arrow changes the title strip as the Down key did', async () => {
      await page.getByRole('button', { name: 'Right' }).tap();
      titles.next = (await WaitForTitle(page, 'a new title after a tap on Right', t => Differing(t, titles.start) >= 100)).title;
      await WaitForNamed(page, 5, 'the live region to name item 5, as after Down');
      await WaitForColumnAtRest(page);
    });
    await Check('touch: the on-screen 4, named with its item, changes it back', async () => {
      await page.getByRole('group', { name: 'On-screen keys' }).getByRole('button', { name: '4 Movie decoder', exact: true }).tap();
      await WaitForTitle(page, 'the first title after a tap on 4', t => Differing(t, titles.start) === 0);
      await WaitForColumnAtRest(page);
    });
    await Check('touch: a tap on each visible icon selects its item', async () => {
      // From 4 place 1 holds 2; from 2 place 4 holds 3; from 3 place 1 holds 1.
      for (const [place, item] of [[0, 2], [3, 3], [0, 1]]) {
        const p = await PagePoint(page, kPlaces[place]);
        await page.touchscreen.tap(p.x, p.y);
        await WaitForNamed(page, item, `a tap at place ${place + 1} to select item ${item}`);
        await WaitForColumnAtRest(page);
      }
      const p = await PagePoint(page, kPlaces[3]);  // 1 + 1
      await page.touchscreen.tap(p.x, p.y);
      await WaitForNamed(page, 2, 'a tap at place 4 to select item 2');
      await WaitForColumnAtRest(page);
      const back = await PagePoint(page, kPlaces[3]);
      await page.touchscreen.tap(back.x, back.y);
      await page.touchscreen.tap(back.x, back.y);  // during the scroll: dropped
      await WaitForNamed(page, 3, 'a tap at place 4 to select item 3');
      await WaitForColumnAtRest(page);
      assert.strictEqual(await page.evaluate(() => Module._WebSelectedItem()), 3, 'a tap during a scroll was not dropped');
    });
    await Check('touch: a swipe up steps to the next item, a swipe down to the previous one', async () => {
      await Swipe(page, cdp, [160, 220], -90);
      await WaitForNamed(page, 4, 'a swipe up to select item 4');
      await WaitForTitle(page, 'the first title after a swipe up', t => Differing(t, titles.start) === 0);
      await WaitForColumnAtRest(page);
      await Swipe(page, cdp, [160, 120], 90);
      await WaitForNamed(page, 3, 'a swipe down to select item 3');
      await WaitForColumnAtRest(page);
      await Swipe(page, cdp, [160, 120], -90);
      await WaitForNamed(page, 4, 'a swipe up to select item 4 again');
      await WaitForColumnAtRest(page);
    });
    await Check('keyboard: Tab and Shift+Tab go through every control in order, each with a visible focus, the picture too', async () => {
      await page.locator('#canvas').focus();
      const order = ['menu3d screen', 'Up', 'Left', 'Right', 'Down', '1 JPEG encoder', '2 JPEG decoder',
        '3 Movie encoder', '4 Movie decoder', '5 MP3 player', '6 3D game/demos', 'Full screen', 'End demo…'];
      // Past the last control the focus leaves the page for the browser's
      // own (the document itself holds it in a headless one) and comes back.
      const focused = () => page.evaluate(() => {
        const el = document.activeElement, s = getComputedStyle(el);
        return { name: el === document.body ? null : el.getAttribute('aria-label') || el.textContent.trim(),
          outline: s.outlineStyle !== 'none' && parseFloat(s.outlineWidth) >= 2 };
      });
      const seen = [];
      for (let i = 0; i < 2 * order.length && (seen.length === 0 || seen[seen.length - 1].name !== order[0]); i++) {
        await page.keyboard.press('Tab');
        const f = await focused();
        if (f.name !== null)
          seen.push(f);
      }
      assert.deepStrictEqual(seen.map(f => f.name), order.slice(1).concat(order[0]), 'the focus order');
      assert.deepStrictEqual(seen.filter(f => !f.outline).map(f => f.name), [], 'no visible focus on these');
      await page.keyboard.press('Shift+Tab');
      assert.strictEqual((await focused()).name, 'End demo…', 'Shift+Tab from the picture');
    });
    await Check('keyboard: with the picture focused the keys go to the demo; a focused key takes Enter', async () => {
      const on = () => page.evaluate(() => document.activeElement.id);
      for (let i = 0; i < 3 && await on() !== 'canvas'; i++)
        await page.keyboard.press('Tab');  // round to the picture
      assert.strictEqual(await on(), 'canvas', 'Tab does not come round to the picture');
      await page.keyboard.press('ArrowUp');
      await WaitForNamed(page, 3, 'Up on the focused picture to select item 3');
      await WaitForColumnAtRest(page);
      await page.getByRole('button', { name: '4 Movie decoder' }).focus();
      await page.keyboard.press('Enter');
      await WaitForNamed(page, 4, 'Enter on the focused on-screen 4 to select item 4');
      await WaitForColumnAtRest(page);
    });
    await Check('keyboard: the end question takes the focus, keeps it in, and gives it back', async () => {
      const name = () => page.evaluate(() => document.activeElement.textContent.trim());
      await page.getByRole('button', { name: 'End demo…' }).focus();
      await page.keyboard.press('Enter');
      assert.ok(await page.getByRole('dialog', { name: 'End the demo?' }).isVisible(), 'no dialog named by its question');
      const seen = [await name()];
      for (const key of ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Shift+Tab']) {
        await page.keyboard.press(key);
        seen.push(await name());
      }
      assert.deepStrictEqual(seen, ['Keep going', 'End', 'Keep going', 'End', 'Keep going', 'End']);
      await page.locator('#canvas').focus();  // what a click outside would do
      assert.strictEqual(await name(), 'End', 'the focus left the dialog');
      await page.keyboard.press('Escape');
      assert.strictEqual(await page.getByRole('dialog').count(), 0, 'Escape left the dialog open');
      assert.strictEqual(await name(), 'End demo…', 'the focus was not given back after Escape');
      await page.keyboard.press('Enter');
      await page.keyboard.press('Enter');  // on "Keep going"
      assert.strictEqual(await name(), 'End demo…', 'the focus was not given back after "Keep going"');
      assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running');
    });
    await page.screenshot({ path: path.join(outDir, 'web-touch.png') });
    await Check('touch: ending asks first; "Keep going" keeps the demo running', async () => {
      assert.strictEqual(await page.getByRole('button', { name: 'Escape' }).count(), 0, 'an Esc key among the on-screen keys');
      await page.getByRole('button', { name: 'End demo…' }).tap();
      assert.ok(await page.getByText('End the demo?').isVisible(), 'no question before the end');
      await page.getByRole('button', { name: 'Keep going' }).tap();
      await Sleep(300);
      assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'running', 'the demo ended without confirmation');
    });
    await Check('touch: ending confirmed ends the demo, the keys go, and "Start again" starts it', async () => {
      await page.getByRole('button', { name: 'End demo…' }).tap();
      await page.getByRole('button', { name: 'End', exact: true }).tap();
      await WaitFor('the page to say the demo has ended', kKeyMs, async () => EndedPage(page));
      assert.strictEqual(await page.locator('#pad').isVisible(), false, 'the on-screen keys stay after the end');
      await page.screenshot({ path: path.join(outDir, 'web-touch-ended.png') });
      await Promise.all([page.waitForEvent('load', { timeout: kPageMs }), page.getByRole('button', { name: 'Start again' }).tap()]);
      await WaitForRunning(page);
      assert.ok(await page.locator('#pad').isVisible(), 'no on-screen keys after starting again');
    });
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
  await H.RunChecks('web', kWholeRunMs, server, async () => {
    const page = `http://127.0.0.1:${await server.port}/menu3d.html`;
    // ?sharp: the drawing keeps its zoom whatever the pace, as these runs
    // check it; PaceRun sees the page without it.
    const url = page + '?sharp';
    const policy = (await fetch(page)).headers.get('content-security-policy');
    await Check('the test server sends the strict Content-Security-Policy', async () => {
      assert.strictEqual(policy, "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'");
    });
    const keyboard = await KeyboardRun(chromiumPath, url);
    const touch = await TouchRun(chromiumPath, url);
    const sweep = await Sweep(chromiumPath, url, Check);
    // ?sharp=0 leaves the flag unset: the page decides by its pace.
    const pace = await PaceRun(chromiumPath, page + '?sharp=0');
    await Check('no errors on the console in any run, the strict Content-Security-Policy reporting nothing', async () => {
      const errors = keyboard.errors.concat(touch.errors, sweep.errors, pace.errors);
      assert.deepStrictEqual(errors, [], errors.join('\n'));
    });
    console.log(`# screenshots in ${outDir}`);
  });
}

Main();
