// The page in a real browser, as a visitor meets it: Debian's chromium,
// headless, driven by playwright-core, over a server of our own on 127.0.0.1.
// Checks the printed line (on the page and on the console), the title, the
// canvas and its exact picture, that frames keep coming, that the mouse
// changes nothing, and that nothing went wrong on the page.
//   node web/test-web.mjs BUILD_WEB_DIR [SCREENSHOT.png]
// CHROMIUM (default /usr/bin/chromium) and JS_FLAGS (for V8, such as
// --no-liftoff) may be set. Prints "N passed, M failed".
import { writeFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const [folder, screenshotPath] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node web/test-web.mjs BUILD_WEB_DIR [SCREENSHOT.png]');
  process.exit(2);
}
const TITLE = 'Bresenham circle 6';
const HANG = 120_000; // only catches a hang: a busy machine may be much slower

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed++;
    console.log(`ok: ${what}${detail ? ` (${detail})` : ''}`);
  } else {
    failed++;
    console.log(`FAIL: ${what}${detail ? `: ${detail}` : ''}`);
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

// The canvas as shown, decoded by the browser from a screenshot of it.
async function canvasPixels(page) {
  // Clipped to whole pixels: the canvas may sit at a fractional offset.
  const box = await page.locator('#canvas').boundingBox();
  const png = await page.screenshot({
    clip: { x: Math.round(box.x), y: Math.round(box.y), width: 640, height: 480 },
  });
  const decoded = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return { w: img.width, h: img.height, data: Array.from(g.getImageData(0, 0, img.width, img.height).data) };
  }, png.toString('base64'));
  return decoded;
}

function judge({ w, h, data }) {
  if (w !== 640 || h !== 480) return { ok: false, text: `the canvas shows ${w} x ${h}` };
  let white = 0, black = 0, other = 0, misplaced = 0, missing = 0;
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const i = 4 * (y * w + x);
      const [r, g, b, a] = data.slice(i, i + 4);
      const expected = onCircle(x, y);
      if (r === 255 && g === 255 && b === 255 && a === 255) {
        white++;
        misplaced += !expected;
      } else if (r === 0 && g === 0 && b === 0 && a === 255) {
        black++;
        missing += expected;
      } else other++;
    }
  }
  const text = `white ${white} black ${black} other ${other} misplaced ${misplaced} missing ${missing}`;
  return { ok: white === 848 && other === 0 && misplaced === 0 && missing === 0, text };
}

const server = await serve(folder, 0);
const url = `http://127.0.0.1:${server.address().port}/circlebench.html`;
const args = [
  '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
if (process.env.JS_FLAGS) args.push(`--js-flags=${process.env.JS_FLAGS}`);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args,
});
try {
  const page = await browser.newPage({ viewport: { width: 760, height: 760 }, deviceScaleFactor: 1 });
  const problems = [];
  const consoleLines = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    consoleLines.push(m.text());
    if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
  });
  // Every frame the program presents ends in a draw call (WebGL) or a put of
  // the pixels (a 2D canvas): count them.
  await page.addInitScript(() => {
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
    count(WebGLRenderingContext.prototype, ['drawArrays', 'drawElements']);
    count(WebGL2RenderingContext.prototype, ['drawArrays', 'drawElements']);
    count(CanvasRenderingContext2D.prototype, ['putImageData', 'drawImage']);
  });
  await page.goto(url);

  const line = /^[0-9]+\.[0-9]{6}$/;
  await page.waitForFunction((re) => new RegExp(re).test(document.getElementById('result').textContent),
    line.source, { timeout: HANG }).catch(() => {});
  const shown = (await page.textContent('#result')).trim();
  check(line.test(shown), 'the page shows the one line', shown);
  // As in the native tests: 8,560,000 stores take at least 0.5 ms on any core,
  // so a smaller figure means the circles were not all drawn or not timed.
  check(Number(shown) >= 0.5, 'the time is one that 10000 circles can take', shown);
  const printed = consoleLines.filter((l) => line.test(l));
  check(printed.length === 1 && printed[0] === shown, 'the console has the same line once',
    printed.join(', '));
  check((await page.title()) === TITLE, 'the title', await page.title());
  const size = await page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
  check(size.join(' ') === '640 480 640 480', 'the canvas is 640 x 480', size.join(' '));

  // The first frames can lag the line a little: the look retries.
  let look;
  for (const end = Date.now() + HANG; Date.now() < end;) {
    look = judge(await canvasPixels(page));
    if (look.ok) break;
    await page.waitForTimeout(200);
  }
  check(look.ok, 'the picture is the circle in white on opaque black', look.text);

  const frames = [];
  for (let i = 0; i < 3; i++) {
    frames.push(await page.evaluate(() => window.circlebenchFrames));
    await page.waitForTimeout(1000);
  }
  check(frames[1] > frames[0] && frames[2] > frames[1], 'frames keep coming', frames.join(' -> '));

  const box = await page.locator('#canvas').boundingBox();
  for (const [x, y] of [[10, 10], [320, 240], [470, 240], [600, 400], [639, 479]]) {
    await page.mouse.move(box.x + x, box.y + y, { steps: 4 });
    await page.mouse.click(box.x + x, box.y + y, { button: x % 2 ? 'right' : 'left' });
  }
  await page.mouse.down();
  await page.mouse.move(box.x + 100, box.y + 50, { steps: 8 });
  await page.mouse.up();
  await page.waitForTimeout(300);
  const after = judge(await canvasPixels(page));
  check(after.ok, 'clicks and motion over the canvas change nothing', after.text);
  const later = await page.evaluate(() => window.circlebenchFrames);
  check(later > frames[2], 'frames still come after the mouse', `${frames[2]} -> ${later}`);

  check(problems.length === 0, 'no page or console error', problems.join('; '));
  if (screenshotPath) {
    writeFileSync(screenshotPath, await page.screenshot());
    console.log(`wrote ${screenshotPath}`);
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
