// Serves one folder over HTTP on 127.0.0.1 only, with the headers that make
// the page cross-origin isolated (so that performance.now() keeps its full
// resolution). Only files inside that folder are served: any path that would
// leave it, by .. or otherwise, gets 404.
//   node web/serve.mjs FOLDER [PORT]   (PORT 0, the default, picks a free one)
// Prints "serving http://127.0.0.1:PORT/" once it listens.
import { createServer } from 'node:http';
import { createReadStream, realpathSync, statSync } from 'node:fs';
import { extname, join, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
};

export function serve(folder, port = 0) {
  const root = realpathSync(resolve(folder));
  const server = createServer((req, res) => {
    const headers = {
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'X-Content-Type-Options': 'nosniff',
      'Cache-Control': 'no-store',
    };
    const notFound = () => {
      res.writeHead(404, { ...headers, 'Content-Type': 'text/plain' });
      res.end('not found\n');
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { ...headers, Allow: 'GET, HEAD' });
      res.end();
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      notFound();
      return;
    }
    if (path.includes('\0')) {
      notFound();
      return;
    }
    let file = join(root, path);
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      // Links are followed only where they stay inside the folder.
      file = realpathSync(file);
      if (!file.startsWith(root + sep) || !statSync(file).isFile()) {
        notFound();
        return;
      }
    } catch {
      notFound();
      return;
    }
    res.writeHead(200, { ...headers, 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(file).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(process.argv[3] || 0));
  const address = `http://127.0.0.1:${server.address().port}/`;
  console.log(`Serving ${folder} at ${address} on this machine only (Ctrl+C ends it).`);
  console.log(`Open ${address}circlebench.html`);
}
