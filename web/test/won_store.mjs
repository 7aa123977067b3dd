// A store with every level won, for measuring and picturing levels past the first: the desktop
// build's program ($BR_GAME) writes it with its progress import, and it is put in the page's
// storage (where the page's file system keeps its files) before the page starts. And the way
// from the menu into a level, its instruction panel closed.
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';

// The store file.
export async function seedStore(game) {
  const dir = await mkdtemp(path.join(os.tmpdir(), 'bottle-range-seed-'));
  try {
    const doc = path.join(dir, 'progress.json');
    await writeFile(doc, JSON.stringify({ game: 'bottle-range', progress_format: 1, keys: { level_complete: { int: 20 } } }));
    execFileSync(game, ['--data-dir', path.join(dir, 'data'), 'progress', 'import', doc], { stdio: 'ignore' });
    return await readFile(path.join(dir, 'data', 'prefs.db'));
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// Into the storage of `page`'s context, from a page of the origin that is not the game.
export async function putStore(page, origin, bytes) {
  await page.goto(`${origin}/no-such-page`);
  await page.evaluate((b64) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data', 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const contents = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100600, contents }, '/data/prefs.db');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error);
    };
  }), bytes.toString('base64'));
}

export async function openLevel(game, n) {
  // A returning player's daily reward may cover the menu.
  const menu = await game.state();
  if (menu.buttons.some((b) => b.name === 'buttonCloseWindow')) await game.tap('buttonCloseWindow');
  await game.tap('start_game.level_selection');
  await game.tap('start_game.wildWest');
  await game.tap(`Level${n}`);
  await game.until(`level ${n}`, (s) => s.scene === 'main_scene' && s.level_num === n);
  const s = await game.until('the instruction panel or the fire button', (st) => st.ad_showing ||
    st.buttons.some((b) => b.op === 'Gun.shoot' || b.op === 'pause_resume.Instruction_panel'));
  if (s.ad_showing || !s.buttons.some((b) => b.op === 'Gun.shoot')) await game.tap('pause_resume.Instruction_panel');
  return game.until('the fire button', (st) => !st.ad_showing && st.buttons.some((b) => b.op === 'Gun.shoot'));
}
