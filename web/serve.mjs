// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A static web server for the assembled page, on the loopback address only,
// with the media types a browser needs for WebAssembly and the manifest. The
// page is cross-origin isolated: it shares its window with no other site.
//   node serve.mjs SITE_DIR [PORT]     (0 picks a free port)
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
};

// Resolves with the listening server; its port is server.address().port.
export function serveSite(site, port = 0) {
  const root = normalize(site);
  const server = createServer((request, response) => {
    let file = '';
    let found = false;
    try {
      let path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      if (path.endsWith('/')) path += 'index.html';
      file = normalize(join(root, path));
      found = file.startsWith(root + sep) && statSync(file).isFile();
    } catch {
      found = false;  // a malformed address or a missing file
    }
    if (!found || !kTypes[extname(file)]) {
      response.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('not found\n');
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[extname(file)], 'Cache-Control': 'no-cache',
                             'X-Content-Type-Options': 'nosniff', 'Cross-Origin-Opener-Policy': 'same-origin',
                             'Cross-Origin-Embedder-Policy': 'require-corp'});
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port = '8080'] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const server = await serveSite(site, Number(port));
  console.log(`Tavimo: http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
