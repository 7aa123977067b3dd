// The web build in headless Chromium on a phone-sized touch screen: start-up and privacy, the daily
// coins, level 1 aimed by dragging and fired at until it is won, a screenshot with a picture in it,
// progress kept over a reload, and a damaged store in the browser replaced by a fresh one.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, kPhone, Finger } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(here, '../../build/web');
const artifacts = path.join(here, 'artifacts');

function step(text) { console.log(`web test: ${text}`); }

class Game {
  constructor(page, finger) { this.page = page; this.finger = finger; }
  state() { return this.page.evaluate(() => window.brState && window.brState()); }
  async until(what, check, tries = 150) {
    for (let i = 0; i < tries; i++) {
      const s = await this.state();
      if (s && check(s)) return s;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(await this.state())}`);
  }
  async started() {
    return this.until('the first frame', (s) => s.first_frame_ms !== null);
  }
  // Taps the button bound to `op` (or named so), closing a test ad first if one covers the screen.
  async tap(op) {
    const s = await this.until(`a button ${op}`, (st) => st.ad_showing || st.buttons.some((b) => b.op === op || b.name === op));
    if (s.ad_showing) {
      await this.finger.tap(kPhone.viewport.width / 2, kPhone.viewport.height / 2);
      await this.until('the ad to close', (st) => !st.ad_showing);
      return this.tap(op);
    }
    const b = s.buttons.find((x) => x.op === op || x.name === op);
    await this.finger.tap(b.x, b.y);
    await this.page.waitForTimeout(150);
  }
  // Where a drag can start without pressing anything: the middle, or the first free spot below it.
  freeSpot(s) {
    const over = (x, y) => s.buttons.some((b) => Math.abs(b.x - x) < b.w / 2 && Math.abs(b.y - y) < b.h / 2);
    for (let y = kPhone.viewport.height * 0.4; y < kPhone.viewport.height; y += 30) {
      if (!over(kPhone.viewport.width / 2, y)) return { x: kPhone.viewport.width / 2, y };
    }
    return { x: 20, y: kPhone.viewport.height / 2 };
  }
  // Drags until the nearest breakable bottle sits under the crosshair; finds out which way a drag
  // turns the view as it goes.
  async aim() {
    let sign = { x: 1, y: -1 };
    const pxPerDegree = kPhone.viewport.width / 90;  // a drag across the screen turns about 90 degrees
    for (let i = 0; i < 12; i++) {
      const s = await this.until('a bottle to aim at', (st) => st.aim !== null);
      const { yaw, pitch } = s.aim;
      if (Math.abs(yaw) < 0.6 && Math.abs(pitch) < 0.6) return s.aim;
      const from = this.freeSpot(s);
      await this.finger.drag(from.x, from.y, sign.x * yaw * pxPerDegree, sign.y * pitch * pxPerDegree);
      await this.page.waitForTimeout(150);
      const after = (await this.state()).aim;
      if (after && Math.abs(yaw) > 0.6 && Math.sign(after.yaw) === Math.sign(yaw) && Math.abs(after.yaw) > Math.abs(yaw)) sign.x = -sign.x;
      if (after && Math.abs(pitch) > 0.6 && Math.sign(after.pitch) === Math.sign(pitch) && Math.abs(after.pitch) > Math.abs(pitch)) sign.y = -sign.y;
    }
    throw new Error(`could not aim at a bottle: ${JSON.stringify((await this.state()).aim)}`);
  }
  // What share of the screenshot differs from its first pixel (0 for a blank page).
  async screenshotVariety(file) {
    const png = await this.page.screenshot({ path: file });
    return this.page.evaluate(async (b64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      let differ = 0;
      const colours = new Set();
      for (let i = 0; i < d.length; i += 4) {
        if (Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]) + Math.abs(d[i + 2] - d[2]) > 24) differ++;
        if (i % 64 === 0) colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4);
      }
      return { differ: differ / (d.length / 4), colours: colours.size };
    }, png.toString('base64'));
  }
  async storageSaved() {
    return this.until('the store to reach the browser storage', (s) => s.storage_idle && s.storage_saves > 0);
  }
}

// Writes garbage over the stored file while no game runs (a same-origin page without the game).
async function damageStoredFile(page, origin) {
  await page.goto(`${origin}/no-game-here`);
  await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      const files = tx.objectStore('FILE_DATA');
      const junk = new TextEncoder().encode('this is not a database '.repeat(200));
      files.put({ timestamp: new Date(), mode: 0o100644, contents: junk }, '/data/prefs.db');
      files.delete('/data/prefs.db-wal');
      files.delete('/data/prefs.db-shm');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }));
}

async function main() {
  await mkdir(artifacts, { recursive: true });
  const server = await serve(pageDir);
  const origin = server.origin;
  const browser = await launch();
  const errors = [];
  try {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    const game = new Game(page, await Finger.on(page));

    await page.goto(`${origin}/`);
    const first = await game.started();
    step(`first frame ${Math.round(first.first_frame_ms)} ms after the page began loading`);
    assert.equal(first.store_persistent, true, 'the store lives in the browser storage');

    step('start-up, privacy, daily coins');
    await game.tap('Loading.LoadGame');
    await game.until('the main menu', (s) => s.scene === 'MainMenu');
    await game.tap('buttonClaim');
    const paid = await game.until('the daily coins', (s) => s.Tcoins > 0);
    await game.tap('buttonCloseReward');

    step('level 1');
    await game.tap('start_game.level_selection');
    await game.tap('start_game.wildWest');
    await game.tap('Level1');
    await game.until('the level', (s) => s.scene === 'main_scene' && s.level_num === 1);
    await game.tap('pause_resume.Instruction_panel');
    await game.until('the fire button', (s) => !s.ad_showing && s.buttons.some((b) => b.op === 'Gun.shoot'));

    let s = await game.state();
    const bottles = s.bottles_left;
    assert.ok(bottles > 0, 'level 1 has bottles');
    let broken = 0;
    for (let shot = 1; shot <= 12 && s.level_complete !== 1; shot++) {
      await game.aim();
      const before = s.num_bottles;
      await game.tap('Gun.shoot');
      s = await game.until('the shot to land', (st) => st.num_bottles !== before || st.level_complete === 1, 30).catch(() => game.state());
      broken = Math.max(broken, s.num_bottles);
      step(`shot ${shot}: ${s.level_complete === 1 ? 'level won' : `${s.num_bottles} of ${bottles} bottles broken`}`);
    }
    assert.ok(broken >= 1, 'the broken-bottle counter counted a bottle');
    const won = await game.until('the level to be won', (st) => st.level_complete === 1);
    assert.ok(won.Tcoins > paid.Tcoins, 'winning pays coins');

    const look = await game.screenshotVariety(path.join(artifacts, 'level-1.png'));
    step(`screenshot: ${Math.round(look.differ * 100)}% of pixels differ from the corner, ${look.colours} colours`);
    assert.ok(look.differ > 0.2 && look.colours > 20, 'the screenshot shows a picture');

    step('reload');
    const saved = await game.storageSaved();
    await page.reload();
    const back = await game.started();
    assert.equal(back.Tcoins, saved.Tcoins, 'coins survive a reload');
    assert.equal(back.level_complete, 1, 'the won level survives a reload');
    assert.equal(back.stars_level_1, saved.stars_level_1, 'the stars survive a reload');
    assert.ok(back.stars_level_1 >= 1);

    step('a damaged store in the browser');
    await damageStoredFile(page, origin);
    await page.goto(`${origin}/`);
    const fresh = await game.started();
    assert.equal(fresh.store_persistent, true, 'a fresh store replaces the damaged one');
    assert.equal(fresh.Tcoins, 0);
    assert.equal(fresh.level_complete, 0);
    const files = await page.evaluate(() => window.Module.FS.readdir('/data'));
    assert.ok(files.some((f) => f.startsWith('prefs.db.damaged-')), `the damaged file is kept aside: ${files}`);
    assert.deepEqual(errors, [], 'no script errors on the page');
    step('passed');
  } finally {
    await browser.close();
    await server.stop();
  }
}

main().catch((e) => {
  console.error(`web test: FAILED: ${e.stack || e}`);
  process.exit(1);
});
