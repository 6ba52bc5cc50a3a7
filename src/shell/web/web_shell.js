'use strict';
var root = document.documentElement;
var body = document.body;
var aside = document.querySelector('aside');
var canvas = document.getElementById('canvas');
var message = document.getElementById('message');
var restart = document.getElementById('restart');
var pad = document.getElementById('pad');
var actions = document.getElementById('actions');
var confirmBar = document.getElementById('confirm');
var fullscreen = document.getElementById('fullscreen');
var selected = document.getElementById('selected');
var itemNames = Array.prototype.map.call(document.querySelectorAll('#items li'),
                                         function (li) { return li.textContent; });
var running = false;

// The page's states: loading, running, lost (the GL context is gone and
// may come back), ended, failed; and unserved, where the page cannot run at
// all as opened. Only running shows the picture.
function SetState(state, text) {
  body.dataset.state = state;
  running = state === 'running';
  if (text)
    message.textContent = text;
  restart.hidden = state !== 'ended' && state !== 'failed';
  if (!running)
    canvas.style.cursor = cursor = '';
  ShowConfirm(false);
  FitCanvas();
  if (!restart.hidden)
    restart.focus();
}

// Layout. The screen shows at the largest whole zoom N in device pixels
// (N x 240 by N x 320, up to 8) that leaves room for the controls, with
// the notes beside or below it; the canvas draws at that size, so every
// pixel of the picture is one device pixel. Of the ways to lay the page
// out (notes in full, the keys only, or none; the on-screen keys as a
// cross or in two rows, in three sizes; beside or below), the one with
// keys a finger hits at ease (kFingerKey or more) win wherever they leave
// room for zoom 1 or more, even where smaller ones or the notes would give
// a larger zoom; then the largest zoom, and among equals the one with more
// notes. Where
// not even zoom 1 fits (a short window at ratio 1), the picture is shown
// smaller than its size, smoothed.
var kScreenWidth = @MENU3D_SCREEN_WIDTH@, kScreenHeight = @MENU3D_SCREEN_HEIGHT@, kMaxZoom = @MENU3D_MAX_ZOOM@;
var kLevels = ['notes-full', 'notes-brief', 'notes-none'];
var kPads = [['pad-cross', 52], ['pad-cross', 44], ['pad-rows', 44], ['pad-rows', 36]];
var kFingerKey = 44;  // CSS pixels: the smallest key a finger hits at ease
function Snap(v, dpr) { return Math.round(v * dpr) / dpr; }
function WholeZoom(w, h, dpr) {
  return Math.min(kMaxZoom, Math.floor(Math.min(w * dpr / kScreenWidth, h * dpr / kScreenHeight)));
}
function SetClasses(list) {
  kLevels.concat('pad-cross', 'pad-rows').forEach(function (c) { body.classList.remove(c); });
  list.forEach(function (c) { body.classList.add(c); });
}
// The notes' box for one layout: beside the screen as wide as the
// controls (and at least 256 pixels with notes), below it as wide as the
// window allows. need is the width of the controls, which do not wrap.
function Measure(level, padLayout, key, where, W, m) {
  SetClasses([level, padLayout]);
  root.style.setProperty('--k', key + 'px');
  var need = Math.max(actions.offsetWidth, body.classList.contains('touch') ? pad.offsetWidth : 0);
  var width = where === 'below' ? Math.min(W - 2 * m, 480) : level === 'notes-none' ? need : Math.max(need, 256);
  root.style.setProperty('--aw', width + 'px');
  return { w: aside.offsetWidth, h: aside.offsetHeight, need: need };
}
function Better(finger, value, order, best) {
  var whole = value >= 1, bestWhole = best.value >= 1;
  if (finger !== best.finger && whole && bestWhole)
    return finger;
  if (Math.abs(value - best.value) > 1e-9)
    return value > best.value;
  return order < best.order;
}
// Where Place put the picture, in CSS pixels: pointer events are read
// against it, with no layout read of their own.
var canvasBox = { x: 0, y: 0, w: kScreenWidth, h: kScreenHeight };
function Place() {
  var dpr = window.devicePixelRatio || 1;
  var W = window.innerWidth, H = window.innerHeight;
  var small = Math.min(W, H) < 600;
  var m = small ? 8 : 16, gap = small ? 12 : 24;
  var touch = body.classList.contains('touch');
  var pads = touch ? kPads : [kPads[0]];
  var best = null;
  kLevels.forEach(function (level, rank) {
    pads.forEach(function (p, padRank) {
      var side = Measure(level, p[0], p[1], 'beside', W, m);
      var beside = { zoom: WholeZoom(W - 2 * m - gap - side.w, H - 2 * m, dpr), fits: side.h <= H - 2 * m,
        scale: Math.min((W - 2 * m - gap - side.w) / kScreenWidth, (H - 2 * m) / kScreenHeight) };
      var under = Measure(level, p[0], p[1], 'below', W, m);
      var below = { zoom: WholeZoom(W - 2 * m, H - 2 * m - gap - under.h, dpr), fits: under.need <= W - 2 * m,
        scale: Math.min((W - 2 * m) / kScreenWidth, (H - 2 * m - gap - under.h) / kScreenHeight) };
      [['beside', beside, side], ['below', below, under]].forEach(function (c) {
        var fit = c[1];
        if (!fit.fits || fit.scale <= 0.25)
          return;
        var value = fit.zoom >= 1 ? fit.zoom : fit.scale;  // below 1: a smaller picture
        var finger = !touch || p[1] >= kFingerKey;
        var order = (finger ? 0 : 100) + rank * 10 + padRank;
        if (!best || Better(finger, value, order, best))
          best = { finger: finger, value: value, order: order, where: c[0], level: level, pad: p, box: c[2] };
      });
    });
  });
  if (!best)
    best = { finger: false, value: 0.25, order: 0, where: 'below', level: 'notes-none', pad: kPads[kPads.length - 1] };
  var box = Measure(best.level, best.pad[0], best.pad[1], best.where, W, m);
  var whole = best.value >= 1;
  var zoom = whole ? best.value : 1;
  var cw = whole ? kScreenWidth * zoom / dpr : Math.floor(kScreenWidth * best.value);
  var ch = whole ? kScreenHeight * zoom / dpr : Math.floor(kScreenHeight * best.value);
  var x, y, ax, ay;
  if (best.where === 'below') {
    x = Snap(Math.max(m, (W - cw) / 2), dpr);
    y = Snap(Math.max(m, (H - ch - gap - box.h) / 2), dpr);
    ax = Math.max(m, (W - box.w) / 2);
    ay = y + ch + gap;
  } else {
    x = Snap(Math.max(m, (W - cw - gap - box.w) / 2), dpr);
    y = Snap(Math.max(m, (H - ch) / 2), dpr);
    ax = x + cw + gap;
    ay = Math.max(m, y + (ch - box.h) / 2);
  }
  root.style.setProperty('--w', cw + 'px');
  root.style.setProperty('--h', ch + 'px');
  canvasBox = { x: x, y: y, w: cw, h: ch };
  root.style.setProperty('--x', x + 'px');
  root.style.setProperty('--y', y + 'px');
  root.style.setProperty('--ax', ax + 'px');
  root.style.setProperty('--ay', ay + 'px');
  canvas.dataset.zoom = zoom;
  canvas.dataset.fit = whole ? 'whole' : 'scaled';
  canvas.dataset.draw = paceLimited ? 1 : zoom;
  if (running && Module._WebSetZoom)
    Module._WebSetZoom(paceLimited ? 1 : zoom);
  SchedulePace();
}
function FitCanvas() { Place(); }

