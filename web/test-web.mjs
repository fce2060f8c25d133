// The page in real browsers, as a visitor meets it, over a server of our own
// on 127.0.0.1: Chromium, Firefox ESR and WebKitGTK, one at a time, each given
// the same checks (the printed line, on the page and on the console where the
// engine shows it to the driver; the title; the canvas and its exact picture;
// frames that keep coming; the mouse changing nothing; no page error). Then
// the page where the program fails: Chromium with WebGL switched off, where
// the page must say so and never claim that the picture stays.
//   node web/test-web.mjs BUILD_WEB_DIR [--engines chromium,firefox,webkit,no-webgl]
//                         [--screenshots DIR]
// CHROMIUM, FIREFOX, MINIBROWSER, WEBKITWEBDRIVER, JS_FLAGS (for V8) and
// FIREFOX_PREFS (JSON) may be set. Prints each check, then "N passed, M failed" with each engine's time.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import * as engines from './engines.mjs';
import { decodePng } from './png.mjs';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const folder = args[0];
const option = (name) => {
  const i = args.indexOf(name);
  return i > 0 ? args[i + 1] : undefined;
};
if (!folder || folder.startsWith('--')) {
  console.error('usage: node web/test-web.mjs BUILD_WEB_DIR [--engines LIST] [--screenshots DIR]');
  process.exit(2);
}
const wanted = (option('--engines') || 'chromium,firefox,webkit,no-webgl').split(',');
const screenshots = option('--screenshots');
const TITLE = 'Bresenham circle 6';
const HANG = 120_000; // only catches a hang: a busy machine may be much slower
const LINE = /^[0-9]+\.[0-9]{6}$/;
const STAYS = 'The picture stays until you leave the page.';

