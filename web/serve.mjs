// Serves one folder over HTTP on 127.0.0.1 only, with the headers that make
// the page cross-origin isolated (so that performance.now() keeps its full
// resolution). Only files inside that folder are served: any path that would
// leave it, by .. or otherwise, gets 404. Only requests addressed to this
// server by name (Host 127.0.0.1:PORT or localhost:PORT, or an absolute-form
// target with that authority) are answered, so a page elsewhere whose name is
// made to resolve to 127.0.0.1 cannot read the folder (421 for any other host;
// 400 for two Host headers, of which proxies and servers may each read another).
//   node web/serve.mjs FOLDER [PORT]   (PORT 0, the default, picks a free one)
// Prints "Serving FOLDER at http://127.0.0.1:PORT/ ..." once it listens; a
// port that is taken or invalid ends it with one line and status 1 or 2.
import { createServer } from 'node:http';
import { realpathSync, statSync } from 'node:fs';
import { open } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
};

const baseHeaders = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'Cross-Origin-Resource-Policy': 'same-origin',
  'X-Content-Type-Options': 'nosniff',
  'Cache-Control': 'no-store',
};

function answer(req, res, status, text, extra = {}) {
  const body = Buffer.from(text ? `${text}\n` : '');
  res.writeHead(status, {
    ...baseHeaders,
    'Content-Type': 'text/plain; charset=utf-8',
    'Content-Length': body.length,
    ...extra,
  });
  res.end(req.method === 'HEAD' ? undefined : body);
}

// The file under root that path names, or null: links are followed only where
// they stay inside the folder.
function resolveFile(root, path) {
  let file = join(root, path);
  try {
    if (statSync(file).isDirectory()) file = join(file, 'index.html');
    file = realpathSync(file);
    if (!file.startsWith(root + sep) || !statSync(file).isFile()) return null;
  } catch {
    return null;
  }
  return file;
}

// The file is opened once and everything after comes from that descriptor:
// its size is the one sent as Content-Length, a rebuild that replaces the file
// meanwhile cannot mix two versions, and pipeline closes it however the
// download ends (done, failed, or abandoned by the client).
async function sendFile(req, res, file) {
  let handle;
  try {
    handle = await open(file, 'r');
  } catch (err) {
    if (err.code === 'ENOENT') answer(req, res, 404, 'not found');
    else if (err.code === 'EACCES' || err.code === 'EPERM') answer(req, res, 403, 'not readable');
    else answer(req, res, 503, 'cannot open the file now', { 'Retry-After': '1' });
    return;
  }
  let size;
  try {
    const info = await handle.stat();
    if (!info.isFile()) throw Object.assign(new Error('not a file'), { code: 'ENOENT' });
    size = info.size;
  } catch {
    await handle.close().catch(() => {});
    answer(req, res, 404, 'not found');
    return;
  }
  res.writeHead(200, {
    ...baseHeaders,
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Content-Length': size,
  });
  if (req.method === 'HEAD' || size === 0) {
    await handle.close().catch(() => {});
    res.end();
    return;
  }
  const stream = handle.createReadStream({ start: 0, end: size - 1 });
  const socket = res.socket;
  pipeline(stream, res, (err) => {
    // A file cut short while it was read would leave the client waiting for
    // the rest of Content-Length: end the connection instead. By now the
    // response has ended and let go of its socket, so the socket it had is the
    // one to close.
    if (err || stream.bytesRead < size) socket?.destroy();
  });
}

// The host that a request is addressed to, as host:port in lower case: the
// authority of an absolute-form target (GET http://host:port/path), which
// takes the place of Host, or else the one Host header. Two Host headers are
// an error, as is an absolute target that is not plain http.
function requestTarget(req) {
  const hosts = [];
  for (let i = 0; i < req.rawHeaders.length; i += 2)
    if (req.rawHeaders[i].toLowerCase() === 'host') hosts.push(req.rawHeaders[i + 1]);
  if (hosts.length > 1) return { error: 'one Host header, not several' };
  if (/^[a-z][a-z0-9+.-]*:/i.test(req.url)) {
    let url;
    try {
      url = new URL(req.url);
    } catch {
      return { error: 'a request target that is not a URL' };
    }
    if (url.protocol !== 'http:' || url.username || url.password)
      return { error: 'an absolute request target must be a plain http URL' };
    return { host: `${url.hostname}:${url.port || '80'}`.toLowerCase() };
  }
  return { host: String(hosts[0] || '').toLowerCase() };
}

export function serve(folder, port = 0) {
  const root = realpathSync(resolve(folder));
  const server = createServer((req, res) => {
    const target = requestTarget(req);
    if (target.error) {
      answer(req, res, 400, target.error);
      return;
    }
    const own = new Set([`127.0.0.1:${server.address().port}`, `localhost:${server.address().port}`]);
    if (!own.has(target.host)) {
      answer(req, res, 421, 'this server answers only to 127.0.0.1 and localhost');
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      answer(req, res, 405, 'method not allowed', { Allow: 'GET, HEAD' });
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      answer(req, res, 404, 'not found');
      return;
    }
    const file = path.includes('\0') ? null : resolveFile(root, path);
    if (!file) {
      answer(req, res, 404, 'not found');
      return;
    }
    sendFile(req, res, file).catch(() => res.destroy());
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', fail);
      ok(server);
    });
  });
}

// PORT as given: a whole number from 0 to 65535, or the reason it is not.
export function parsePort(text) {
  if (text === undefined || text === '') return { port: 0 };
  if (!/^[0-9]{1,5}$/.test(text) || Number(text) > 65535)
    return { error: `the port must be a whole number from 0 to 65535, not '${text}'` };
  return { port: Number(text) };
}

function isMain() {
  try {
    return realpathSync(fileURLToPath(import.meta.url)) === realpathSync(process.argv[1] || '');
  } catch {
    return false;
  }
}

if (isMain()) {
  const folder = process.argv[2];
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { port, error } = parsePort(process.argv[3]);
  if (error) {
    console.error(`serve: ${error}`);
    process.exit(2);
  }
  let server;
  try {
    server = await serve(folder, port);
  } catch (err) {
    if (err.code === 'EADDRINUSE') console.error(`serve: port ${port} on 127.0.0.1 is taken: stop what uses it, or choose another port`);
    else if (err.code === 'EACCES') console.error(`serve: port ${port} on 127.0.0.1 needs privileges that this user lacks: choose one above 1023`);
    else if (err.code === 'ENOENT' || err.code === 'ENOTDIR') console.error(`serve: no folder ${folder}`);
    else console.error(`serve: cannot serve ${folder} on port ${port}: ${err.message}`);
    process.exit(1);
  }
  const address = `http://127.0.0.1:${server.address().port}/`;
  console.log(`Serving ${folder} at ${address} on this machine only (Ctrl+C ends it).`);
  console.log(`Open ${address}circlebench.html`);
}
