// CPU seconds per 30 s of the browser's renderer and GPU processes, phone-sized (390x844, scale 3)
// in headless Chromium: the game's idle menu (daily window closed), a paused level and a level in
// play with nothing moving, beside a bare WebGL 2 page spinning a lit cube (cube.html). Each
// sample is a browser of its own; the four runs alternate in each round; prints every sample and
// then "row median cube_median ratio" lines.
// usage: node web/test/idle_cpu.mjs [ROUNDS] [SECONDS]   (scripts/web cpu)
import { readFile, readdir, copyFile, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve, chromiumPath, kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';
import { intoLevelOne } from './screen.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const rounds = Number(process.argv[2] || 3);
const seconds = Number(process.argv[3] || 30);
const ticks = 100;  // clock ticks a second in /proc/PID/stat (USER_HZ)

// Every process under `root`, with its command line and CPU ticks so far.
async function processTree(root) {
  const all = new Map();
  for (const name of await readdir('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = await readFile(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmd = (await readFile(`/proc/${name}/cmdline`, 'utf8')).split('\0').join(' ');
      all.set(Number(name), { ppid: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]), cmd });
    } catch { /* gone meanwhile */ }
  }
  const under = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, p] of all) if (!under.has(pid) && under.has(p.ppid)) { under.add(pid); grew = true; }
  }
  return [...under].filter((pid) => all.has(pid)).map((pid) => ({ pid, ...all.get(pid) }));
}

async function drawingCpu(root) {
  const tree = await processTree(root);
  const drawing = tree.filter((p) => /--type=(renderer|gpu-process)/.test(p.cmd));
  return new Map(drawing.map((p) => [p.pid, p.cpu]));
}

async function toState(page, row) {
  if (row === 'cube') {
    await page.waitForFunction(() => window.ready === true);
    return;
  }
  const game = new Game(page, await Finger.on(page));
  await game.started();
  await game.tap('Loading.LoadGame');
  await game.until('the main menu', (s) => s.scene === 'MainMenu');
  await game.tap('buttonClaim');
  await game.tap('buttonCloseReward');
  await game.until('the menu', (s) => s.buttons.some((b) => b.op === 'start_game.level_selection'));
  if (row === 'menu') return;
  await intoLevelOne(game);
  if (row === 'paused') {
    await game.tap('pause_resume.pause_game');
    await game.until('the pause panel', (s) => s.ad_showing || s.buttons.some((b) => b.op === 'pause_resume.resume_game'));
    const s = await game.state();
    if (s.ad_showing) {
      await game.finger.tap(kPhone.viewport.width / 2, kPhone.viewport.height / 2);
      await game.until('the ad to close', (st) => !st.ad_showing);
    }
  }
}

async function sample(origin, row) {
  const server = await chromium.launchServer({
    executablePath: chromiumPath(), headless: true,
    args: ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', '--no-sandbox'],
  });
  try {
    const browser = await chromium.connect(server.wsEndpoint());
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    await page.goto(row === 'cube' ? `${origin.cube}/cube.html` : `${origin.game}/`);
    await toState(page, row);
    await page.waitForTimeout(2000);  // what moved on the way comes to rest
    const before = await drawingCpu(server.process().pid);
    await page.waitForTimeout(seconds * 1000);
    const after = await drawingCpu(server.process().pid);
    let used = 0;
    for (const [pid, cpu] of after) used += cpu - (before.get(pid) || 0);
    await browser.close();
    return (used / ticks) * (30 / seconds);
  } finally {
    await server.close();
  }
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

async function main() {
  const cubeDir = await mkdtemp(path.join(os.tmpdir(), 'bottle-range-cube-'));
  await copyFile(path.join(here, 'cube.html'), path.join(cubeDir, 'cube.html'));
  const game = await serve(path.resolve(here, '../../build/web'));
  const cube = await serve(cubeDir);
  const rows = ['cube', 'menu', 'paused', 'still'];
  const got = Object.fromEntries(rows.map((r) => [r, []]));
  try {
    for (let round = 1; round <= rounds; round++) {
      for (const row of rows) {
        const v = await sample({ game: game.origin, cube: cube.origin }, row);
        got[row].push(v);
        console.log(`sample ${round} ${row} ${v.toFixed(2)}`);
      }
    }
  } finally {
    await game.stop();
    await cube.stop();
    await rm(cubeDir, { recursive: true, force: true });
  }
  const floor = median(got.cube);
  for (const row of rows.slice(1)) {
    const m = median(got[row]);
    console.log(`${row} ${m.toFixed(2)} ${floor.toFixed(2)} ${(m / floor).toFixed(2)}x`);
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