let passed = 0;
let failed = 0;
let current = '';
function check(ok, what, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'FAIL'}: ${current}: ${what}${detail ? (ok ? ` (${detail})` : `: ${detail}`) : ''}`);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls fn until it returns something truthy, or the hang limit passes.
async function until(fn) {
  for (const end = Date.now() + HANG; ;) {
    const value = await fn();
    if (value || Date.now() > end) return value;
    await sleep(200);
  }
}

// The benchmark circle decided pixel by pixel, without a walk: folded into the
// first octant, (x, y) with x <= y is lit when y is the largest value with
// 4x^2 + (2y-1)^2 <= 4r^2.
function onCircle(px, py, cx = 320, cy = 240, r = 150) {
  const a = Math.abs(px - cx), b = Math.abs(py - cy);
  const x = Math.min(a, b), y = Math.max(a, b);
  return 4 * x * x + (2 * y - 1) ** 2 <= 4 * r * r && 4 * x * x + (2 * y + 1) ** 2 > 4 * r * r;
}

// The canvas as it reached the screen: the viewport's screenshot, cut at the
// canvas's place. (An element screenshot can come back cut or black in
// WebKit; the whole viewport does not.)
async function canvasPixels(s) {
  const [left, top, ratio] = await s.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top, window.devicePixelRatio];
  });
  const shot = decodePng(await s.screenshot());
  if (ratio !== 1) return { w: 0, h: 0, text: `device pixel ratio ${ratio}` };
  const x0 = Math.round(left), y0 = Math.round(top);
  if (x0 < 0 || y0 < 0 || x0 + 640 > shot.width || y0 + 480 > shot.height) {
    return { w: 0, h: 0, text: `the canvas at ${x0}, ${y0} is not wholly in the ${shot.width} x ${shot.height} view` };
  }
  const data = Buffer.alloc(640 * 480 * 4);
  for (let y = 0; y < 480; y++) {
    shot.data.copy(data, y * 640 * 4, ((y0 + y) * shot.width + x0) * 4, ((y0 + y) * shot.width + x0 + 640) * 4);
  }
  return { w: 640, h: 480, data };
}

function judge({ w, h, data, text }) {
  if (w !== 640 || h !== 480) return { ok: false, text };
  let white = 0, black = 0, other = 0, misplaced = 0, missing = 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = 4 * (y * w + x);
      const expected = onCircle(x, y);
      if (data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255 && data[i + 3] === 255) {
        white++;
        misplaced += !expected;
      } else if (data[i] === 0 && data[i + 1] === 0 && data[i + 2] === 0 && data[i + 3] === 255) {
        black++;
        missing += expected;
      } else other++;
    }
  }
  const summary = `white ${white} black ${black} other ${other} misplaced ${misplaced} missing ${missing}`;
  return { ok: white === 848 && other === 0 && misplaced === 0 && missing === 0, text: summary };
}

// Every frame the program presents ends in a draw call (WebGL) or a put of
// the pixels (a 2D canvas): wrapped once the page is up, they count frames.
const countFrames = () => {
  if (window.circlebenchFrames !== undefined) return;
  window.circlebenchFrames = 0;
  const count = (proto, names) => {
    for (const name of names) {
      const original = proto[name];
      proto[name] = function (...a) {
        window.circlebenchFrames++;
        return original.apply(this, a);
      };
    }
  };
  if (window.WebGLRenderingContext) count(WebGLRenderingContext.prototype, ['drawArrays', 'drawElements']);
  if (window.WebGL2RenderingContext) count(WebGL2RenderingContext.prototype, ['drawArrays', 'drawElements']);
  count(CanvasRenderingContext2D.prototype, ['putImageData', 'drawImage']);
};
const frameCount = () => window.circlebenchFrames;
const texts = () => [document.getElementById('result').textContent.trim(),
  document.getElementById('status').textContent.trim(),
  document.getElementById('result').className];

async function works(s, url) {
  await s.goto(url);
  await s.evaluate(countFrames);
  const shown = await until(async () => {
    const [line] = await s.evaluate(texts);
    return LINE.test(line) && line;
  }) || (await s.evaluate(texts))[0];
  check(LINE.test(shown), 'the page shows the one line', shown);
  // As in the native tests: 8,560,000 stores take at least 0.5 ms on any core,
  // so a smaller figure means the circles were not all drawn or not timed.
  check(Number(shown) >= 0.5, 'the time is one that 10000 circles can take', shown);
  // The first of the untimed runs before the stopwatch, shown beside the
  // timed figure with a label of its own.
  const [cold, coldLabel] = await s.evaluate(() => {
    const c = document.getElementById('cold');
    return [c.textContent.trim(), c.parentElement.textContent.trim()];
  });
  check(LINE.test(cold) && Number(cold) >= 0.5, 'the page shows the cold figure', cold);
  check(coldLabel.startsWith('cold'), 'the cold figure is labelled as such', coldLabel);
  const [, status] = await s.evaluate(texts);
  check(status === STAYS, 'the status says the picture stays', status);
  if (s.console) {
    const printed = s.console.filter((l) => LINE.test(l));
    check(printed.length === 1 && printed[0] === shown, 'the console has the same line once', printed.join(', '));
  } else console.log(`skipped: ${current}: the console (the driver is not shown it)`);
  const title = await s.title();
  check(title === TITLE, 'the title', title);
  const size = await s.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, c.clientWidth, c.clientHeight].join(' ');
  });
  check(size === '640 480 640 480', 'the canvas is 640 x 480', size);

  // The first frames can lag the line, and a screenshot the frame: retake.
  let look;
  await until(async () => (look = judge(await canvasPixels(s))).ok);
  check(look.ok, 'the picture is the circle in white on opaque black', look.text);

  const frames = [];
  for (let i = 0; i < 3; i++) {
    frames.push(await s.evaluate(frameCount));
    await sleep(1000);
  }
  check(frames[1] > frames[0] && frames[2] > frames[1], 'frames keep coming', frames.join(' -> '));

  const [left, top] = await s.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [r.left, r.top];
  });
  for (const [x, y] of [[10, 10], [320, 240], [470, 240], [600, 400], [639, 479]]) {
    await s.click(left + x, top + y, x % 2 ? 'right' : 'left');
  }
  await s.drag(left + 200, top + 200, left + 100, top + 50);
  await sleep(300);
  await until(async () => (look = judge(await canvasPixels(s))).ok);
  check(look.ok, 'clicks and motion over the canvas change nothing', look.text);
  const later = await s.evaluate(frameCount);
  check(later > frames[2], 'frames still come after the mouse', `${frames[2]} -> ${later}`);
  const errors = await s.pageErrors();
  check(errors.length === 0, 'no page error', errors.join('; '));
}

// The program cannot start its renderer: the page shows the error line as an
// error, says that the program failed and that WebGL is missing, and never
// that the picture stays.
async function failsHonestly(s, url) {
  await s.goto(url);
  const [line, status, cls] = await until(async () => {
    const t = await s.evaluate(texts);
    return t[1].startsWith('The program failed') && t;
  }) || await s.evaluate(texts);
  check(/^Error in CSDL::\w+ : /.test(line), 'the page shows the program\'s error line', line);
  const colour = await s.evaluate(() => getComputedStyle(document.getElementById('result')).color);
  check(cls === 'error' && colour !== 'rgb(255, 255, 255)', 'the line is shown as an error',
    `class "${cls}", colour ${colour}`);
  check(status.startsWith('The program failed: this page needs WebGL, and this browser gives it none'),
    'the status says the program failed for want of WebGL', status);
  await sleep(1500);
  const [, later] = await s.evaluate(texts);
  check(!later.includes('picture stays'), 'the status never claims the picture', later);
}

const cases = {
  chromium: () => engines.chromium(),
  firefox: () => engines.firefox(),
  webkit: () => engines.webkit(),
  'no-webgl': () => engines.chromium({ webgl: false }),
};

const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/circlebench.html`;
const times = [];
try {
  for (const name of wanted) {
    if (!cases[name]) {
      console.error(`test-web: no engine '${name}' (${Object.keys(cases).join(', ')})`);
      process.exit(2);
    }
    current = name;
    const started = Date.now();
    let s;
    try {
      s = await cases[name]();
      await (name === 'no-webgl' ? failsHonestly : works)(s, url);
      if (screenshots) {
        mkdirSync(screenshots, { recursive: true });
        writeFileSync(join(screenshots, `${name}.png`), await s.screenshot());
      }
    } catch (e) {
      check(false, 'the run', e.stack || String(e));
    } finally {
      const left = s ? await s.close() : [];
      check(left.length === 0, 'every process it started has ended', left.join(' '));
    }
    times.push(`${name} ${((Date.now() - started) / 1000).toFixed(1)} s`);
  }
} finally {
  server.close();
}
console.log(`${passed} passed, ${failed} failed (${times.join(', ')})`);
process.exit(failed ? 1 : 0);
