// The local web server as users meet it: started as a command, asked over real
// sockets, and kept up through what users and rebuilds do to its folder.
//   node --test web/serve.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { request } from 'node:http';
import { connect } from 'node:net';
import { once } from 'node:events';
import {
  chmodSync, copyFileSync, mkdirSync, mkdtempSync, readdirSync, renameSync, rmSync, symlinkSync,
  truncateSync, writeFileSync, unlinkSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parsePort } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
// Run from a copy in the test's own folder, which the unprivileged user below
// can read whatever the checkout's folders allow.
let script;
const HANG = 60_000; // only catches a hang

// As root, the server runs as nobody: root reads every file, and the
// unreadable-file case would prove nothing.
const asUser = process.getuid && process.getuid() === 0
  ? ['setpriv', '--reuid=nobody', '--regid=nogroup', '--clear-groups', process.execPath]
  : [process.execPath];

let work;
let site;
const children = new Set();
const BIG = 50 * 1024 * 1024;

before(() => {
  work = mkdtempSync(join(tmpdir(), 'serve-test-'));
  chmodSync(work, 0o755);
  script = join(work, 'serve.mjs');
  copyFileSync(join(here, 'serve.mjs'), script);
  chmodSync(script, 0o644);
  site = join(work, 'site');
  mkdirSync(join(site, 'sub'), { recursive: true });
  writeFileSync(join(site, 'index.html'), '<!doctype html><title>t</title>\n');
  writeFileSync(join(site, 'circlebench.wasm'), Buffer.alloc(1000, 7));
  writeFileSync(join(site, 'sub', 'index.html'), 'sub\n');
  writeFileSync(join(site, 'empty.js'), '');
  writeFileSync(join(site, 'big.bin'), Buffer.alloc(BIG, 1));
  writeFileSync(join(site, 'secret-unreadable.txt'), 'no\n', { mode: 0o000 });
  writeFileSync(join(work, 'outside.txt'), 'outside\n');
  // A sibling whose name starts with the served folder's.
  mkdirSync(join(work, 'site-private'));
  writeFileSync(join(work, 'site-private', 'secret.txt'), 'secret\n', { mode: 0o644 });
  chmodSync(join(work, 'site-private'), 0o755);
  symlinkSync(join(work, 'outside.txt'), join(site, 'link-out'));
  symlinkSync(join(site, 'index.html'), join(site, 'link-in.html'));
  for (const f of readdirSync(site)) if (f !== 'secret-unreadable.txt') chmodSync(join(site, f), 0o755);
  for (const f of ['index.html', 'circlebench.wasm', 'empty.js', 'big.bin']) chmodSync(join(site, f), 0o644);
});

after(() => {
  for (const child of children) child.kill('SIGKILL');
  rmSync(work, { recursive: true, force: true });
});

// Starts the server as a command; resolves once it prints its address.
async function start(args, { cwd, scriptPath = script } = {}) {
  const [cmd, ...pre] = asUser;
  const child = spawn(cmd, [...pre, scriptPath, ...args], { cwd, stdio: ['ignore', 'pipe', 'pipe'] });
  children.add(child);
  child.once('exit', () => children.delete(child));
  let out = '';
  let err = '';
  child.stdout.on('data', (d) => { out += d; });
  child.stderr.on('data', (d) => { err += d; });
  const port = await new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error(`no address within ${HANG} ms: ${err}`)), HANG);
    child.stdout.on('data', () => {
      const m = /http:\/\/127\.0\.0\.1:([0-9]+)\//.exec(out);
      if (m) { clearTimeout(timer); ok(Number(m[1])); }
    });
    child.once('exit', (code) => { clearTimeout(timer); fail(new Error(`exited ${code}: ${err}`)); });
  });
  return { child, port, stderr: () => err };
}

async function stop(server) {
  if (server.child.exitCode !== null) return;
  server.child.kill('SIGTERM');
  await once(server.child, 'exit');
}

// One request; resolves with status, headers and body (HEAD: empty).
function get(port, path, { method = 'GET', host = `127.0.0.1:${port}` } = {}) {
  return new Promise((ok, fail) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers: { Host: host }, agent: false }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on('error', fail);
    });
    req.setTimeout(HANG, () => req.destroy(new Error('hung')));
    req.on('error', fail);
    req.end();
  });
}

