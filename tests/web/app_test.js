// The page as a phone treats it, in headless Chromium: the GL context taken
// away and given back in the splash, at rest and mid-scroll (the first
// picture after it beside the recorder's frame of that state), or never
// given back; the page installed and opened offline (the manifest, the
// service worker, one download of each file, a rebuilt site's cache, two
// deployments on one origin, the folder's address); the page really hidden behind
// another tab (no passes, the browser's CPU near a blank page's) and back;
// the passes a tick at rest; the pointer's rules on the desktop (a click is
// a press and a release on one icon, a vertical drag is a swipe, the hand
// over the icons) and the keypad in both lock states; the page opened from
// a file; and no warning or error on the console in any of it.
//   node app_test.js SITE_DIR RECORDER OUT_DIR
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const H = require('./harness');
const { Check } = H;
const C = require('./conformance');
const { Sleep, WaitFor } = H;

const kSource = path.resolve(__dirname, '..', '..');
const siteDir = path.resolve(process.argv[2] || '');
const recorder = path.resolve(process.argv[3] || '');
const outDir = path.resolve(process.argv[4] || path.join(siteDir, '..', 'app-test'));

const kViewport = { width: 640, height: 400 };  // the page's layout gives zoom 1
const kWholeRunMs = 300000;
// Passes a tick at rest, as docs/web.md counts them: loop passes over
// UpdateGL ticks in 3 s of the menu at rest. The two clocks are due in the
// same millisecond, one pass a tick, until a late pass on a loaded machine
// sets them apart (two a tick, 1.62 seen beside a package build); a loop
// that polls runs 8 or more.
const kPassesPerTick = 2.5;
// The hidden page's CPU beside a blank page's, in ms per s of all the
// browser's processes; the page in sight at rest takes 2000 or more.
const kHiddenCpuMargin = 60;


const Counters = page => page.evaluate(() => ({ t: performance.now(), ticks: Module._WebUpdateTicks(),
  passes: Module._WebPasses(), item: Module._WebSelectedItem(), menu: Module._WebMenuShown(),
  state: document.body.dataset.state, visibility: document.visibilityState }));

async function NewPage(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: kViewport, deviceScaleFactor: 1, ...options });
  const page = await context.newPage();
  const errors = [];
  H.CollectErrors(page, errors);
  await page.goto(url, { timeout: 30000 });
  await H.WaitForRunning(page, 30000);
  return { context, page, errors };
}

async function WaitForItem(page, item) {
  await WaitFor(`item ${item} at rest`, 15000, async () => {
    const [named, names] = await page.evaluate(() => [document.getElementById('selected').textContent,
      Array.from(document.querySelectorAll('#items li'), li => li.textContent)]);
    return { ok: named === names[item - 1], why: `the live region says "${named}"` };
  });
}

// The recorder's frames of the states the restores meet: the splash
// unveiled, the menu at rest on 4 and on 5 (12 spin angles each, for the
// model's mask), and the fifth frame of the step from 4 to 5.
function RecordStates() {
  const rest = from => Array.from({ length: 12 }, (_, j) => from + 30 * j);
  const states = {
    splash: { frames: [100], region: C.SplashRegion },
    rest4: { frames: rest(300), region: C.RestRegion },
    scroll5: { frames: [700 + 4], region: C.ScrollRegion },
    rest5: { frames: rest(760), region: C.RestRegion },
  };
  const schedule = { keys: ['700:Down'], states: Object.values(states), passes: 1100 };
  C.Record(schedule, 1, outDir, recorder);
  for (const s of Object.values(states))
    s.rec = s.rec1;
  states.rest4.mask = C.SpinMask(states.rest4.rec);
  states.rest5.mask = C.SpinMask(states.rest5.rec);
  states.scroll5.mask = states.rest5.mask;
  return states;
}

