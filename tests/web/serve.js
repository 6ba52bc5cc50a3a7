// A static file server for the web tests: serves one folder on 127.0.0.1 at
// a free port and prints "PORT <n>" once it listens. Every answer carries
// the strict Content-Security-Policy that docs/web.md gives, an ETag and
// "Cache-Control: no-cache" (the browser keeps each file and asks whether it
// changed, as ordinary static hosts have it), and a folder's address serves
// its index.html. With --log FILE each request is appended to FILE as a line
// of JSON: { path, status, bytes }.
//   node serve.js DIR [--log FILE]
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

const root = path.resolve(process.argv[2] || '.');
const logAt = process.argv.indexOf('--log');
const logFile = logAt > 0 ? process.argv[logAt + 1] : null;
const kPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";
// Browsers compile WebAssembly while it streams in only when it is served
// with its own type; anything else costs a fallback and a console warning.
const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/vnd.microsoft.icon',
  '.webmanifest': 'application/manifest+json',
};

function Log(urlPath, status, bytes) {
  if (logFile)
    fs.appendFileSync(logFile, JSON.stringify({ path: urlPath, status, bytes }) + '\n');
}

const server = http.createServer((req, res) => {
  const urlPath = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  let file = path.join(root, path.normalize(urlPath));
  const end = (status, headers = {}, body = undefined) => {
    res.writeHead(status, { 'Content-Security-Policy': kPolicy, ...headers });
    res.end(body);
    Log(urlPath, status, body ? body.length : 0);
  };
  if ((!file.startsWith(root + path.sep) && file !== root) || req.method !== 'GET') {
    end(404);
    return;
  }
  let stat = null;
  try {
    stat = fs.statSync(file);
  } catch (e) { /* none */ }
  if (stat && stat.isDirectory()) {
    if (!urlPath.endsWith('/')) {
      end(301, { Location: urlPath + '/' });
      return;
    }
    file = path.join(file, 'index.html');
  }
  fs.readFile(file, (err, data) => {
    if (err) {
      end(404);
      return;
    }
    const tag = '"' + crypto.createHash('sha256').update(data).digest('hex').slice(0, 32) + '"';
    const headers = { ETag: tag, 'Cache-Control': 'no-cache' };
    if (req.headers['if-none-match'] === tag) {
      end(304, headers);
      return;
    }
    end(200, { ...headers, 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }, data);
  });
});

server.listen(0, '127.0.0.1', () => {
  process.stdout.write(`PORT ${server.address().port}\n`);
});
process.on('SIGTERM', () => server.close(() => process.exit(0)));
