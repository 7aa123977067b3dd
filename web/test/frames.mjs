// Frame times of the phone page at 390x844, device scale 3, in headless Chromium: the page in
// build/web, optionally an earlier build beside it, and a bare full-screen WebGL 2 page, measured in
// the same run as the time between animation frames over the main menu.
// usage: node web/test/frames.mjs [EARLIER_PAGE_DIR]
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kSampleMs = 8000;

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function sampleFrames(page) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + ms;
    function tick(t) {
      times.push(t);
      if (t < end) requestAnimationFrame(tick); else resolve(times.slice(1).map((x, i) => x - times[i]));
    }
    requestAnimationFrame(tick);
  }), kSampleMs);
}

async function measure(browser, origin, what) {
  const context = await browser.newContext(kPhone);
  const page = await context.newPage();
  await page.goto(`${origin}/${what === 'bare' ? 'bare.html' : ''}`);
  let drawn = '';
  if (what === 'bare') {
    await page.waitForFunction(() => window.ready === true);
    await page.waitForTimeout(1000);
  } else {
    const game = new Game(page, await Finger.on(page));
    await game.started();
    await game.tap('Loading.LoadGame');
    await game.until('the main menu', (s) => s.scene === 'MainMenu');
    await page.waitForTimeout(4000);  // the pixel budget settles over a few windows of frames
    const s = await game.state();
    drawn = s.render ? ` at ${s.render.drawable.join('x')}, ${s.render.samples} samples` : ' at full density';
  }
  const deltas = (await sampleFrames(page)).sort((a, b) => a - b);
  await context.close();
  return { what, drawn, frames: deltas.length, p50: percentile(deltas, 50), p99: percentile(deltas, 99) };
}

async function main() {
  const dirs = [['this build', path.resolve(here, '../../build/web')]];
  if (process.argv[2]) dirs.push(['earlier build', path.resolve(process.argv[2])]);
  const bareDir = await mkdtemp(path.join(os.tmpdir(), 'bottle-range-bare-'));
  await copyFile(path.join(here, 'bare.html'), path.join(bareDir, 'bare.html'));
  const browser = await launch();
  const rows = [];
  try {
    for (const [name, dir] of [...dirs, ['bare WebGL 2 page', bareDir]]) {
      const server = await serve(dir);
      try {
        rows.push({ name, ...(await measure(browser, server.origin, dir === bareDir ? 'bare' : 'game')) });
      } finally {
        await server.stop();
      }
    }
  } finally {
    await browser.close();
    await rm(bareDir, { recursive: true, force: true });
  }
  for (const r of rows) {
    console.log(`frames: ${r.name.padEnd(18)} p50 ${r.p50.toFixed(1)} ms, p99 ${r.p99.toFixed(1)} ms over ${r.frames} frames${r.drawn}`);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
