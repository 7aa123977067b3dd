// The wasm heap over a run of all twenty levels on the page: each level loaded from the level list,
// played a moment with its instruction panel closed, and left for the list again. The heap starts
// at 64 MiB and may grow; a scene load that leaks shows as growth over twenty of them.
// usage: node web/test/heap.mjs   (prints the figure; the browser test runs the same walk as a check)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';
import { step, toMainMenu } from './levels.mjs';
import { putStore } from './won_store.mjs';

export const kInitialHeap = 64 * 1024 * 1024;
const kLevels = 20;
const kLeakSlack = 1024 * 1024;

const memoryBytes = (page) => page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));

// The store's file as IndexedDB holds it, read by a page of the origin that runs no game.
async function storedStore(context, origin) {
  const page = await context.newPage();
  await page.goto(`${origin}/no-game-here`);
  const bytes = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/prefs.db');
      get.onsuccess = () => { open.result.close(); resolve(get.result ? Array.from(get.result.contents) : null); };
      get.onerror = () => reject(get.error);
    };
  }));
  await page.close();
  return bytes && Buffer.from(bytes);
}

// Every level open, as for a player who has won them all: the count of levels cleared written into
// the store the page saved (SQLite, changed with Python's own module while no game runs).
async function openEveryLevel(context, origin) {
  const stored = await storedStore(context, origin);
  if (!stored) throw new Error('the page saved no store to open the levels in');
  const dir = await mkdtemp(path.join(os.tmpdir(), 'bottle-range-heap-'));
  try {
    const file = path.join(dir, 'prefs.db');
    await writeFile(file, stored);
    execFileSync('python3', ['-c', `import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO prefs(key, kind, ival) VALUES ('level_complete', 1, ?)", (${kLevels},))
db.commit()
db.close()`, file]);
    const page = await context.newPage();
    await putStore(page, origin, await readFile(file));
    await page.close();
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// Taps through the menu to level `n`'s button, whichever panel the menu is on.
async function toLevel(game, n) {
  for (let i = 0; i < 6; i++) {
    const s = await game.until('the menu', (st) => st.scene === 'MainMenu');
    if (s.ad_showing) {  // a test ad over the list closes at a touch
      await game.finger.tap(kPhone.viewport.width / 2, kPhone.viewport.height / 2);
      await game.until('the ad to close', (st) => !st.ad_showing);
      continue;
    }
    const has = (op) => s.buttons.some((b) => b.op === op || b.name === op);
    if (has(`Level${n}`)) return game.tap(`Level${n}`);
    if (has('buttonCloseWindow')) await game.tap('buttonCloseWindow');  // the daily reward's window
    else if (has('ToLevels')) await game.tap('ToLevels');
    else if (has('start_game.wildWest')) await game.tap('start_game.wildWest');
    else if (has('start_game.level_selection')) await game.tap('start_game.level_selection');
    else await game.page.waitForTimeout(200);
  }
  throw new Error(`no way to level ${n} from the menu: ${JSON.stringify((await game.state()).buttons.map((b) => b.name))}`);
}

// The walk. Returns the wasm memory's size at its largest (it never shrinks, so that is its size at
// the end), how far the C heap reached into it, and what the heap held in the menu before the first
// level and after the last.
export async function twentyLevels(browser, origin) {
  const context = await browser.newContext(kPhone);
  try {
    let page = await context.newPage();
    await page.goto(`${origin}/`);
    let game = new Game(page, await Finger.on(page));
    await game.started();
    await toMainMenu(game);
    await game.storageSaved();
    await page.close();
    await openEveryLevel(context, origin);
    page = await context.newPage();
    await page.goto(`${origin}/`);
    game = new Game(page, await Finger.on(page));
    await game.started();
    await toMainMenu(game);
    const inMenu = [];  // what the heap holds back in the level list after each level
    for (let n = 1; n <= kLevels; n++) {
      await toLevel(game, n);
      await game.until(`level ${n}`, (s) => s.scene === 'main_scene' && s.level_num === n);
      await game.tap('pause_resume.Instruction_panel');
      await game.until('the fire button', (s) => !s.ad_showing && s.buttons.some((b) => b.op === 'Gun.shoot'));
      await game.tap('Gun.shoot');
      await page.waitForTimeout(1500);
      const s = await game.state();
      step(`level ${n}: C heap ${mib(s.heap.in_use)} MiB in use, reached ${mib(s.heap.reached)} MiB of ${mib(await memoryBytes(page))}`);
      await game.tap('pause_resume.pause_game');
      await game.tap('pause_resume.load_levels');
      const back = await game.until('the level list', (st) => st.scene === 'MainMenu' && st.buttons.some((b) => b.name === 'Level1'));
      inMenu.push(back.heap.in_use);
    }
    const last = await game.state();
    return { memory: await memoryBytes(page), reached: last.heap.reached, afterFirst: inMenu[0], afterLast: inMenu[inMenu.length - 1] };
  } finally {
    await context.close();
  }
}

const mib = (bytes) => (bytes / (1024 * 1024)).toFixed(1);
export function describeHeap(h) {
  return `wasm memory ${mib(h.memory)} MiB after ${kLevels} levels (it starts at ${mib(kInitialHeap)}), ` +
    `the C heap reaching ${mib(h.reached)} MiB of it; back in the level list ${mib(h.afterFirst)} MiB in use after level 1, ${mib(h.afterLast)} after level ${kLevels}`;
}

// The browser test's case: the memory stays at its first 64 MiB, and scene loads leave nothing
// behind (the heap in the level list after level 20 holds what it held after level 1, give or take
// what a level's frames leave in caches).
export async function heapCase(browser, origin, figures) {
  step('twenty levels, watching the wasm heap');
  const heap = await twentyLevels(browser, origin);
  step(describeHeap(heap));
  figures.wasm_memory_bytes = heap.memory;
  figures.wasm_heap_reached_bytes = heap.reached;
  assert.ok(heap.memory <= kInitialHeap, `the wasm memory stays at ${mib(kInitialHeap)} MiB: ${mib(heap.memory)}`);
  assert.ok(heap.afterLast <= heap.afterFirst + kLeakSlack,
    `nineteen scene loads leave the heap as it was: ${mib(heap.afterFirst)} MiB after level 1, ${mib(heap.afterLast)} after level ${kLevels}`);
}

async function main() {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const server = await serve(path.resolve(here, '../../build/web'));
  const browser = await launch();
  try {
    const heap = await twentyLevels(browser, server.origin);
    step(describeHeap(heap));
    console.log(`heap_peak_mib ${mib(heap.memory)} ${mib(heap.reached)}`);
  } finally {
    await browser.close();
    await server.stop();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  main().catch((e) => { console.error(e); process.exit(1); });
}