// Pace. The scene makes up no missed tick, so a browser too slow to draw
// the picture at its zoom 100 times a second runs the demo slow: in
// headless Chromium on software WebGL (SwiftShader) about 99 ticks/s at
// zoom 1, 55 at zoom 2 and 35 at zoom 3. The rates wander by several ticks
// a second from one second to the next, so the page measures both ways
// before it gives up the resolution: where the median of three seconds at
// the drawn zoom is under 90 ticks/s, it draws three seconds at zoom 1
// (after one to settle), and keeps zoom 1, enlarged to the same whole
// zoom, only if that median beats the other by a sixth (the margin);
// otherwise it goes back and keeps the zoom for good. With ?sharp in the
// address (or ?sharp=1) it keeps the resolution whatever the pace.
// A flag of the address: ?NAME, or ?NAME= with 1, true, yes or on, sets
// it; 0, false, no, off or anything else leaves it unset.
function Flag(name) {
  var params = new URLSearchParams(location.search);
  return params.has(name) && /^(|1|true|yes|on)$/i.test(params.get(name));
}
var paceLimited = false;
var keepSharp = Flag('sharp');
var kPaceFloor = 90, kPaceMargin = 7 / 6, kPaceSeconds = 3;
var pace = { stage: 'watch', samples: [], skip: 1, at: null, zoomRate: 0, timer: 0 };
function Median(list) {
  var sorted = list.slice().sort(function (a, b) { return a - b; });
  return sorted[sorted.length >> 1];
}
function PaceStep() {
  pace.timer = 0;
  if (!PaceWatched())
    return;
  var now = { t: performance.now(), ticks: Module._WebUpdateTicks() };
  if (pace.at && pace.skip > 0)
    pace.skip--;
  else if (pace.at)
    pace.samples.push((now.ticks - pace.at.ticks) * 1000 / (now.t - pace.at.t));
  pace.at = now;
  if (pace.samples.length > kPaceSeconds)
    pace.samples.shift();
  if (pace.samples.length === kPaceSeconds) {
    var rate = Median(pace.samples), zoom = canvas.dataset.zoom;
    if (pace.stage === 'watch' && rate < kPaceFloor) {
      pace.zoomRate = rate;
      pace.stage = 'trial';
      pace.samples = [];
      pace.skip = 1;  // the first second at zoom 1 settles
      paceLimited = true;
    } else if (pace.stage === 'trial') {
      pace.stage = rate > pace.zoomRate * kPaceMargin ? 'zoom 1' : 'kept';
      paceLimited = pace.stage === 'zoom 1';
      canvas.dataset.paceRates = pace.zoomRate.toFixed(1) + ' ' + rate.toFixed(1);
      console.log('menu3d: ' + pace.zoomRate.toFixed(1) + ' ticks/s at zoom ' + zoom + ', ' + rate.toFixed(1) +
                  ' at zoom 1: ' + (paceLimited ? 'drawing at zoom 1 and enlarging it' : 'keeping zoom ' + zoom));
    }
    canvas.dataset.pace = pace.stage;
    Place();
  }
  SchedulePace();
}
// The pace is watched while the demo runs in sight at a zoom above 1 and
// nothing is decided yet; the watch stops with the demo.
function PaceWatched() {
  return running && !document.hidden && !keepSharp && Module._WebUpdateTicks &&
    (pace.stage === 'trial' || (pace.stage === 'watch' && Number(canvas.dataset.zoom) > 1));
}
function SchedulePace() {
  if (!pace.timer && PaceWatched())
    pace.timer = setTimeout(PaceStep, 1000);
  if (!PaceWatched()) {
    clearTimeout(pace.timer);
    pace.timer = 0;
    pace.at = null;
    pace.samples = [];
    pace.skip = 1;
  }
}
window.addEventListener('resize', FitCanvas);

