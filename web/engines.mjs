// The three browser engines that the page is tested in, behind one small
// interface, so that every engine gets the very same checks:
// - Chromium, headless, over the DevTools protocol (puppeteer-core);
// - Firefox ESR, over WebDriver BiDi (puppeteer-core), shown on a private
//   Xvfb, since headless Firefox here has no WebGL;
// - WebKitGTK's MiniBrowser, over plain WebDriver (WebKitWebDriver), on a
//   private Xvfb.
// A session has: goto(url), title(), evaluate(fn, arg), screenshot() (a PNG
// of the viewport), click(x, y, button), drag(x0, y0, x1, y1), console (the
// lines the page logged, or null where the driver cannot see them),
// pageErrors() (the page's uncaught errors) and close(). close() ends every process the
// session started, by its pid: the browser, its helpers, its driver, Xvfb.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:net';
import puppeteer from 'puppeteer-core';

export const VIEWPORT = { width: 900, height: 900 };
const STARTUP = 60_000; // only catches a browser that never comes up

// ---- processes ----------------------------------------------------------

function childrenOf() {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'latin1');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      // gone while we looked
    }
  }
  return children;
}

// pid and every process below it.
function tree(pid) {
  const children = childrenOf();
  const out = [];
  for (const todo = [pid]; todo.length;) {
    const p = todo.pop();
    out.push(p);
    todo.push(...(children.get(p) || []));
  }
  return out;
}

const alive = (pid) => existsSync(`/proc/${pid}`) &&
  !/\) Z /.test(readFileSync(`/proc/${pid}/stat`, 'latin1'));

// Ends the processes (SIGTERM, then SIGKILL after a grace) and waits until
// they are gone.
export async function endProcesses(pids, grace = 3000) {
  const signal = (sig) => {
    for (const p of pids) {
      try { process.kill(p, sig); } catch { /* already gone */ }
    }
  };
  signal('SIGTERM');
  for (const end = Date.now() + grace; Date.now() < end && pids.some(alive);) {
    await new Promise((r) => setTimeout(r, 100));
  }
  signal('SIGKILL');
  for (const end = Date.now() + 5000; Date.now() < end && pids.some(alive);) {
    await new Promise((r) => setTimeout(r, 50));
  }
  return pids.filter(alive);
}

// A private X server; resolves to { display, pid }.
export function startXvfb() {
  return new Promise((resolve, reject) => {
    const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('Xvfb gave no display')), STARTUP);
    x.on('error', (e) => { clearTimeout(timer); reject(e); });
    x.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n')) {
        clearTimeout(timer);
        resolve({ display: `:${out.trim()}`, pid: x.pid });
      }
    });
  });
}

// ---- puppeteer-core: Chromium and Firefox -------------------------------

async function puppeteerSession(name, browser, extraPids) {
  const page = (await browser.pages())[0] || await browser.newPage();
  await page.setViewport({ ...VIEWPORT, deviceScaleFactor: 1 });
  const errors = [];
  const session = { name, console: [], pageErrors: async () => errors };
  page.on('console', (m) => session.console.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));
  const root = browser.process().pid;
  return Object.assign(session, {
    goto: (url) => page.goto(url, { timeout: STARTUP }),
    title: () => page.title(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    screenshot: async () => Buffer.from(await page.screenshot({ type: 'png' })),
    async click(x, y, button) {
      await page.mouse.move(x, y, { steps: 4 });
      await page.mouse.click(x, y, { button });
    },
    async drag(x0, y0, x1, y1) {
      await page.mouse.move(x0, y0);
      await page.mouse.down();
      await page.mouse.move(x1, y1, { steps: 8 });
      await page.mouse.up();
    },
    async close() {
      const pids = [...tree(root), ...extraPids];
      await Promise.race([browser.close(), new Promise((r) => setTimeout(r, 10_000))]).catch(() => {});
      return endProcesses(pids);
    },
  });
}

const CHROMIUM_FLAGS = [
  '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export async function chromium({ webgl = true } = {}) {
  const args = [...CHROMIUM_FLAGS];
  if (!webgl) args.push('--disable-3d-apis', '--disable-webgl');
  if (process.env.JS_FLAGS) args.push(`--js-flags=${process.env.JS_FLAGS}`);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
    timeout: STARTUP, defaultViewport: null,
  });
  return puppeteerSession(webgl ? 'chromium' : 'chromium without WebGL', browser, []);
}

