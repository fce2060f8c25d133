// The page's figure in each browser engine against the native program's,
// measured in turns (native, then each engine, again and again) so that a slow
// spell of the machine falls on all of them; every run a fresh process or
// browser. Also each engine's timer resolution, which bounds how finely its
// figure can be read, and its version. Prints a Markdown table of medians and
// ranges, and how far the slowest run is from the median; for each engine also
// the median of the page's cold figure, its first run before the engine settled.
//   node web/figures.mjs BUILD_WEB_DIR NATIVE_PROGRAM [--runs 7] [--engines chromium,firefox,webkit]
import { execFileSync, spawn } from 'node:child_process';
import * as engines from './engines.mjs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const [folder, native] = args;
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i > 0 ? args[i + 1] : fallback;
};
if (!folder || !native) {
  console.error('usage: node web/figures.mjs BUILD_WEB_DIR NATIVE_PROGRAM [--runs N] [--engines LIST]');
  process.exit(2);
}
const runs = Number(option('--runs', '7'));
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`figures: --runs must be a whole number of at least 1, not '${option('--runs')}'`);
  process.exit(2);
}
const names = option('--engines', 'chromium,firefox,webkit').split(',');
const LINE = /^[0-9]+\.[0-9]{6}$/;
const HANG = 120_000;

const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The native program's line, on the private display; then it is closed.
function nativeRun(display) {
  return new Promise((resolve, reject) => {
    const p = spawn(native, [], { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => { p.kill('SIGKILL'); reject(new Error('the native program hung')); }, HANG);
    p.stdout.on('data', (d) => {
      out += d;
      const line = out.split('\n')[0];
      if (out.includes('\n')) {
        clearTimeout(timer);
        p.kill('SIGTERM');
        if (LINE.test(line)) resolve(Number(line));
        else reject(new Error(`the native program printed '${line}'`));
      }
    });
  });
}

async function pageRun(name, url) {
  const s = await engines[name]();
  try {
    await s.goto(url);
    for (const end = Date.now() + HANG; Date.now() < end;) {
      const line = await s.evaluate(() => document.getElementById('result').textContent.trim());
      if (LINE.test(line)) {
        // The smallest step performance.now() takes in this page.
        const resolution = await s.evaluate(() => {
          let step = Infinity;
          for (let i = 0, last = performance.now(); i < 200000; i++) {
            const now = performance.now();
            if (now > last) step = Math.min(step, now - last);
            last = now;
          }
          return step * 1000;
        });
        const cold = await s.evaluate(() => document.getElementById('cold').textContent.trim());
        if (!LINE.test(cold)) throw new Error(`${name}: the page showed no cold figure ('${cold}')`);
        return { ms: Number(line), cold: Number(cold), resolution };
      }
      await new Promise((r) => setTimeout(r, 200));
    }
    throw new Error(`${name}: no line`);
  } finally {
    await s.close();
  }
}

const x = await engines.startXvfb();
const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/circlebench.html`;
const figures = { native: [] };
const resolution = {};
const cold = {};
try {
  for (let i = 0; i < runs; i++) {
    figures.native.push(await nativeRun(x.display));
    for (const name of names) {
      const r = await pageRun(name, url);
      (figures[name] ||= []).push(r.ms);
      (cold[name] ||= []).push(r.cold);
      resolution[name] = r.resolution;
    }
    console.error(`run ${i + 1}/${runs}: ${Object.entries(figures).map(([k, v]) => `${k} ${v.at(-1)}`).join(', ')}`);
  }
} finally {
  server.close();
  await engines.endProcesses([x.pid]);
}
// The Debian package each engine comes from, and its version.
const PACKAGES = { chromium: 'chromium', firefox: 'firefox-esr', webkit: 'libwebkit2gtk-4.1-0' };
const version = (name) => {
  if (!PACKAGES[name]) return '-';
  try {
    return `${PACKAGES[name]} ${execFileSync('dpkg-query', ['-W', '-f', '${Version}', PACKAGES[name]], { encoding: 'utf8' })}`;
  } catch {
    return `${PACKAGES[name]} (version unknown)`;
  }
};
const base = median(figures.native);
console.log(`| where | median ms (${runs} runs) | range | × native | slowest / median | cold: median ms, range | timer step | version |`);
console.log('| --- | ---: | --- | ---: | ---: | --- | ---: | --- |');
for (const [name, v] of Object.entries(figures)) {
  const step = resolution[name] === undefined ? '-' : `${resolution[name].toFixed(0)} µs`;
  const c = cold[name];
  const coldCell = c ? `${median(c).toFixed(2)}, ${Math.min(...c).toFixed(2)}–${Math.max(...c).toFixed(2)}` : '-';
  console.log(`| ${name} | ${median(v).toFixed(2)} | ${Math.min(...v).toFixed(2)}–${Math.max(...v).toFixed(2)} | ` +
    `${(median(v) / base).toFixed(2)} | ${(Math.max(...v) / median(v)).toFixed(2)} | ${coldCell} | ${step} | ${version(name)} |`);
}