if (navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches)
  body.classList.add('touch');

// Full screen where the browser allows it: the whole page, keys and all.
if (document.fullscreenEnabled && root.requestFullscreen) {
  fullscreen.hidden = false;
  fullscreen.addEventListener('click', function () {
    if (document.fullscreenElement)
      document.exitFullscreen();
    else
      root.requestFullscreen().catch(function () { /* refused: stay as we are */ });
  });
  document.addEventListener('fullscreenchange', function () {
    fullscreen.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    FitCanvas();
    canvas.focus();
  });
}
FitCanvas();

// Keys. The demo takes the keyboard while the picture has the focus, or
// nothing has it (the page gives the picture the focus at the start). Tab
// and Shift+Tab move the focus through the page's controls as on any page,
// and a focused control keeps its own keys (Enter, Space, Escape in the
// question). Each key goes to the shell in WebAssembly as the browser
// reports it; its key-up goes where its key-down went.
canvas.focus();
var keysDown = {};
function DemoHasKeys() {
  var focused = document.activeElement;
  return !focused || focused === canvas || focused === body || focused === root;
}
window.addEventListener('keydown', function (e) {
  if (e.keyCode === 9 || !Module.webKey || !DemoHasKeys())
    return;
  if (e.keyCode >= 37 && e.keyCode <= 40)
    e.preventDefault();  // arrows move the menu, not the page
  keysDown[e.keyCode] = true;
  Module.webKey(e.keyCode, true);
});
window.addEventListener('keyup', function (e) {
  if (!keysDown[e.keyCode])
    return;
  delete keysDown[e.keyCode];
  Module.webKey(e.keyCode, false);
});

