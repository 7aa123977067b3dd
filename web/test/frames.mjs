// Frame times of the phone page at 390x844, device scale 3, touch, in headless Chromium: the menu
// and levels 1, 12 and 20 of the page in build/web (and of an earlier build beside it, if given),
// each followed in the same run by a bare WebGL 2 page spinning a lit cube at the drawn size the
// game's pixel budget settled at. In a level a finger drags the view back and forth the whole time,
// as a player aiming does, so the game draws every frame.
// usage: node web/test/frames.mjs [EARLIER_PAGE_DIR]  ($BR_FRAMES_SCENES: e.g. "menu,20")
// Levels past the first are opened by a store that has them won (won_store.mjs).
import { copyFile, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';
import { toMainMenu } from './levels.mjs';
import { seedStore, putStore, openLevel } from './won_store.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kSettleMs = Number(process.env.BR_FRAMES_SETTLE_MS || 8000);
const kSampleMs = Number(process.env.BR_FRAMES_SAMPLE_MS || 8000);
const kScenes = (process.env.BR_FRAMES_SCENES || 'menu,1,12,20').split(',').map((x) => (x === 'menu' ? x : Number(x)));

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// The page's WebGL calls counted per animation frame (installed before the page's scripts), so
// that only the intervals after a frame that drew are timed: a frame the game leaves undrawn
// costs nothing and says nothing about drawing.
function meterFrames() {
  const meter = { calls: 0, seen: 0, times: [], drew: [], recording: false };
  window.__frames = meter;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'clear']) {
    const real = proto[name];
    proto[name] = function () { meter.calls++; return real.apply(this, arguments); };
  }
  function tick(t) {
    if (meter.recording) {
      meter.times.push(t);
      meter.drew.push(meter.calls !== meter.seen);
    }
    meter.seen = meter.calls;
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
}

async function sampleFrames(page, ms) {
  await page.evaluate(() => { Object.assign(window.__frames, { times: [], drew: [], recording: true }); });
  await page.waitForTimeout(ms);
  const { times, drew } = await page.evaluate(() => {
    window.__frames.recording = false;
    return { times: window.__frames.times, drew: window.__frames.drew };
  });
  // times[i] - times[i - 1] is the frame drawn at tick i - 1 (its work delays tick i).
  const deltas = [];
  for (let i = 1; i < times.length; i++) if (drew[i - 1]) deltas.push(times[i] - times[i - 1]);
  return { deltas: deltas.sort((a, b) => a - b), ticks: times.length - 1 };
}

// A finger held down and swept left and right until stop() is called.
function sweep(finger, from) {
  let going = true;
  const done = (async () => {
    await finger.touch('touchStart', from.x, from.y);
    const start = Date.now();
    while (going) {
      const t = (Date.now() - start) / 1000;
      await finger.touch('touchMove', from.x + 60 * Math.sin(t * 2.5), from.y + 10 * Math.sin(t * 1.3));
      await new Promise((r) => setTimeout(r, 12));
    }
    await finger.touch('touchEnd', from.x, from.y);
  })();
  return { stop: () => { going = false; return done; } };
}

function drawnAt(s) {
  const r = s.render;
  if (!r) return { text: ' at full density', drawable: null };
  const view = r.view_scale !== undefined ? `, 3D view at ${Math.round(r.view_scale * 100)} %` : '';
  return { text: ` at ${r.pixel_ratio}x (${r.drawable.join('x')}${view}, ${r.samples} samples)`, drawable: r.drawable,
    ratio: r.pixel_ratio, viewScale: r.view_scale };
}

async function measureGame(context, origin, scene) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => { if (/render:/.test(m.text())) log.push(m.text()); });
  await page.goto(`${origin}/`);
  const finger = await Finger.on(page);
  const game = new Game(page, finger);
  await game.started();
  await toMainMenu(game);
  let moving = null;
  if (scene !== 'menu') {
    const s = await openLevel(game, scene);
    moving = sweep(finger, game.freeSpot(s));
  }
  await page.waitForTimeout(kSettleMs);  // the pixel budget settles over a few windows of frames
  const { deltas, ticks } = await sampleFrames(page, kSampleMs);
  if (moving) await moving.stop();
  const s = await game.state();
  await page.close();
  return { deltas, ticks, ...drawnAt(s), log };
}

async function measureCube(context, origin, drawable) {
  const page = await context.newPage();
  const size = drawable ? `?w=${drawable[0]}&h=${drawable[1]}` : '';
  await page.goto(`${origin}/cube.html${size}`);
  await page.waitForFunction(() => window.ready === true);
  await page.waitForTimeout(1000);
  const { deltas, ticks } = await sampleFrames(page, kSampleMs);
  await page.close();
  return { deltas, ticks, text: drawable ? ` at ${drawable.join('x')}` : ' at full density' };
}

function line(name, r) {
  if (!r.deltas.length) return `frames: ${name.padEnd(28)} no frame drawn over ${r.ticks} frames`;
  return `frames: ${name.padEnd(28)} p50 ${percentile(r.deltas, 50).toFixed(1)} ms, p99 ${percentile(r.deltas, 99).toFixed(1)} ms` +
    ` over ${r.deltas.length} of ${r.ticks} frames drawn${r.text}`;
}

// One line for scripts/bench: the scene, the game's and the cube's p50 and p99, the ratio and
// 3D scale the budget settled at and the drawn size.
function row(scene, g, cube) {
  const p = (r, n) => (r.deltas.length ? percentile(r.deltas, n).toFixed(1) : 'n/a');
  return ['frames-row', scene, p(g, 50), p(g, 99), p(cube, 50), p(cube, 99), g.ratio ?? 'n/a', g.viewScale ?? 'n/a',
    g.drawable ? g.drawable.join('x') : 'n/a'].join(' ');
}

async function main() {
  const dirs = [['this build', path.resolve(here, '../../build/web')]];
  if (process.argv[2]) dirs.push(['earlier build', path.resolve(process.argv[2])]);
  const game = process.env.BR_GAME || path.resolve(here, '../../build/release/bottle-range');
  const store = await seedStore(game);
  const cubeDir = await mkdtemp(path.join(os.tmpdir(), 'bottle-range-cube-'));
  await copyFile(path.join(here, 'cube.html'), path.join(cubeDir, 'cube.html'));
  const cubeServer = await serve(cubeDir);
  const browser = await launch();
  const servers = [];
  try {
    const builds = [];
    for (const [name, dir] of dirs) {
      const server = await serve(dir);
      servers.push(server);
      const context = await browser.newContext(kPhone);
      await context.addInitScript(meterFrames);
      await putStore(await context.newPage(), server.origin, store);
      builds.push({ name, origin: server.origin, context });
    }
    const cubeContext = await browser.newContext(kPhone);
    await cubeContext.addInitScript(meterFrames);
    // Scene by scene, each build and then the cube at the size it drew, so that the load moves
    // alike under every row of a scene.
    for (const scene of kScenes) {
      const label = scene === 'menu' ? 'menu' : `level ${scene}`;
      for (const b of builds) {
        const g = await measureGame(b.context, b.origin, scene);
        console.log(line(`${b.name}, ${label}`, g));
        for (const l of g.log) console.log(`frames:   ${l}`);
        const cube = await measureCube(cubeContext, cubeServer.origin, g.drawable);
        console.log(line(`  bare cube page, ${label}`, cube));
        if (b === builds[0]) console.log(row(scene, g, cube));
      }
    }
  } finally {
    await browser.close();
    for (const s of servers) await s.stop();
    await cubeServer.stop();
    await rm(cubeDir, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
