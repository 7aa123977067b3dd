// Progress that nothing can lose on the page: two tabs handing the game over, full storage and a
// browser that refuses IndexedDB, and builds that follow each other in order (a rebuild while a
// tab is open, an older build meeting a store a newer one wrote, a stale address refused).
import assert from 'node:assert/strict';
import { appendFile, cp, mkdtemp, rm } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';
import { step, toMainMenu, startLevelOne, playLevelOne } from './levels.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kNotice = "Progress can't be saved on this device right now";
const kNewer = 'A newer version saved your progress \u2014 reload to update';

async function open(context, origin) {
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  return { page, game: new Game(page, await Finger.on(page)) };
}

const pageState = (page) => page.evaluate(() => window.brPage());

// Waits for the page's own state through reloads it makes itself.
async function untilPage(page, what, check, tries = 200) {
  for (let i = 0; i < tries; i++) {
    const s = await page.evaluate(() => window.brPage && { page: window.brPage(), game: window.brState && window.brState() }).catch(() => null);
    if (s && check(s)) return s;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// The store's files as IndexedDB holds them, read by a page of the origin that runs no game.
async function storedBuildRecord(context, origin) {
  const page = await context.newPage();
  await page.goto(`${origin}/no-game-here`);
  const record = await page.evaluate(() => new Promise((resolve, reject) => {
    const req = indexedDB.open('/data');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const get = req.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/build.json');
      get.onsuccess = () => { req.result.close(); resolve(get.result ? new TextDecoder().decode(get.result.contents) : null); };
      get.onerror = () => reject(get.error);
    };
  }));
  await page.close();
  return record && JSON.parse(record);
}

// Two tabs: the second waits under "Playing in another tab"; "Play here" moves the game over with
// the first tab's latest progress, and back again; a fresh tab reads what the last player saved.
async function twoTabs(browser, origin) {
  step('two tabs');
  const context = await browser.newContext(kPhone);
  try {
    const a = await open(context, origin);
    await a.game.started();
    await toMainMenu(a.game);
    await a.game.tap('buttonClaim');
    const claimed = await a.game.until('the daily coins', (s) => s.Tcoins > 0);
    await a.game.tap('buttonCloseReward');

    const b = await open(context, origin);
    await untilPage(b.page, 'the second tab to wait', (s) => s.page.elsewhere);
    assert.equal(await b.page.textContent('#elsewhere p'), 'Playing in another tab');
    const button = await b.page.locator('#play-here').boundingBox();
    assert.ok(button.width >= 44 && button.height >= 44, `"Play here" is thumb-sized: ${JSON.stringify(button)}`);
    assert.equal(await b.game.state(), null, 'the waiting tab runs no game');
    await b.page.tap('#play-here');
    const inB = await b.game.started();
    assert.equal(inB.Tcoins, claimed.Tcoins, 'the second tab plays on from the coins the first just won');
    await untilPage(a.page, 'the first tab to stand aside', (s) => s.page.elsewhere && !s.game);

    await toMainMenu(b.game);
    const won = await playLevelOne(b.game, path.join(here, 'artifacts', 'level-1-second-tab.png'));
    assert.ok(won.level_complete === 1 && won.Tcoins > claimed.Tcoins);
    await a.page.tap('#play-here');
    const back = await a.game.started();
    assert.deepEqual([back.level_complete, back.Tcoins], [won.level_complete, won.Tcoins], 'the first tab takes the level the second won');
    await untilPage(b.page, 'the second tab to stand aside', (s) => s.page.elsewhere && !s.game);

    await a.page.close();  // the lock goes with the tab
    const c = await open(context, origin);
    const fresh = await c.game.started();
    assert.deepEqual([fresh.level_complete, fresh.Tcoins], [won.level_complete, won.Tcoins], 'nothing either tab won is lost');
  } finally {
    await context.close();
  }
}

// The origin's quota made tiny: every write is refused, the player is told, nothing is lost once
// space is back, and a reload finds it all.
async function fullStorage(browser, origin) {
  step('storage full, then space again');
  const context = await browser.newContext(kPhone);
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 4096 });
    await page.goto(`${origin}/`);
    const game = new Game(page, await Finger.on(page));
    await game.started();
    await toMainMenu(game);
    await game.tap('buttonClaim');
    const claimed = await game.until('the daily coins', (s) => s.Tcoins > 0);
    await game.tap('buttonCloseReward');
    const failing = await untilPage(page, 'the notice', (s) => s.page.notices.told === kNotice);
    assert.equal(failing.game.store_persistent, false, 'a store that cannot be written is not called persistent');
    assert.equal(failing.page.notices.strip, 'Progress is not being saved');
    assert.ok(await page.isVisible('#unsaved'), 'the strip stays on screen while saving fails');
    const size = await page.$eval('#unsaved', (el) => parseFloat(getComputedStyle(el).fontSize));
    assert.ok(size >= 14, `the strip is readable on a phone: ${size}px`);

    await cdp.send('Storage.overrideQuotaForOrigin', { origin });
    const saved = await untilPage(page, 'the waiting writes', (s) => s.game.storage_idle && !s.game.storage.failing, 400);
    assert.equal(saved.game.store_persistent, true);
    assert.equal(saved.page.notices.strip, '', 'the strip goes once saving works');
    await page.reload();
    const again = await game.started();
    assert.equal(again.Tcoins, claimed.Tcoins, 'the coins won while storage was full are kept');
    assert.equal(again.Privacy, 1);
  } finally {
    await context.close();
  }
}