// Exits with a status and stderr, for the cases where the server must not start.
function runToEnd(args) {
  const [cmd, ...pre] = asUser;
  return spawnSync(cmd, [...pre, script, ...args], { encoding: 'utf8', timeout: HANG });
}

function openDescriptors(pid) {
  return readdirSync(`/proc/${pid}/fd`).length;
}

test('requests: status and headers', async () => {
  const server = await start([site]);
  const p = server.port;
  const cases = [
    // path, options, status, type, length
    ['/', {}, 200, 'text/html; charset=utf-8', 32],
    ['/index.html', { host: `localhost:${p}` }, 200, 'text/html; charset=utf-8', 32],
    ['/index.html', { host: `LocalHost:${p}` }, 200, 'text/html; charset=utf-8', 32],
    ['/circlebench.wasm', {}, 200, 'application/wasm', 1000],
    ['/circlebench.wasm', { method: 'HEAD' }, 200, 'application/wasm', 1000],
    ['/empty.js', {}, 200, 'text/javascript; charset=utf-8', 0],
    ['/sub/', {}, 200, 'text/html; charset=utf-8', 4],
    ['/link-in.html', {}, 200, 'text/html; charset=utf-8', 32],
    ['/missing.html', {}, 404],
    ['/%2e%2e/outside.txt', {}, 404],
    ['/sub/..%2f..%2foutside.txt', {}, 404],
    ['/..%2fsite-private%2fsecret.txt', {}, 404],
    ['/link-out', {}, 404],
    ['/%00', {}, 404],
    ['/%zz', {}, 404],
    ['/index.html', { method: 'POST' }, 405],
    ['/index.html', { host: `attacker.example:${p}` }, 421],
    ['/index.html', { host: `127.0.0.1:${p + 1}` }, 421],
    ['/index.html', { host: '127.0.0.1' }, 421],
    ['/index.html', { host: `127.0.0.1:${p}.attacker.example` }, 421],
  ];
  try {
    for (const [path, options, status, type, length] of cases) {
      const what = `${options.method || 'GET'} ${path} Host ${options.host || 'own'}`;
      const r = await get(p, path, options);
      assert.equal(r.status, status, what);
      assert.equal(r.headers['content-length'], String(type ? length : r.body.length), `${what}: Content-Length`);
      assert.equal(r.headers['transfer-encoding'], undefined, `${what}: not chunked`);
      assert.equal(r.headers['cross-origin-embedder-policy'], 'require-corp', what);
      assert.equal(r.headers['cross-origin-opener-policy'], 'same-origin', what);
      if (type) assert.equal(r.headers['content-type'], type, what);
      if (options.method === 'HEAD') assert.equal(r.body.length, 0, `${what}: no body`);
      else if (type) assert.equal(r.body.length, length, `${what}: body`);
      if (status === 405) assert.equal(r.headers.allow, 'GET, HEAD');
    }
  } finally {
    await stop(server);
  }
});

test('a file it cannot open gets 403, and the server stays up', async () => {
  const server = await start([site]);
  try {
    const denied = await get(server.port, '/secret-unreadable.txt');
    assert.equal(denied.status, 403);
    assert.notEqual(denied.body.toString(), 'no\n');
    assert.equal((await get(server.port, '/index.html')).status, 200);
    assert.equal(server.child.exitCode, null);
  } finally {
    await stop(server);
  }
});