function CheckPicture(picture, state, label) {
  const figures = C.Compare(picture, state.rec[0], state.mask || null, state.region);
  for (const [region, f] of Object.entries(figures)) {
    console.log(`# ${label}, ${region}: mean difference ${f.mad.toFixed(2)} over ${f.pixels} pixels`);
    assert.ok(f.mad <= C.kTolerance[region], `${label}, ${region}: mean difference ${f.mad.toFixed(2)}, ` +
      `bound ${C.kTolerance[region]} (mean luminance page ${f.lumPage.toFixed(1)}, recorder ${f.lumRec.toFixed(1)})`);
  }
}

// Takes the context away and gives it back, with the scene held so that
// the first picture drawn after it is the one held and compared.
async function LoseAndRestore(page) {
  await page.evaluate(() => {
    window.loseContext = Module.ctx.getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await WaitFor('the page to say the context is gone', 5000, async () => {
    const state = await page.evaluate(() => document.body.dataset.state);
    return { ok: state === 'lost', why: `state ${state}` };
  });
  assert.match(await page.locator('#message').textContent(), /took the GL context away/);
  const before = await Counters(page);
  await Sleep(300);
  const during = await Counters(page);
  assert.strictEqual(during.passes, before.passes, 'passes ran without a context');
  await page.keyboard.press('ArrowDown');
  assert.strictEqual((await Counters(page)).item, before.item, 'a key changed the scene without a context');
  await page.evaluate(() => window.loseContext.restoreContext());
  await WaitFor('the demo to go on', 5000, async () => {
    const state = await page.evaluate(() => document.body.dataset.state);
    return { ok: state === 'running', why: `state ${state}` };
  });
  return before;
}

async function ContextRun(browser, url, states) {
  const { context, page, errors } = await NewPage(browser, url);
  try {
    await Check('context: lost and given back in the splash, the splash goes on and is drawn as the recorder draws it', async () => {
      await WaitFor('the unveiled splash', 15000, async () => {
        const c = await Counters(page);
        return { ok: c.ticks >= 40 && c.ticks <= 120, why: `${c.ticks} ticks` };
      }, 20);
      await page.evaluate(() => Module._WebHoldAfterFrames(0));
      const before = await LoseAndRestore(page);
      await page.evaluate(() => Module._WebHoldAfterFrames(1));
      const picture = await C.StillPicture(page, null, 'the first splash picture after the restore');
      const after = await Counters(page);
      assert.ok(after.ticks < 170 && !after.menu, `the splash did not go on where it was: ${JSON.stringify(after)}`);
      assert.strictEqual(after.item, before.item, 'the restore changed the item');
      CheckPicture(picture, states.splash, 'splash after the restore');
      await page.evaluate(() => Module._WebReleaseHold());
    });
    await Check('context: lost and given back at rest, the same item spins on, drawn as the recorder draws it', async () => {
      await WaitForItem(page, 4);
      await WaitFor('the menu\'s fade to end', 10000, async () => ({ ok: (await Counters(page)).ticks > 260 }));
      await page.evaluate(() => Module._WebHoldAfterFrames(0));
      const before = await LoseAndRestore(page);
      await page.evaluate(() => Module._WebHoldAfterFrames(1));
      const picture = await C.StillPicture(page, states.rest4.mask, 'the first picture at rest after the restore');
      const after = await Counters(page);
      assert.ok(after.menu && after.item === 4 && after.ticks === before.ticks + 1,
        `before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
      CheckPicture(picture, states.rest4, 'rest on 4 after the restore');
      await page.evaluate(() => Module._WebReleaseHold());
      // The model spins on: two pictures apart differ inside the model's box.
      const a = (await H.Grab(page)).region({ x0: 100, y0: 40, x1: 220, y1: 200 });
      await Sleep(300);
      const b = (await H.Grab(page)).region({ x0: 100, y0: 40, x1: 220, y1: 200 });
      assert.ok(a.some((v, i) => Math.abs(v - b[i]) > 30), 'the model stands still after the restore');
    });
    await Check('context: lost and given back mid-scroll, the step goes on from its frame', async () => {
      await page.evaluate(() => { Module._WebKeyPress(0x28); Module._WebHoldAfterFrames(4); });
      await C.StillPicture(page, states.rest5.mask, 'the fourth frame of the step held');
      await LoseAndRestore(page);
      await page.evaluate(() => Module._WebHoldAfterFrames(1));
      const picture = await C.StillPicture(page, states.rest5.mask, 'the fifth frame of the step');
      assert.strictEqual((await Counters(page)).item, 5, 'the step lost its item');
      CheckPicture(picture, states.scroll5, 'fifth frame of the step after the restore');
      await page.evaluate(() => Module._WebReleaseHold());
      await WaitForItem(page, 5);
    });
    await Check('context: one that never comes back is given up on with "Start again", which starts afresh', async () => {
      await page.evaluate(() => Module.ctx.getExtension('WEBGL_lose_context').loseContext());
      await WaitFor('the page to give the context up', 10000, async () => {
        const state = await page.evaluate(() => document.body.dataset.state);
        return { ok: state === 'failed', why: `state ${state}` };
      });
      assert.match(await page.locator('#message').textContent(), /did not give the GL context back/);
      await Promise.all([page.waitForEvent('load', { timeout: 30000 }),
        page.getByRole('button', { name: 'Start again' }).click()]);
      await H.WaitForRunning(page, 30000);
    });
    return errors;
  } finally {
    await context.close();
  }
}

// The site as it is rebuilt: a copy of it with one file changed and its
// worker written again by the build's own step (the version stays).
function Rebuild(dir, from, mark) {
  fs.rmSync(dir, { recursive: true, force: true });
  fs.cpSync(from, dir, { recursive: true });
  fs.appendFileSync(path.join(dir, 'menu3d.css'), `/* ${mark} */\n`);
  execFileSync('cmake', [`-DSITE=${dir}`, `-DTEMPLATE=${path.join(kSource, 'src/shell/web/sw.js')}`,
    '-P', path.join(kSource, 'cmake/web_worker.cmake')]);
  return BuildHash(dir);
}
function BuildHash(dir) {
  return fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const kBuild = '([0-9a-f]+)'/)[1];
}
// The files the worker keeps: all of the site's but itself.
function SiteFiles(dir) {
  return fs.readdirSync(dir).filter(f => f !== 'sw.js' && fs.statSync(path.join(dir, f)).isFile());
}

// The worker of the page's scope, active, and the caches of the origin
// with their entries' counts.
const WorkerAndCaches = page => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration(), state = w => w && w.state;
  const held = {};
  for (const key of await caches.keys())
    held[key] = (await (await caches.open(key)).keys()).length;
  return { active: !!(r && r.active && r.active.state === 'activated'), scope: r && r.scope,
    workers: r && [state(r.installing), state(r.waiting), state(r.active)], caches: held };
});

// The site as an app: its manifest and installability, the worker and the
// one download of each file on the first visit, the site offline, and a
// rebuilt site (same version) reaching the returning visitor.
async function AppRun(server, liveDir, logFile) {
  const base = `http://127.0.0.1:${await server.port}/`;
  const url = base + 'menu3d.html';
  // A profile of its own: Chromium installs nothing from a private window.
  const browser = await H.OpenBrowser(H.FindChromium(), { viewport: kViewport, deviceScaleFactor: 1 });
  const { page, errors } = browser;
  const context = page.context();
  const files = SiteFiles(liveDir);
  try {
    fs.writeFileSync(logFile, '');
    await page.goto(url, { timeout: 30000 });
    await H.WaitForRunning(page, 30000);
    const hash = BuildHash(liveDir), cacheName = `menu3d ${base} ${hash}`;
    await Check('app: the worker takes over and holds every file of the site under its scope and the build\'s hash', async () => {
      await WaitFor('an active service worker with the site in its cache', 15000, async () => {
        const sw = await WorkerAndCaches(page);
        return { ok: sw.active && Object.keys(sw.caches).length === 1 && sw.caches[cacheName] === files.length,
          why: JSON.stringify(sw) };
      }, 250);
    });
    await Check('app: the first visit downloads each file of the site once', async () => {
      const sent = {};
      for (const line of fs.readFileSync(logFile, 'utf8').split('\n').filter(Boolean)) {
        const { path: file, status, bytes } = JSON.parse(line);
        if (status === 200)
          (sent[file] = sent[file] || []).push(bytes);
      }
      const twice = Object.entries(sent).filter(([, list]) => list.length > 1).map(([file, list]) => `${file} ${list.length} times`);
      assert.deepStrictEqual(twice, [], 'sent more than once');
      const size = files.concat('sw.js').reduce((n, f) => n + fs.statSync(path.join(liveDir, f)).size, 0);
      const total = Object.values(sent).flat().reduce((n, b) => n + b, 0);
      console.log(`# first visit: ${total} bytes sent for a site of ${size} bytes`);
      assert.ok(total <= size, `${total} bytes sent for a site of ${size}`);
    });
    const cdp = await context.newCDPSession(page);
    await Check('app: the manifest parses without errors, has its id and screenshots, and Chromium finds the page installable', async () => {
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepStrictEqual(manifest.errors, [], JSON.stringify(manifest.errors));
      const data = JSON.parse(manifest.data);
      assert.strictEqual(data.display, 'standalone');
      assert.strictEqual(data.orientation, 'portrait');
      assert.strictEqual(data.id, 'menu3d');
      assert.deepStrictEqual(data.screenshots.map(s => [s.src, s.sizes]),
        [['screenshot-splash.png', '240x320'], ['screenshot-menu.png', '240x320']]);
      for (const s of data.screenshots)
        assert.ok(files.includes(s.src), `${s.src} is not in the site`);
      await WaitFor('the page to be installable', 15000, async () => {
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        return { ok: installabilityErrors.length === 0, why: JSON.stringify(installabilityErrors) };
      }, 250);
    });
    await Check('app: a rebuilt site of the same version reaches the returning visitor', async () => {
      const rebuilt = path.join(outDir, 'rebuilt');
      const newHash = Rebuild(rebuilt, liveDir, 'rebuilt');
      assert.notStrictEqual(newHash, hash, 'the rebuilt site has the same hash');
      for (const file of SiteFiles(rebuilt).concat('sw.js'))
        fs.copyFileSync(path.join(rebuilt, file), path.join(liveDir, file));
      // NOTE: headless Chromium on a loaded machine closed the demo's page
      // now and then while a new worker installed beside it (a plain WebGL
      // page did not show it); the update is taken from another document of
      // the site, the manifest, and the demo opened again from the new cache.
      await page.goto(base + 'manifest.webmanifest', { timeout: 30000 });
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await WaitFor('the rebuilt site\'s cache alone', 20000, async () => {
        const sw = await WorkerAndCaches(page);
        return { ok: Object.keys(sw.caches).join() === `menu3d ${base} ${newHash}`, why: JSON.stringify(sw) };
      }, 250);
      await page.goto(url, { timeout: 30000 });
      await H.WaitForRunning(page, 30000);
      const css = await page.evaluate(async () => (await fetch('menu3d.css')).text());
      assert.ok(css.includes('/* rebuilt */'), 'the page still gets the old build\'s files');
    });
    await Check('app: offline, a reload runs the demo from the cache', async () => {
      await context.setOffline(true);
      await page.reload({ timeout: 30000 });
      await H.WaitForRunning(page, 30000);
      await WaitFor('the menu offline', 15000, async () => ({ ok: (await Counters(page)).menu === 1 }));
      // NOTE: after setOffline(false) the worker's own fetches stayed
      // offline (a new version could not fill its cache), so this comes last.
    });
    return errors;
  } finally {
    await browser.close();
  }
}

// Two deployments of the site on one origin, in two folders and of two
// builds, each opened at its folder's address: after a visit to each, both
// still open offline, each from its own cache; and an entry missing from a
// cache is fetched and kept.
async function DeploymentsRun(browser) {
  const root = path.join(outDir, 'origin');
  fs.rmSync(root, { recursive: true, force: true });
  fs.mkdirSync(path.join(root, 'apps'), { recursive: true });
  const one = path.join(root, 'apps', 'menu3d'), beta = path.join(root, 'apps', 'menu3d-beta');
  fs.cpSync(siteDir, one, { recursive: true });
  Rebuild(beta, siteDir, 'beta');
  const server = H.StartServer(root);
  const context = await browser.newContext({ viewport: kViewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  H.CollectErrors(page, errors);
  try {
    const origin = `http://127.0.0.1:${await server.port}`;
    const sites = [[`${origin}/apps/menu3d/`, one], [`${origin}/apps/menu3d-beta/`, beta]];
    await Check('deployments: each folder\'s address opens the demo online, and its worker fills a cache of its own', async () => {
      for (const [folder, dir] of sites) {
        await page.goto(folder, { timeout: 30000 });
        await H.WaitForRunning(page, 30000);
        const name = `menu3d ${folder} ${BuildHash(dir)}`;
        await WaitFor(`the cache of ${folder}`, 15000, async () => {
          const sw = await WorkerAndCaches(page);
          return { ok: sw.active && sw.scope === folder && sw.caches[name] === SiteFiles(dir).length, why: JSON.stringify(sw) };
        }, 250);
      }
      const { caches: all } = await WorkerAndCaches(page);
      assert.strictEqual(Object.keys(all).length, 2, `the origin's caches: ${JSON.stringify(all)}`);
    });
    await Check('deployments: an entry missing from the cache is fetched and kept', async () => {
      const [folder, dir] = sites[0];
      await page.goto(folder, { timeout: 30000 });
      await H.WaitForRunning(page, 30000);
      const name = `menu3d ${folder} ${BuildHash(dir)}`;
      const file = folder + 'menu3d.css';
      const sent = await page.evaluate(async ([name, file]) => {
        await (await caches.open(name)).delete(file);
        return (await fetch(file)).text();
      }, [name, file]);
      // The worker keeps it as the page reads it: a moment later it is there.
      await WaitFor('the file fetched to be kept', 5000, async () => {
        const kept = await page.evaluate(async ([name, file]) => {
          const found = await (await caches.open(name)).match(file);
          return found ? found.text() : null;
        }, [name, file]);
        return { ok: kept === sent, why: kept === null ? 'not in the cache' : 'kept, but not as sent' };
      });
    });
    await Check('deployments: offline, both folders\' addresses still open the demo', async () => {
      await context.setOffline(true);
      for (const [folder] of sites.concat(sites)) {
        await page.goto(folder, { timeout: 30000 });
        await H.WaitForRunning(page, 30000);
        await WaitFor(`the menu offline at ${folder}`, 15000, async () => ({ ok: (await Counters(page)).menu === 1 }));
      }
    });
    return errors;
  } finally {
    await context.close();
    H.StopProcess(server.pid);
  }
}

// CPU time (user and system) of a process and its descendants, in ms.
function TreeCpuMs(root) {
  const children = new Map(), own = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry))
      continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const f = text.slice(text.lastIndexOf(')') + 2).split(' ');
      own.set(Number(entry), Number(f[11]) + Number(f[12]));
      if (!children.has(Number(f[1])))
        children.set(Number(f[1]), []);
      children.get(Number(f[1])).push(Number(entry));
    } catch (e) { /* gone meanwhile */ }
  }
  let ticks = 0;
  const walk = pid => { ticks += own.get(pid) || 0; (children.get(pid) || []).forEach(walk); };
  walk(root);
  return ticks * 10;  // USER_HZ is 100
}

// The page really hidden: a browser of our own over the DevTools protocol
// (see LaunchRawBrowser), CPU counted over all its processes. The figures
// go to the report: a blank page, the page in sight at rest, hidden, and
// after the end.
async function HiddenRun(url) {
  const raw = H.LaunchRawBrowser(H.FindChromium());
  const errors = [], figures = {};
  try {
    const { targetInfos } = await raw.send('Target.getTargets');
    const own = targetInfos.find(t => t.type === 'page');
    const { sessionId } = await raw.send('Target.attachToTarget', { targetId: own.targetId, flatten: true });
    raw.on(m => {
      if (m.sessionId !== sessionId)
        return;
      if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'warning' || m.params.type === 'error'))
        errors.push(`console ${m.params.type}: ${m.params.args.map(a => a.value).join(' ')}`);
      else if (m.method === 'Runtime.exceptionThrown')
        errors.push(`uncaught: ${m.params.exceptionDetails.text}`);
    });
    await raw.send('Runtime.enable', {}, sessionId);
    await raw.send('Emulation.setDeviceMetricsOverride', { ...kViewport, deviceScaleFactor: 1, mobile: false }, sessionId);
    const cpuOver = async ms => {
      const c0 = TreeCpuMs(raw.pid), t0 = Date.now();
      await Sleep(ms);
      return (TreeCpuMs(raw.pid) - c0) * 1000 / (Date.now() - t0);
    };
    await Sleep(1000);
    figures.blankCpu = await cpuOver(3000);
    const counters = () => raw.evaluate(sessionId, `({ t: performance.now(), ticks: Module._WebUpdateTicks(),
      passes: Module._WebPasses(), wakeups: Module.webLoop.wakeups, item: Module._WebSelectedItem(),
      state: document.body.dataset.state, visibility: document.visibilityState,
      named: document.getElementById('selected').textContent })`);
    await raw.send('Page.navigate', { url }, sessionId);
    await WaitFor('the menu at rest on 4', 40000, async () => {
      const c = await raw.evaluate(sessionId, `window.Module && Module._WebSelectedItem ? 
        document.getElementById('selected').textContent : ''`).catch(() => '');
      return { ok: c === 'Movie decoder', why: `the live region says "${c}"` };
    }, 250);
    await Check('rest: the passes a tick stay within the figure the docs give', async () => {
      await Sleep(500);
      const a = await counters(), c0 = TreeCpuMs(raw.pid);
      await Sleep(3000);
      const b = await counters();
      figures.visibleCpu = (TreeCpuMs(raw.pid) - c0) * 1000 / (b.t - a.t);
      figures.ticks = (b.ticks - a.ticks) * 1000 / (b.t - a.t);
      figures.passesPerTick = (b.passes - a.passes) / (b.ticks - a.ticks);
      figures.wakeupsPerTick = (b.wakeups - a.wakeups) / (b.ticks - a.ticks);
      assert.ok(b.ticks - a.ticks >= 60, `${b.ticks - a.ticks} ticks in 3 s`);
      assert.ok(figures.passesPerTick <= kPassesPerTick, `${figures.passesPerTick.toFixed(2)} passes a tick`);
    });
    await Check('hidden: behind another tab the page makes no passes and costs what a blank page costs; back, it goes on', async () => {
      const { targetId } = await raw.send('Target.createTarget', { url: 'about:blank' });
      await raw.send('Target.activateTarget', { targetId });
      await WaitFor('the page to be hidden', 5000, async () => {
        const c = await counters();
        return { ok: c.visibility === 'hidden', why: c.visibility };
      });
      const a = await counters(), c0 = TreeCpuMs(raw.pid);
      await Sleep(5000);
      const b = await counters();
      figures.hiddenCpu = (TreeCpuMs(raw.pid) - c0) * 1000 / (b.t - a.t);
      assert.strictEqual(b.passes, a.passes, `${b.passes - a.passes} passes while hidden`);
      assert.ok(figures.hiddenCpu <= figures.blankCpu + kHiddenCpuMargin,
        `hidden ${figures.hiddenCpu.toFixed(0)} ms/s, blank page ${figures.blankCpu.toFixed(0)} ms/s`);
      await raw.send('Target.activateTarget', { targetId: own.targetId });
      await raw.send('Target.closeTarget', { targetId });
      await WaitFor('the page in sight again', 5000, async () => ({ ok: (await counters()).visibility === 'visible' }));
      const back = await counters();
      await Sleep(500);
      const on = await counters();
      assert.ok(on.ticks - back.ticks >= 10 && on.item === 4 && on.state === 'running',
        `after the return: ${JSON.stringify([back, on])}`);
    });
    await Check('ended: after Escape the page runs nothing', async () => {
      for (const type of ['rawKeyDown', 'keyUp'])
        await raw.send('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 }, sessionId);
      await WaitFor('the end', 5000, async () => ({ ok: (await counters()).state === 'ended' }));
      await Sleep(500);
      const a = await counters();
      figures.endedCpu = await cpuOver(3000);
      const b = await counters();
      assert.strictEqual(b.wakeups, a.wakeups, 'the loop wakes after the end');
    });
    return { errors, figures };
  } finally {
    await raw.close();
  }
}

// The desktop's pointer and keypad.
async function PointerRun(browser, url) {
  const { context, page, errors } = await NewPage(browser, url);
  try {
    await WaitForItem(page, 4);
    const r = await page.locator('#canvas').boundingBox();
    const at = ([sx, sy]) => ({ x: r.x + sx * r.width / 240, y: r.y + sy * r.height / 320 });
    const item = () => page.evaluate(() => Module._WebSelectedItem());
    await Check('pointer: the hand over an icon, the arrow elsewhere', async () => {
      for (const [point, cursor] of [[[30, 121], 'pointer'], [[160, 200], ''], [[30, 276], 'pointer'], [[120, 300], '']]) {
        const p = at(point);
        await page.mouse.move(p.x, p.y, { steps: 2 });
        assert.strictEqual(await page.evaluate(() => document.getElementById('canvas').style.cursor), cursor,
          `cursor at ${point}`);
      }
    });
    await Check('pointer: press and release must land on the same icon to select it', async () => {
      // A press on the panel and a release on an icon (place 2, item 3), a
      // press on one icon (place 4) and a release on another (place 3), too
      // slanted to be a swipe, or a press on an icon and a release beside
      // it selects nothing.
      for (const [from, to] of [[[160, 200], [30, 121]], [[10, 290], [65, 225]], [[30, 121], [120, 121]]]) {
        await page.mouse.move(at(from).x, at(from).y);
        await page.mouse.down();
        await page.mouse.move(at(to).x, at(to).y, { steps: 3 });
        await page.mouse.up();
        await Sleep(200);
        assert.strictEqual(await item(), 4, `a press at ${from} and release at ${to} changed the selection`);
      }
      await page.mouse.click(at([30, 121]).x, at([30, 121]).y);
      await WaitForItem(page, 3);
    });
    await Check('pointer: a mostly vertical drag with the mouse steps one item its way', async () => {
      for (const [dy, want] of [[-90, 4], [90, 3]]) {
        const p = at([160, 160]);
        await page.mouse.move(p.x, p.y);
        await page.mouse.down();
        await page.mouse.move(p.x + 10, p.y + dy * r.height / 320, { steps: 5 });
        await page.mouse.up();
        await WaitForItem(page, want);
      }
    });
    await Check('keypad: with NumLock off 8, 2, 4 and 6 are the arrows; with it on its digits do nothing', async () => {
      // Each key as Chromium reports it in that lock state (its code, key
      // and key code), and the item after it, from 3.
      const kKeypad = [
        ['off', 'Numpad2', 'ArrowDown', 40, 4],
        ['off', 'Numpad8', 'ArrowUp', 38, 3],
        ['off', 'Numpad6', 'ArrowRight', 39, 4],
        ['off', 'Numpad4', 'ArrowLeft', 37, 3],
        ['off', 'Numpad5', 'Clear', 12, 3],
        ['on', 'Numpad1', '1', 97, 3],
        ['on', 'Numpad2', '2', 98, 3],
        ['on', 'Numpad4', '4', 100, 3],
        ['on', 'Numpad6', '6', 102, 3],
        ['on', 'Numpad8', '8', 104, 3],
      ];
      const cdp = await context.newCDPSession(page);
      for (const [lock, code, key, keyCode, want] of kKeypad) {
        const before = await item();
        for (const type of ['rawKeyDown', 'keyUp'])
          await cdp.send('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: keyCode, location: 3 });
        if (want !== before) {
          await WaitForItem(page, want);
        } else {
          await Sleep(300);
          assert.strictEqual(await item(), want, `${code} (${key}) with NumLock ${lock} changed the selection`);
        }
      }
    });
    return errors;
  } finally {
    await context.close();
  }
}

async function FileRun(browser) {
  const context = await browser.newContext({ viewport: kViewport });
  const page = await context.newPage();
  const errors = [], asked = [];
  H.CollectErrors(page, errors);
  page.on('request', r => asked.push(path.basename(new URL(r.url()).pathname)));
  try {
    await Check('file: opened from a file the page says how to serve it, loads nothing more, and the console stays clean', async () => {
      await page.goto('file://' + path.join(siteDir, 'menu3d.html'));
      await WaitFor('the page to say how to serve it', 10000, async () => {
        const state = await page.evaluate(() => document.body.dataset.state);
        return { ok: state === 'unserved', why: `state ${state}` };
      });
      await Sleep(1000);  // a loader's failure would come after it
      assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'unserved');
      const text = await page.locator('#message').textContent();
      for (const words of ['make serve-web', 'any static web server', 'http://127.0.0.1:8000/menu3d.html'])
        assert.ok(text.includes(words), `the page does not say "${words}": ${text}`);
      assert.ok(await page.locator('#message').isVisible(), 'the message is not shown');
      assert.strictEqual(await page.getByRole('button', { name: 'Start again' }).isVisible(), false);
      const loaded = asked.filter(f => /^menu3d\.(js|wasm)$|^sw\.js$/.test(f));
      assert.deepStrictEqual(loaded, [], 'the page asked for these');
      assert.deepStrictEqual(errors, [], errors.join('\n'));
    });
  } finally {
    await context.close();
  }
}

async function Main() {
  fs.mkdirSync(outDir, { recursive: true });
  const liveDir = path.join(outDir, 'site');
  fs.rmSync(liveDir, { recursive: true, force: true });
  fs.cpSync(siteDir, liveDir, { recursive: true });
  const states = RecordStates();
  const logFile = path.join(outDir, 'requests.log');
  const server = H.StartServer(liveDir, ['--log', logFile]);
  const browser = await H.LaunchBrowser(H.FindChromium());
  await H.RunChecks('web-app', kWholeRunMs, server, async () => {
    const url = `http://127.0.0.1:${await server.port}/menu3d.html?sharp`;
    const errors = [];
    errors.push(...await ContextRun(browser, url, states));
    const hidden = await HiddenRun(url);
    errors.push(...hidden.errors);
    errors.push(...await PointerRun(browser, url));
    await FileRun(browser);
    errors.push(...await DeploymentsRun(browser));
    errors.push(...await AppRun(server, liveDir, logFile));
    await Check('no warnings or errors on the console', async () => {
      assert.deepStrictEqual(errors, [], errors.join('\n'));
    });
    const f = hidden.figures;
    console.log(`# at rest: ${f.ticks.toFixed(1)} ticks/s, ${f.passesPerTick.toFixed(2)} passes a tick; browser CPU ms/s: ` +
      `in sight at rest ${f.visibleCpu.toFixed(0)}, hidden ${f.hiddenCpu.toFixed(0)}, ended ${f.endedCpu.toFixed(0)}, ` +
      `blank page ${f.blankCpu.toFixed(0)}`);
  }, () => browser.close());
}

Main();