export async function firefox({ display = true } = {}) {
  const x = display ? await startXvfb() : null;
  const env = { ...process.env };
  if (x) env.DISPLAY = x.display;
  else delete env.DISPLAY;
  try {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: !x, env, timeout: STARTUP, defaultViewport: null,
      // Preferences for this run, as JSON: {"javascript.options.wasm_baselinejit": false}.
      extraPrefsFirefox: process.env.FIREFOX_PREFS ? JSON.parse(process.env.FIREFOX_PREFS) : {},
      args: [`--width=${VIEWPORT.width + 100}`, `--height=${VIEWPORT.height + 200}`],
    });
    return await puppeteerSession(x ? 'firefox' : 'firefox, headless', browser, x ? [x.pid] : []);
  } catch (e) {
    if (x) await endProcesses([x.pid]);
    throw e;
  }
}

// ---- plain WebDriver: WebKitGTK ------------------------------------------

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function miniBrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  for (const dir of readdirSync('/usr/lib')) {
    const path = `/usr/lib/${dir}/webkit2gtk-4.1/MiniBrowser`;
    if (existsSync(path)) return path;
  }
  throw new Error('no MiniBrowser under /usr/lib/*/webkit2gtk-4.1 (package libwebkit2gtk-4.1-0)');
}

export async function webkit() {
  const binary = miniBrowser();
  const x = await startXvfb();
  const port = await freePort();
  const driver = spawn(process.env.WEBKITWEBDRIVER || 'WebKitWebDriver', [`--port=${port}`],
    { env: { ...process.env, DISPLAY: x.display }, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  let sessionUrl = null;
  const call = async (method, path, body) => {
    const res = await fetch(`${sessionUrl ?? base}${path}`, {
      method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`WebDriver ${method} ${path}: ${json.value?.message ?? res.status}`);
    return json.value;
  };
  const stop = async () => endProcesses([...tree(driver.pid), x.pid]);
  try {
    for (const end = Date.now() + STARTUP; ;) {
      try {
        await call('GET', '/status');
        break;
      } catch (e) {
        if (Date.now() > end) throw new Error(`WebKitWebDriver did not answer: ${e.message}`);
        await new Promise((r) => setTimeout(r, 200));
      }
    }
    const created = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
    });
    sessionUrl = `${base}/session/${created.sessionId}`;
    await call('POST', '/window/rect', { width: VIEWPORT.width + 40, height: VIEWPORT.height + 120 });
  } catch (e) {
    await stop();
    throw e;
  }
  const pointer = (actions) => call('POST', '/actions', {
    actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
  });
  const move = (x, y, duration = 50) => ({ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration });
  return {
    name: 'webkit',
    console: null, // WebKitWebDriver does not pass the console on
    pageErrors: () => call('POST', '/execute/sync', { script: 'return window.circlebenchErrors || [];', args: [] }),
    async goto(url) {
      await call('POST', '/url', { url });
      // Uncaught errors from here on; one before this point still shows in
      // the page's status line, which the checks read.
      await call('POST', '/execute/sync', {
        script: 'window.circlebenchErrors = []; addEventListener("error", (e) => window.circlebenchErrors.push(e.message));',
        args: [],
      });
    },
    title: () => call('GET', '/title'),
    evaluate: (fn, arg) => call('POST', '/execute/sync', { script: `return (${fn})(arguments[0]);`, args: [arg ?? null] }),
    screenshot: async () => Buffer.from(await call('GET', '/screenshot'), 'base64'),
    async click(x0, y0, button) {
      const b = button === 'right' ? 2 : 0;
      await pointer([move(x0, y0, 100), { type: 'pointerDown', button: b }, { type: 'pointerUp', button: b }]);
    },
    async drag(x0, y0, x1, y1) {
      await pointer([move(x0, y0), { type: 'pointerDown', button: 0 }, move(x1, y1, 300), { type: 'pointerUp', button: 0 }]);
    },
    async close() {
      try {
        await call('DELETE', '');
      } catch {
        // the browser is gone already: its processes still end below
      }
      return stop();
    },
  };
}