test('a file replaced again and again while it is served', async () => {
  const server = await start([site]);
  const file = join(site, 'rebuilt.js');
  const versions = [Buffer.alloc(300_000, 'a'), Buffer.alloc(200_000, 'b')];
  writeFileSync(file, versions[0], { mode: 0o644 });
  let running = true;
  // As rebuilds do it: written beside and renamed over, or removed and written anew.
  const rebuild = (async () => {
    for (let i = 0; running; i++) {
      const tmp = `${file}.tmp`;
      if (i % 2) {
        writeFileSync(tmp, versions[i % 2], { mode: 0o644 });
        renameSync(tmp, file);
      } else {
        try { unlinkSync(file); } catch { /* already gone */ }
        writeFileSync(file, versions[i % 2], { mode: 0o644 });
      }
      await new Promise((r) => setImmediate(r));
    }
  })();
  try {
    const seen = { 200: 0, 404: 0, 403: 0, other: 0 };
    for (let i = 0; i < 300; i++) {
      const r = await get(server.port, '/rebuilt.js').catch(() => ({ status: 'reset' }));
      if (r.status === 200) {
        // What was sent is what was announced, and of one version only. A file
        // caught while it was being written is shorter, never mixed.
        assert.equal(r.body.length, Number(r.headers['content-length']));
        assert.ok(r.body.every((b) => b === r.body[0]), 'one version only');
      }
      seen[r.status in seen ? r.status : 'other']++;
    }
    assert.ok(seen[200] > 0, JSON.stringify(seen));
    assert.equal(seen.other, 0, JSON.stringify(seen));
    running = false;
    await rebuild;
    assert.equal(server.child.exitCode, null, server.stderr());
    assert.equal((await get(server.port, '/index.html')).status, 200);
  } finally {
    running = false;
    await rebuild;
    await stop(server);
  }
});

test('40 abandoned downloads leave no file open', async () => {
  const server = await start([site]);
  const pid = server.child.pid;
  try {
    await get(server.port, '/index.html');
    const before = openDescriptors(pid);
    for (let i = 0; i < 40; i++) {
      await new Promise((ok, fail) => {
        const req = request({ host: '127.0.0.1', port: server.port, path: '/big.bin', agent: false }, (res) => {
          res.once('data', () => { req.destroy(); ok(); });
        });
        req.on('error', (e) => (e.code === 'ECONNRESET' ? ok() : fail(e)));
        req.end();
      });
    }
    // The server learns of each abort asynchronously: give it a moment.
    let now = openDescriptors(pid);
    for (let i = 0; i < 100 && now > before; i++) {
      await new Promise((r) => setTimeout(r, 50));
      now = openDescriptors(pid);
    }
    assert.ok(now <= before, `open descriptors: ${before} before, ${now} after`);
    const whole = await get(server.port, '/big.bin');
    assert.equal(whole.body.length, BIG);
  } finally {
    await stop(server);
  }
});

test('it starts from a folder with a space and an accent, and through a link', async () => {
  const odd = join(work, 'a folder é');
  mkdirSync(odd);
  copyFileSync(join(here, 'serve.mjs'), join(odd, 'serve.mjs'));
  symlinkSync(join(odd, 'serve.mjs'), join(work, 'serve-link.mjs'));
  for (const scriptPath of [join(odd, 'serve.mjs'), join(work, 'serve-link.mjs')]) {
    const server = await start([site], { scriptPath });
    try {
      assert.equal((await get(server.port, '/index.html')).status, 200, scriptPath);
    } finally {
      await stop(server);
    }
  }
});

test('a port that is taken or invalid: one line and a non-zero status', async () => {
  const server = await start([site]);
  try {
    const cases = [
      [[site, String(server.port)], 1, new RegExp(`^serve: port ${server.port} on 127\\.0\\.0\\.1 is taken`)],
      [[site, 'abc'], 2, /^serve: the port must be a whole number from 0 to 65535, not 'abc'$/],
      [[site, '70000'], 2, /^serve: the port must be a whole number/],
      [[site, '-1'], 2, /^serve: the port must be a whole number/],
      [[join(work, 'no-such-folder')], 1, /^serve: no folder /],
    ];
    for (const [args, status, text] of cases) {
      const r = runToEnd(args);
      assert.equal(r.status, status, `${args.join(' ')}: ${r.stderr}`);
      const lines = r.stderr.trimEnd().split('\n');
      assert.equal(lines.length, 1, `${args.join(' ')}: ${r.stderr}`);
      assert.match(lines[0], text);
    }
    assert.equal(server.child.exitCode, null);
  } finally {
    await stop(server);
  }
});

// A request written out by hand, for what http.request will not send; resolves
// with the status line's code.
function raw(port, text) {
  return new Promise((ok, fail) => {
    const socket = connect(port, '127.0.0.1');
    let got = '';
    socket.setTimeout(HANG, () => socket.destroy(new Error('hung')));
    socket.on('data', (d) => {
      got += d;
      const m = /^HTTP\/1\.1 ([0-9]{3})/.exec(got);
      if (m) { socket.destroy(); ok(Number(m[1])); }
    });
    socket.on('error', fail);
    socket.on('end', () => fail(new Error(`closed after '${got}'`)));
    socket.write(text);
  });
}

