// The input storm's control page (bench/web_storm.js): the page's pass loop
// and the scene's clock (a tick at most once per 10 ms of whole
// milliseconds, none made up), a WebGL clear for each tick's frame, and no
// input handlers at all. What a storm costs here is the browser's own cost
// of the events.
'use strict';
var ticks = 0, last = 0, due = 0;
var gl = document.getElementById('canvas').getContext('webgl', { desynchronized: true });
var channel = new MessageChannel();
function Wake() {
  var left = due - performance.now();
  if (left >= 1)
    setTimeout(Wake, Math.floor(left));
  else if (left > 0)
    channel.port2.postMessage(0);
  else
    Pass();
}
channel.port1.onmessage = Wake;
function Pass() {
  var now = Math.floor(performance.now());
  if (now - last >= 10) {
    ticks++;
    last = now;
    gl.clearColor((ticks & 1) * 0.2, 0, 0, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }
  due = last + 10;
  Wake();
}
// What the benchmark reads, named as the demo's page names it.
var Module = { _WebUpdateTicks: function () { return ticks; } };
Pass();