// A browser that refuses IndexedDB (private mode): the game plays from memory and says so.
async function storageRefused(browser, origin) {
  step('IndexedDB refused');
  const context = await browser.newContext(kPhone);
  try {
    await context.addInitScript(() => {
      IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission to access the database.', 'UnknownError'); };
    });
    const { page, game } = await open(context, origin);
    await game.started();
    const told = await untilPage(page, 'the notice', (s) => s.page.notices.told === kNotice);
    assert.equal(told.game.store_persistent, false);
    const menu = await toMainMenu(game);
    assert.equal(menu.scene, 'MainMenu', 'the game plays on from memory');
  } finally {
    await context.close();
  }
}

// Builds in order. A tab in a level when a new build is deployed finds it by itself (when it comes
// back to the screen) and stays on its build to the end of the level; leaving the level moves it to
// the new build. The old build's files are refused by the server. Deployed back, the older build
// meets the store the newer one wrote: it plays from memory, says so, and writes nothing.
async function buildsInOrder(browser, pageDir) {
  step('builds in order');
  const dir = await mkdtemp(path.join(os.tmpdir(), 'bottle-range-next-'));
  let server = await serve(pageDir);
  const { origin } = server;
  const port = Number(new URL(origin).port);
  const context = await browser.newContext(kPhone);
  try {
    const { page, game } = await open(context, origin);
    await game.started();
    const older = (await pageState(page)).build;
    const serial = await page.evaluate(() => window.brBuild.serial);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await toMainMenu(game);
    await game.tap('buttonCloseWindow');  // the day's coins wait for the next build
    await startLevelOne(game);

    // The next build: a changed script (a comment added), so one linked file has new bytes.
    await cp(pageDir, dir, { recursive: true, preserveTimestamps: true });
    await appendFile(path.join(dir, 'bottle-range.js'), '\n// the next build\n');
    execFileSync('python3', [path.resolve(here, '../stamp.py'), path.resolve(here, '..'), dir, '--salt', 'next', '--serial', String(serial + 1)], { stdio: 'ignore' });
    await server.stop();
    server = await serve(dir, port);
    const next = JSON.parse(/window\.brBuild = (.*);<\/script>/.exec(await (await fetch(`${origin}/`)).text())[1]);
    const oldScript = await page.evaluate(() => window.brBuild.files['bottle-range.js'].v);
    assert.notEqual(next.files['bottle-range.js'].v, oldScript);
    const stale = await fetch(`${origin}/bottle-range.js?v=${oldScript}`);
    assert.equal(stale.status, 404, 'an address of the old build is not answered with the new build\'s bytes');
    assert.equal(stale.headers.get('cache-control'), 'no-store');
    assert.equal((await fetch(`${origin}/bottle-range.js?v=${next.files['bottle-range.js'].v}`)).status, 200);

    // Back on screen: the page asks for the new worker itself.
    await page.evaluate(() => {
      const flip = (state) => {
        Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      flip('hidden');
      flip('visible');
      delete document.visibilityState;
    });
    let caches = [];
    for (let i = 0; i < 150 && !(caches.length === 1 && caches[0] === `bottle-range-${next.version}`); i++) {
      await page.waitForTimeout(200);
      caches = await page.evaluate(() => caches.keys());
    }
    assert.deepEqual(caches, [`bottle-range-${next.version}`], 'the new build\'s offline copy replaced the old one');
    await page.waitForTimeout(2000);
    const midLevel = await untilPage(page, 'the level', (s) => !!s.game);
    assert.equal(midLevel.page.build, older, 'a level in play keeps its build');
    assert.equal(midLevel.game.scene, 'main_scene');

    // Out of the level (its clock may have run out meanwhile: then the failed panel has the way home).
    if (!(await game.state()).buttons.some((b) => b.op === 'pause_resume.load_home')) await game.tap('pause_resume.pause_game');
    await game.tap('pause_resume.load_home');
    const moved = await untilPage(page, 'the new build', (s) => s.page.build === next.version && s.game && s.game.first_frame_ms !== null, 300);
    assert.equal(moved.game.store_persistent, true);
    const newer = await toMainMenu(game);
    const panel = await game.until('the daily-reward panel or the menu', (st) => st.buttons.some((b) => b.name === 'buttonClaim' || b.op === 'start_game._Daily_reward'));
    if (!panel.buttons.some((b) => b.name === 'buttonClaim')) await game.tap('start_game._Daily_reward');
    await game.tap('buttonClaim');
    const claimed = await game.until('the daily coins', (s) => s.Tcoins > newer.Tcoins);
    await game.until('the claim to be saved', (s) => s.storage_idle && s.storage_saves > 0);
    assert.equal((await storedBuildRecord(context, origin)).serial, serial + 1, 'the store records the newest build that wrote it');

    step('the older build deployed again');
    await server.stop();
    server = await serve(pageDir, port);
    await page.reload();
    const behind = await untilPage(page, 'the older build to start', (s) => s.page.build === older && s.game && s.game.first_frame_ms !== null, 300);
    assert.equal(behind.game.Tcoins, claimed.Tcoins, 'the older build shows the newer build\'s progress');
    await untilPage(page, 'the newer-version strip', (s) => s.page.notices.strip === kNewer);
    assert.equal((await game.state()).store_persistent, false);
    await toMainMenu(game);
    await page.evaluate(() => window.Module.brFlushStorage());
    await page.waitForTimeout(1500);
    assert.equal((await game.state()).storage_saves, 0, 'the older build writes nothing over the newer store');
    assert.equal((await storedBuildRecord(context, origin)).serial, serial + 1);
  } finally {
    await context.close();
    await server.stop();
    await rm(dir, { recursive: true, force: true });
  }
}

export async function progressCases(browser, pageDir) {
  const server = await serve(pageDir);
  try {
    await twoTabs(browser, server.origin);
    await fullStorage(browser, server.origin);
    await storageRefused(browser, server.origin);
  } finally {
    await server.stop();
  }
  await buildsInOrder(browser, pageDir);
}