// A pressed key shows as pressed while the finger is on it (:active); the
// page changes nothing of its own per press, which would cost a frame.
function PressPadKey(button) {
  if (running)
    Module._WebKeyPress(parseInt(button.dataset.vk, 10));
}
pad.addEventListener('pointerdown', function (e) {
  var button = e.target.closest('button[data-vk]');
  if (!button)
    return;
  e.preventDefault();  // keep the focus where it is
  PressPadKey(button);
});
pad.addEventListener('click', function (e) {
  var button = e.target.closest('button[data-vk]');
  if (button && e.detail === 0)  // Enter or Space on a focused button
    PressPadKey(button);
});

// Ending on a touch screen is asked for and then confirmed, set apart from
// the keys; the keyboard's Escape ends at once, as on the desktop. The
// question is a modal dialog: it takes the focus (on "Keep going"), Tab
// and Shift+Tab go round its two buttons, the rest of the page takes
// neither the focus nor the pointer, Escape is "Keep going", and on closing
// it gives the focus back to where it was.
var endNo = document.getElementById('end-no');
var opener = null;
function ShowConfirm(show) {
  if (show === !confirmBar.hidden)
    return;
  actions.hidden = show;
  confirmBar.hidden = !show;
  document.querySelector('main').inert = show;
  pad.inert = show;
  if (show) {
    opener = document.activeElement;
    endNo.focus();
  } else {
    var back = opener;
    opener = null;
    if (back && back.isConnected && running)
      back.focus();
  }
}
confirmBar.addEventListener('keydown', function (e) {
  if (e.key === 'Escape') {
    e.preventDefault();
    ShowConfirm(false);
  } else if (e.keyCode === 9) {
    var buttons = confirmBar.querySelectorAll('button');
    var at = Array.prototype.indexOf.call(buttons, document.activeElement);
    var next = (at + (e.shiftKey ? buttons.length - 1 : 1)) % buttons.length;
    e.preventDefault();
    buttons[at < 0 ? 0 : next].focus();
  }
});
document.addEventListener('focusin', function (e) {
  if (!confirmBar.hidden && !confirmBar.contains(e.target))
    endNo.focus();
});
document.getElementById('end').addEventListener('click', function () { ShowConfirm(true); });
endNo.addEventListener('click', function () { ShowConfirm(false); });
document.getElementById('end-yes').addEventListener('click', function () {
  if (running)
    Module._WebKeyPress(27);
});
restart.addEventListener('click', function () { location.reload(); });

// The pointer on the picture goes to the shell as it comes: presses,
// releases and losses of the primary button or a finger, at points of the
// canvas's drawing buffer, and the wheel's turns in the browser's unit.
// What they mean (a click or tap on an icon, a swipe, a step of the wheel)
// is the shell's to decide; the page only shows the hand where the shell
// says an icon is.
function BufferPoint(e) {
  return [(e.clientX - canvasBox.x) * canvas.width / canvasBox.w, (e.clientY - canvasBox.y) * canvas.height / canvasBox.h];
}
canvas.addEventListener('pointerdown', function (e) {
  if (document.activeElement !== canvas)
    canvas.focus();
  if (!running || (e.pointerType === 'mouse' && e.button !== 0))
    return;
  if (e.pointerType === 'mouse')
    canvas.setPointerCapture(e.pointerId);  // a finger's is its own already
  var at = BufferPoint(e);
  Module._WebPointerDown(e.pointerId, at[0], at[1]);
});
canvas.addEventListener('pointerup', function (e) {
  if (!running || (e.pointerType === 'mouse' && e.button !== 0))
    return;
  var at = BufferPoint(e);
  Module._WebPointerUp(e.pointerId, at[0], at[1]);
});
canvas.addEventListener('pointercancel', function (e) {
  if (running)
    Module._WebPointerCancel(e.pointerId);
});
var cursor = '';
canvas.addEventListener('pointermove', function (e) {
  if (e.pointerType !== 'mouse' || !running)
    return;
  var at = BufferPoint(e), shown = Module._WebPointerOverIcon(at[0], at[1]) ? 'pointer' : '';
  if (shown !== cursor)
    canvas.style.cursor = cursor = shown;
});
canvas.addEventListener('wheel', function (e) {
  e.preventDefault();
  if (running)
    Module._WebWheel(-e.deltaY, e.deltaMode);  // the page's down is the wheel's towards the user
}, { passive: false });

