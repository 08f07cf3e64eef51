// A small static file server for the built page, on the loopback address only.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

/// Serves `root` on 127.0.0.1:`port` (0: any free port); resolves to the server.
function servePage(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    // Only files under the page's folder: no way out with '..' or links elsewhere.
    const file = path.resolve(base, '.' + path.posix.normalize(name));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') { res.end(); return; }
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { servePage };

if (require.main === module) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8023);
  if (!root) {
    console.error('usage: page_server.cjs PAGE_DIR [PORT]');
    process.exit(2);
  }
  servePage(root, port).then((server) => {
    const { port: p } = server.address();
    console.log(`The game is at http://localhost:${p}/ (touch controls; add ?controls=keyboard for mouse and keyboard). Ctrl+C stops the server.`);
  }, (err) => {
    console.error(`web: cannot serve on port ${port}: ${err.message}`);
    process.exit(1);
  });
}