test('the host a request is addressed to: one Host, or the absolute target\'s authority', async () => {
  const server = await start([site]);
  const p = server.port;
  const own = `127.0.0.1:${p}`;
  const cases = [
    // request line, Host headers, status
    ['GET /index.html HTTP/1.1', [own], 200],
    ['GET /index.html HTTP/1.1', [own, 'other.example'], 400],
    ['GET /index.html HTTP/1.1', ['other.example', own], 400],
    ['GET /index.html HTTP/1.1', [own, own], 400],
    [`GET http://${own}/index.html HTTP/1.1`, [own], 200],
    [`GET http://localhost:${p}/index.html HTTP/1.1`, ['other.example'], 200],
    ['GET http://other.example/index.html HTTP/1.1', [own], 421],
    [`GET http://other.example:${p}/index.html HTTP/1.1`, [own], 421],
    [`GET https://${own}/index.html HTTP/1.1`, [own], 400],
    [`GET http://user@${own}/index.html HTTP/1.1`, [own], 400],
  ];
  try {
    for (const [line, hosts, status] of cases) {
      const text = `${line}\r\n${hosts.map((h) => `Host: ${h}\r\n`).join('')}Connection: close\r\n\r\n`;
      assert.equal(await raw(p, text), status, `${line} with Host ${hosts.join(', ')}`);
    }
  } finally {
    await stop(server);
  }
});

test('it listens on 127.0.0.1 alone, and takes any port up to 65535', async () => {
  const server = await start([site]);
  try {
    // Another loopback address on the same port finds nothing listening.
    const refused = await new Promise((ok) => {
      const socket = connect(server.port, '127.0.0.2');
      socket.on('connect', () => { socket.destroy(); ok(null); });
      socket.on('error', (e) => ok(e.code));
    });
    assert.equal(refused, 'ECONNREFUSED');
  } finally {
    await stop(server);
  }
  const cases = [['', 0], ['0', 0], ['8080', 8080], ['65535', 65535], ['00080', 80],
    ['65536', null], ['99999', null], ['1e3', null], [' 80', null], ['0x50', null], ['123456', null]];
  for (const [text, port] of cases) {
    const r = parsePort(text);
    if (port === null) assert.match(r.error || '', /^the port must be a whole number/, `'${text}'`);
    else assert.deepEqual(r, { port }, `'${text}'`);
  }
});

test('a file cut short while it is sent ends the connection', async () => {
  const server = await start([site]);
  const file = join(site, 'shrinks.bin');
  writeFileSync(file, Buffer.alloc(BIG, 2), { mode: 0o644 });
  try {
    const r = await new Promise((ok, fail) => {
      // Kept alive, as a browser keeps it: the end of the response alone does
      // not close the connection.
      const headers = { Connection: 'keep-alive' };
      const req = request({ host: '127.0.0.1', port: server.port, path: '/shrinks.bin', agent: false, headers }, (res) => {
        let got = 0;
        let cut;
        res.on('data', (c) => {
          got += c.length;
          if (cut !== undefined) return;
          // The first bytes are in: stop reading, cut the file, read on.
          res.pause();
          truncateSync(file, 1000);
          cut = Date.now();
          setTimeout(() => res.resume(), 100);
        });
        const done = (how) => ok({ how, got, length: Number(res.headers['content-length']), after: Date.now() - cut });
        res.on('end', () => done('end'));
        res.on('aborted', () => done('aborted'));
        res.on('error', () => done('error'));
      });
      req.setTimeout(HANG, () => req.destroy(new Error('hung')));
      req.on('error', fail);
      req.end();
    });
    assert.equal(r.length, BIG);
    assert.ok(r.got < BIG, `${r.got} bytes of ${BIG}`);
    // Ended by the server, not left for the keep-alive timeout (5 s) to close.
    assert.ok(r.after < 2500, `the connection ended ${r.after} ms after the cut (${r.how})`);
    assert.equal((await get(server.port, '/index.html')).status, 200);
  } finally {
    await stop(server);
    rmSync(file, { force: true });
  }
});