// A lost GL context (what phones do to pages they put aside) stops the
// passes; a context given back is set up again and the demo goes on where
// it was. One that stays away is given up on after a few seconds.
var kContextWaitMs = 5000;
var contextTimer = 0;
canvas.addEventListener('webglcontextlost', function (e) {
  e.preventDefault();  // asks the browser to give the context back
  if (!running)
    return;
  Module._WebContextLost();
  SetState('lost', 'The browser took the GL context away; the demo goes on when it gives it back.');
  contextTimer = setTimeout(function () {
    contextTimer = 0;
    SetState('failed', 'The browser did not give the GL context back.');
  }, kContextWaitMs);
});
canvas.addEventListener('webglcontextrestored', function () {
  var state = body.dataset.state;
  if (state !== 'lost' && state !== 'failed')
    return;
  clearTimeout(contextTimer);
  contextTimer = 0;
  Module._WebContextRestored();
  SetState('running');
  canvas.focus();
});

// Hidden or frozen, the page runs no passes; back in sight it goes on.
var frozen = false;
function FollowVisibility() {
  if (Module._WebSetHidden)
    Module._WebSetHidden(document.hidden || frozen ? 1 : 0);
  SchedulePace();
}
document.addEventListener('visibilitychange', FollowVisibility);
document.addEventListener('freeze', function () { frozen = true; FollowVisibility(); });
document.addEventListener('resume', function () { frozen = false; FollowVisibility(); });

// The site works offline once it has been opened; where the browser will
// not register the worker (not a secure origin), the page simply stays
// online only. The worker is asked for once the demo runs, when the page
// has all its files: the worker then keeps them without fetching them
// again (sw.js). Each visit online asks for it afresh, so a new build is
// taken on the visit after it was deployed.
function RegisterWorker() {
  if (!('serviceWorker' in navigator))
    return;
  navigator.serviceWorker.register('sw.js').then(function (registration) {
    if (navigator.onLine)
      return registration.update();
  }).catch(function () {});
}

// A desynchronized context shows each frame as soon as it is drawn rather
// than at the compositor's next frame. Without it Chromium holds back a
// page that draws every 10 ms to 60 to 80 frames a second, and since the
// scene makes up no missed tick, the demo then runs slow.
var getContext = canvas.getContext;
canvas.getContext = function (type, attributes) {
  return getContext.call(canvas, type, Object.assign({}, attributes, { desynchronized: true }));
};

var Module = {
  canvas: canvas,
  print: function (text) { console.log(text); },
  // The GL emulation announces itself on every start; that warning says
  // nothing about this page, which the tests show draws right.
  printErr: function (text) {
    if (!/^WARNING: using emscripten GL (immediate mode )?emulation\b/.test(text))
      console.warn(text);
  },
  onDemoStarted: function () {
    SetState('running');
    FollowVisibility();
    canvas.focus();
    RegisterWorker();
  },
  onItemSelected: function (item) {
    selected.textContent = itemNames[item - 1] || '';
  },
  onDemoEnded: function () {
    selected.textContent = '';
    SetState('ended', 'The demo has ended.');
  },
  onDemoFailed: function () {
    SetState('failed', 'This browser could not create the WebGL context that the demo draws with.');
  },
  onAbort: function (what) {
    if (body.dataset.state !== 'failed' && body.dataset.state !== 'unserved')
      SetState('failed', 'The demo stopped on an error: ' + what);
  },
};

// Browsers load WebAssembly only over HTTP: opened from a file, the page
// says how to serve it and loads nothing more.
if (location.protocol === 'http:' || location.protocol === 'https:') {
  var loader = document.createElement('script');
  loader.src = 'menu3d.js';
  loader.async = true;
  body.appendChild(loader);
} else {
  SetState('unserved', 'Browsers load WebAssembly only over HTTP, so the demo cannot run from a file. ' +
           'Serve it with make serve-web in the source folder, or serve this folder on 127.0.0.1 port 8000 ' +
           'with any static web server, and open http://127.0.0.1:8000/menu3d.html.');
}
