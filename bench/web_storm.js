// The web page's cost of input: UpdateGL ticks a second with the page at
// rest beside the same page under a storm of about 25 key presses, taps on
// the picture and taps on the on-screen keys a second, in turns in one
// browser and one page, so that the machine's noise moves both alike; then
// the same on a control page (web_control/: the page's pass loop and clock
// and a WebGL clear, no input handlers), whose loss is the browser's own
// cost of the events. Reports the ratio storm over rest for each pair
// of turns, its median and its range; it never fails (status 2 only for a
// bad command line). Headless Chromium without a GPU (WebGL on
// SwiftShader), the page on a 390 x 844 touch screen at device ratio 1
// (zoom 1), ?sharp.
//   node bench/web_storm.js SITE_DIR [--pairs N] [--seconds S] [--rate R] [--out FILE]
'use strict';
const fs = require('fs');
const path = require('path');
const H = require('../tests/web/harness');

function Options(argv) {
  const o = { site: null, pairs: 6, seconds: 5, rate: 25, out: null };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i], value = () => {
      if (i + 1 >= argv.length) Usage(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--pairs' || a === '--seconds' || a === '--rate') {
      const n = Number(value());
      if (!(n > 0) || !Number.isFinite(n)) Usage(`${a} takes a positive number`);
      o[a.slice(2)] = n;
    } else if (a === '--out') {
      o.out = value();
    } else if (a === '--help') {
      console.log(kUsage);
      process.exit(0);
    } else if (!o.site && !a.startsWith('-')) {
      o.site = path.resolve(a);
    } else {
      Usage(`unknown argument ${a}`);
    }
  }
  if (!o.site || !fs.existsSync(path.join(o.site, 'menu3d.html')))
    Usage('SITE_DIR must hold the built site (make web: build-web/site)');
  return o;
}
const kUsage = 'usage: node bench/web_storm.js SITE_DIR [--pairs N (6)] [--seconds S (5)] [--rate R (25 events/s)] [--out FILE]';
function Usage(why) {
  console.error(`web_storm: ${why}\n${kUsage}`);
  process.exit(2);
}

// Icon places at rest (a tap selects the item there), in screen pixels.
const kPlaces = [[30, 44], [30, 121], [30, 276]];
const kKeys = ['ArrowDown', 'ArrowUp', 'Digit3', 'Digit5'];

async function Ticks(page) {
  return page.evaluate(() => [performance.now(), Module._WebUpdateTicks()]);
}

// Runs for ms, calling act (if any) at rate events a second on a fixed
// schedule; returns ticks a second and the events sent.
async function Turn(page, ms, rate, act) {
  const [t0, n0] = await Ticks(page);
  let sent = 0;
  const start = Date.now();
  while (Date.now() - start < ms) {
    if (act) {
      await act(sent++);
      const due = start + sent * 1000 / rate;
      if (due > Date.now())
        await H.Sleep(due - Date.now());
    } else {
      await H.Sleep(ms);
    }
  }
  const [t1, n1] = await Ticks(page);
  return { ticks: (n1 - n0) * 1000 / (t1 - t0), events: sent * 1000 / (t1 - t0) };
}

function Median(v) {
  const s = v.slice().sort((a, b) => a - b);
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

// Pairs of turns, rest and storm, on one page; the order alternates, so
// that neither always follows the other.
async function Pairs(page, o, storm, label) {
  const rows = [];
  for (let p = 0; p < o.pairs; p++) {
    const turns = p % 2 ? ['storm', 'rest'] : ['rest', 'storm'];
    const pair = {};
    for (const kind of turns)
      pair[kind] = await Turn(page, o.seconds * 1000, o.rate, kind === 'storm' ? storm : null);
    rows.push(pair);
    console.log(`# ${label}, pair ${p + 1}: rest ${pair.rest.ticks.toFixed(1)} ticks/s, storm ${pair.storm.ticks.toFixed(1)} ` +
      `ticks/s at ${pair.storm.events.toFixed(1)} events/s: ${(pair.storm.ticks / pair.rest.ticks).toFixed(3)}`);
  }
  return rows;
}

function Row(label, rows, seconds) {
  const ratios = rows.map(r => r.storm.ticks / r.rest.ticks), f = v => v.toFixed(3);
  return `| ${label}: UpdateGL ticks/s, median of ${rows.length} pairs of ${seconds} s ` +
    `(${Median(rows.map(r => r.storm.events)).toFixed(1)} events/s) | ${Median(rows.map(r => r.rest.ticks)).toFixed(1)} | ` +
    `${Median(rows.map(r => r.storm.ticks)).toFixed(1)} | ${f(Median(ratios))} (${f(Math.min(...ratios))} to ${f(Math.max(...ratios))}) |\n`;
}

async function Main() {
  const o = Options(process.argv.slice(2));
  const server = H.StartServer(o.site);
  const control = H.StartServer(path.join(__dirname, 'web_control'));
  const browser = await H.OpenBrowser(H.FindChromium(), {
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  });
  let demo, plain;
  try {
    const { page } = browser;
    await page.goto(`http://127.0.0.1:${await server.port}/menu3d.html?sharp`, { timeout: 30000 });
    await H.WaitForRunning(page, 30000);
    await H.WaitFor('the menu', 30000, async () => ({ ok: await page.evaluate(() => Module._WebMenuShown()) === 1 }), 250);
    await H.Sleep(3000);  // the fade-in over
    // Keys, taps on the picture's icons and taps on the on-screen keys, in
    // turn; the control page gets the same keys and taps at the same points.
    const box = await page.locator('#canvas').boundingBox();
    const points = kPlaces.map(([sx, sy]) => [box.x + sx * box.width / 240, box.y + sy * box.height / 320]);
    const padKeys = [];
    for (const name of ['Down', 'Up', '2 JPEG decoder', '5 MP3 player']) {
      const b = await page.getByRole('button', { name, exact: true }).boundingBox();
      padKeys.push([b.x + b.width / 2, b.y + b.height / 2]);
    }
    const storm = async i => {
      const k = Math.floor(i / 3);
      if (i % 3 === 0) {
        await page.keyboard.press(kKeys[k % kKeys.length]);
      } else {
        const [x, y] = i % 3 === 1 ? points[k % points.length] : padKeys[k % padKeys.length];
        await page.touchscreen.tap(x, y);
      }
    };
    demo = await Pairs(page, o, storm, 'page');
    await page.goto(`http://127.0.0.1:${await control.port}/control.html`, { timeout: 30000 });
    await H.Sleep(3000);
    plain = await Pairs(page, o, storm, 'control');
  } finally {
    await browser.close();
    H.StopProcess(server.pid);
    H.StopProcess(control.pid);
  }
  const own = Median(demo.map(r => r.storm.ticks / r.rest.ticks)) / Median(plain.map(r => r.storm.ticks / r.rest.ticks));
  const table = '| web page, input storm beside rest | rest | storm | storm / rest |\n|---|---:|---:|---:|\n' +
    Row('the page', demo, o.seconds) + Row('a control page: the same loop, no handlers', plain, o.seconds) +
    `| the page's own cost: its median ratio over the control's | | | ${own.toFixed(3)} |\n`;
  process.stdout.write(table);
  if (o.out)
    fs.writeFileSync(o.out, table);
}

Main().catch(err => {
  console.error(`web_storm: ${err.stack || err}`);
  process.exitCode = 0;  // a benchmark reports; it does not fail
});
