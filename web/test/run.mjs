// The web build in headless Chromium on a phone-sized touch screen: what the server hands a phone;
// a first visit (privacy, daily coins, level 1 aimed by dragging and won) with every byte the game
// writes to the browser's storage counted; the tab killed right after the win and the result still
// there; all twenty levels played in turn within the wasm memory the page starts with; a damaged
// store replaced; the network cut and the game starting from its offline copy, its
// coin video saying so; a new build taking over; the page without WebGL 2; a phone held sideways.
import assert from 'node:assert/strict';
import { cp, mkdir, mkdtemp, rm } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, kPhone, Finger } from './harness.mjs';
import { Game, kMinTarget } from './game.mjs';
import { step, toMainMenu, startLevelOne, playLevelOne } from './levels.mjs';
import { progressCases } from './progress.mjs';
import { backGesture, contextLoss, vibrationSwitch } from './manners.mjs';
import { screenManners } from './screen.mjs';
import { longTasks } from './long_tasks.mjs';
import { heapCase } from './heap.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = path.resolve(here, '../../build/web');
const artifacts = path.join(here, 'artifacts');
const kStorageCapPerLevel = 1024 * 1024;
const kDownloadCap = 2 * 1024 * 1024;

const figures = {};

// Counts every byte handed to IndexedDB by the page (whatever wrote it), per stored key.
function meterStorage() {
  const meter = { bytes: 0, puts: 0, keys: {} };
  window.__storageMeter = meter;
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (value, key) {
    const size = value && value.contents ? value.contents.byteLength : 0;
    meter.bytes += size;
    meter.puts++;
    meter.keys[key] = (meter.keys[key] || 0) + size;
    return put.apply(this, arguments);
  };
}
const storageMeter = (page) => page.evaluate(() => ({ ...window.__storageMeter, keys: { ...window.__storageMeter.keys } }));
const resetMeter = (page) => page.evaluate(() => { const m = window.__storageMeter; m.bytes = 0; m.puts = 0; m.keys = {}; });

// What the server gives a phone's browser: compressed copies, the right types, and caching that
// lets hashed addresses live for a year while the page is checked every time.
async function checkServing(origin) {
  const index = await (await fetch(`${origin}/`)).text();
  const build = JSON.parse(/window\.brBuild = (.*);<\/script>/.exec(index)[1]);
  let gzipped = 0;
  for (const [name, file] of Object.entries(build.files)) {
    for (const coding of ['gzip', 'br']) {
      const r = await fetch(`${origin}/${name}?v=${file.v}`, { headers: { 'Accept-Encoding': coding } });
      assert.equal(r.status, 200, name);
      assert.equal(r.headers.get('content-encoding'), coding, `${name} is sent as ${coding}`);
      assert.match(r.headers.get('cache-control'), /max-age=31536000/, `${name} is cached for good`);
      const body = Buffer.from(await r.arrayBuffer());  // fetch decodes: the size is the file's
      assert.equal(body.length, file.size, `${name} arrives whole`);
      if (coding === 'gzip') gzipped += Number(r.headers.get('content-length'));
    }
  }
  const wasm = await fetch(`${origin}/bottle-range.wasm?v=${build.files['bottle-range.wasm'].v}`);
  assert.equal(wasm.headers.get('content-type'), 'application/wasm');
  const page = await fetch(`${origin}/`, { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(page.headers.get('cache-control'), 'no-cache', 'the page is asked for again on every visit');
  gzipped += Number(page.headers.get('content-length'));
  const plain = await fetch(`${origin}/page.js`, { headers: { 'Accept-Encoding': 'identity' } });
  assert.equal(plain.headers.get('content-encoding'), null, 'a browser without gzip gets the plain file');
  assert.equal((await fetch(`${origin}/../../etc/passwd`)).status, 404);
  const manifest = await (await fetch(`${origin}/manifest.webmanifest`)).json();
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.theme_color && manifest.name);
  for (const icon of manifest.icons) {
    const png = Buffer.from(await (await fetch(`${origin}/${icon.src}`)).arrayBuffer());
    const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
    assert.equal(`${w}x${h}`, icon.sizes, `${icon.src} is the size it says`);
  }
  assert.ok(manifest.icons.some((i) => i.sizes === '512x512') && manifest.icons.some((i) => i.sizes === '192x192'));
  step(`download: ${(gzipped / 1024).toFixed(0)} KiB gzipped (page, script, wasm, data)`);
  figures.download_gzip_bytes = gzipped;
  assert.ok(gzipped < kDownloadCap, `the download stays under 2 MB gzipped: ${gzipped}`);
  return build;
}

// Level 1 lost on purpose: the view turned away from the bottles and every bullet fired at the sky.
// Returns the state with the level-failed panel up.
async function loseLevelOne(game) {
  let s = await startLevelOne(game);
  const from = game.freeSpot(s);
  await game.finger.drag(from.x, from.y, 0, 60 / s.degrees_per_point[1]);  // up, into the sky
  const failed = (st) => st.buttons.some((b) => b.name === 'NO THANKSButton');
  for (let shot = 0; shot < 30 && !failed(s); shot++) {
    // The clock may run out between the look and the tap: the panel then takes the button away.
    if (s.buttons.some((b) => b.op === 'Gun.shoot')) await game.tap('Gun.shoot').catch(() => {});
    else await game.page.waitForTimeout(200);
    s = await game.state();
  }
  assert.equal(s.level_complete, 0, 'no bottle was hit on the way to losing');
  return game.noteTargets(await game.until('the level-failed panel', failed));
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

async function openGame(context, origin, errors) {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${origin}/`);
  return { page, game: new Game(page, await Finger.on(page)) };
}

// The first visit, the level, the kill, the damaged store. Leaves the offline copy installed.
async function firstVisit(context, origin, errors) {
  let { page, game } = await openGame(context, origin, errors);
  const first = await game.started();
  step(`first frame ${Math.round(first.first_frame_ms)} ms after the page began loading; drawn at ${first.render.pixel_ratio}x, ${first.render.samples} samples`);
  figures.first_frame_ms = Math.round(first.first_frame_ms);
  assert.equal(first.store_persistent, true, 'the store lives in the browser storage');
  assert.ok(first.render.pixel_ratio <= 2, 'a 3x phone is drawn at most at 2x');
  assert.deepEqual(first.render.drawable, [Math.round(390 * first.render.pixel_ratio), Math.round(844 * first.render.pixel_ratio)]);

  step('start-up, privacy, daily coins');
  await toMainMenu(game);
  await game.tap('buttonClaim');
  const paid = await game.until('the daily coins', (s) => s.Tcoins > 0);
  await game.tap('buttonCloseReward');
  await game.until('the claim to be copied out', (s) => s.storage_idle);
  await page.screenshot({ path: path.join(artifacts, 'menu.png') });
  // The menu's other panels, for the size of their controls.
  for (const [open, close] of [['start_game.coins_purchase', 'start_game.cross'], ['start_game.Settings', 'start_game.Scross'],
    ['start_game.more', 'start_game.cross'], ['Armory', 'start_game.back']]) {
    await game.tap(open);
    step(`${open}: ${(await game.state()).buttons.map((b) => b.name).join(' ')}`);
    const inMenu = (s) => s.buttons.some((b) => b.op === 'start_game.level_selection');
    for (let i = 0; i < 3 && !inMenu(await game.state()); i++) {
      await game.tap(close);
      await page.waitForTimeout(300);
    }
    await game.until('the main menu again', inMenu);
  }

  step('a minute of menu, measured over 20 s');
  await resetMeter(page);
  await page.waitForTimeout(20000);
  const menu = await storageMeter(page);
  figures.storage_bytes_per_menu_minute = menu.bytes * 3;
  step(`menu: ${menu.bytes * 3} bytes a minute to the browser storage (${menu.puts * 3} files)`);

  step('level 1, counting what reaches the browser storage');
  await resetMeter(page);
  const levelStart = Date.now();
  const won = await playLevelOne(game, path.join(artifacts, 'level-1.png'));
  assert.ok(won.Tcoins > paid.Tcoins, 'winning pays coins');
  const result = game.noteTargets(await game.until('the result panel', (s) => s.buttons.some((b) => b.name === 'NEXTButton')));
  assert.deepEqual(Object.fromEntries(game.smallTargets), {}, `every control on each panel is at least ${kMinTarget}x${kMinTarget} CSS px`);

  // Killed: no pagehide, no unload, nothing more from the page. What the storage holds is all.
  step('the tab killed right after the result panel');
  const level = await storageMeter(page);
  const seconds = (Date.now() - levelStart) / 1000;
  figures.storage_bytes_per_level = level.bytes;
  step(`level: ${level.bytes} bytes in ${level.puts} files over ${seconds.toFixed(0)} s: ${JSON.stringify(level.keys)}`);
  assert.ok(level.bytes < kStorageCapPerLevel, `a level writes under 1 MB to the browser storage: ${level.bytes}`);
  assert.ok(!Object.keys(level.keys).some((k) => k.endsWith('-wal')), 'no write-ahead log is copied');
  const crashed = new Promise((resolve) => page.once('crash', resolve));
  const cdp = await page.context().newCDPSession(page);
  cdp.send('Page.crash').catch(() => {});
  await crashed;
  await page.close().catch(() => {});

  ({ page, game } = await openGame(context, origin, errors));
  const back = await game.started();
  assert.equal(back.Tcoins, result.Tcoins, 'coins survive the kill');
  assert.equal(back.level_complete, 1, 'the won level survives the kill');
  assert.equal(back.stars_level_1, result.stars_level_1, 'the stars survive the kill');
  assert.ok(back.stars_level_1 >= 1);

  step('the offline copy is installed');
  const offline = await page.evaluate(async () => {
    const reg = await navigator.serviceWorker.ready;
    return { active: !!reg.active, caches: await caches.keys() };
  });
  assert.ok(offline.active, 'a service worker runs');
  assert.equal(offline.caches.length, 1, `one cache: ${offline.caches}`);

  step('a damaged store in the browser');
  await damageStoredFile(page, origin);
  await page.goto(`${origin}/`);
  const fresh = await game.started();
  assert.equal(fresh.store_persistent, true, 'a fresh store replaces the damaged one');
  assert.equal(fresh.Tcoins, 0);
  assert.equal(fresh.level_complete, 0);
  const files = await page.evaluate(() => window.Module.FS.readdir('/data'));
  assert.ok(files.some((f) => f.startsWith('prefs.db.damaged-')), `the damaged file is kept aside: ${files}`);
  assert.match(fresh.store_notice, /^Your progress could not be read and was set aside in \/data\/prefs\.db\.damaged-/,
               `the player is told: "${fresh.store_notice}"`);
  return page;
}

// A first visit in a browser of its own, then the network cut (server gone, browser offline): the
// reload starts from the offline copy and the coin video says there is no connection, unpaid.
async function offlineStart(browser, server, origin, errors) {
  step('offline: a first visit, the network cut, a reload');
  const context = await browser.newContext(kPhone);
  const { page, game: visit } = await openGame(context, origin, errors);
  await visit.started();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await server.stop();
  await page.reload();
  const game = new Game(page, await Finger.on(page));
  await game.started();
  // The headless browser forgets its emulated offline state for a page its service worker served:
  // set again, it reaches the page as an offline event, which the game must follow.
  await context.setOffline(false);
  await context.setOffline(true);
  const s = await game.until('the game to see the phone offline', (st) => st.online === false);
  assert.equal(await page.evaluate(() => navigator.onLine), false);
  await toMainMenu(game);
  await game.tap('buttonClaim');
  await game.tap('buttonCloseReward');
  const before = (await game.until('the daily coins', (st) => st.Tcoins > 0)).Tcoins;
  await game.tap('start_game.freecoins');
  const told = await game.until('the no-connection message', (st) => st.texts.includes('NO  INTERNET  CONNECTION'));
  assert.equal(told.Tcoins, before, 'no coins for a video that cannot play');
  step('level 1 lost, for the level-failed panel\'s controls');
  await loseLevelOne(game);
  await page.screenshot({ path: path.join(artifacts, 'level-failed.png') });
  assert.deepEqual(Object.fromEntries(game.smallTargets), {}, `every control of the level-failed panel is at least ${kMinTarget}x${kMinTarget} CSS px`);
  await context.setOffline(false);
  await game.until('the game to see the network back', (st) => st.online === true);
  assert.equal(new URL(page.url()).origin, origin);
  return { context, page };
}

// A new build served at the same address: the page shows it at once and the offline copy moves to it.
async function newBuild(context, page, port, oldBuild) {
  step('a new build is served');
  const dir = await mkdtemp(path.join(os.tmpdir(), 'bottle-range-page-'));
  let server = null;
  try {
    await cp(pageDir, dir, { recursive: true, preserveTimestamps: true });
    execFileSync('python3', [path.resolve(here, '../stamp.py'), path.resolve(here, '..'), dir, '--salt', 'next'], { stdio: 'ignore' });
    server = await serve(dir, port);
    page.on('console', (m) => { if (/offline copy|new build/.test(m.text())) console.log(`web test: page says: ${m.text()}`); });
    await page.reload();
    const game = new Game(page, await Finger.on(page));
    const s = await game.started();
    assert.notEqual(s.build, oldBuild.version, 'the reload shows the new build');
    const cacheName = `bottle-range-${s.build}`;
    // The page asks for the new worker itself as it starts: nothing here asks for it. After the
    // emulated offline spell above, the headless browser holds service-worker registrations for
    // about a minute (55-60 s measured; without that spell, in the builds-in-order case, the new
    // worker is in within seconds), hence the long wait.
    let caches = [];
    for (let i = 0; i < 450 && !(caches.length === 1 && caches[0] === cacheName); i++) {
      await page.waitForTimeout(200);
      caches = await page.evaluate(() => caches.keys());
    }
    assert.deepEqual(caches, [cacheName], 'the offline copy moved to the new build and the old one is gone');
    await context.setOffline(true);
    await server.stop();
    await page.reload();
    const offline = await game.started();
    assert.equal(offline.build, s.build, 'offline, the new build starts');
    await context.setOffline(false);
  } finally {
    if (server) await server.stop();  // stopping twice is harmless; a failed check must not leave it
    await rm(dir, { recursive: true, force: true });
  }
}

// Without WebGL 2: the page says what is missing and what to try, and downloads nothing big; when the
// game's own start fails (the page's check fooled), the game's reason reaches the page.
async function withoutWebGL2(pageDirectory) {
  step('no WebGL 2');
  const server = await serve(pageDirectory);
  const browser = await launch(['--disable-webgl2']);
  try {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    const requested = [];
    page.on('request', (r) => requested.push(new URL(r.url()).pathname));
    await page.goto(`${server.origin}/`);
    await page.waitForFunction(() => window.brPage().phase === 'failed', null, { timeout: 20000 });
    const shown = await page.evaluate(() => window.brPage());
    assert.match(shown.title, /needs WebGL 2/);
    assert.match(shown.text, /hardware .*acceleration|update the browser/);
    assert.ok(!requested.some((p) => /\.(wasm|data)$/.test(p)), `nothing big is downloaded: ${requested}`);
    assert.ok(await page.isVisible('#retry'), 'a way to try again');
    const readable = await page.$eval('#status-text', (el) => parseFloat(getComputedStyle(el).fontSize));
    assert.ok(readable >= 16, `the message is readable: ${readable}px`);

    const fooled = await context.newPage();
    await fooled.addInitScript(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      let first = true;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        if (kind === 'webgl2' && first) { first = false; return {}; }
        return real.call(this, kind, ...rest);
      };
    });
    await fooled.goto(`${server.origin}/`);
    await fooled.waitForFunction(() => window.brPage().phase === 'failed', null, { timeout: 60000 });
    const reason = await fooled.evaluate(() => window.brPage());
    assert.match(reason.title, /could not start/);
    assert.match(reason.text, /WebGL 2/);
    await fooled.waitForTimeout(500);
    assert.equal((await fooled.evaluate(() => window.brPage())).phase, 'failed', 'nothing paints over the failure');
  } finally {
    await browser.close();
    await server.stop();
  }
}

// A phone held sideways: the portrait game is covered by a request to turn the phone upright.
async function sideways(browser, origin) {
  step('landscape');
  const context = await browser.newContext({ ...kPhone, viewport: { width: 844, height: 390 } });
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  const game = new Game(page, await Finger.on(page));
  await game.started();
  assert.ok(await page.isVisible('#turn'), 'the turn-your-phone message is up in landscape');
  assert.match(await page.textContent('#turn'), /Turn your phone upright/);
  await page.setViewportSize(kPhone.viewport);
  await page.waitForTimeout(300);
  assert.ok(!(await page.isVisible('#turn')), 'and gone in portrait');
  const s = await game.until('the canvas to follow the new size', (st) => st.render.drawable[0] === Math.round(390 * st.render.pixel_ratio));
  assert.equal(s.render.drawable[1], Math.round(844 * s.render.pixel_ratio));
  await context.close();
}

async function main() {
  await mkdir(artifacts, { recursive: true });
  const server = await serve(pageDir);
  const origin = server.origin;
  const port = Number(new URL(origin).port);
  const browser = await launch();
  const errors = [];
  let stopped = false;
  try {
    const build = await checkServing(origin);
    await sideways(browser, origin);
    await backGesture(browser, origin, errors);
    await contextLoss(browser, origin, errors, artifacts);
    await vibrationSwitch(browser, origin, errors);
    await screenManners(browser, origin, errors, figures);
    await longTasks(browser, origin, errors, figures);
    const context = await browser.newContext(kPhone);
    await context.addInitScript(meterStorage);
    await firstVisit(context, origin, errors);
    await context.close();
    await heapCase(browser, origin, figures);
    const offline = await offlineStart(browser, server, origin, errors);
    stopped = true;
    await newBuild(offline.context, offline.page, port, build);
    assert.deepEqual(errors, [], 'no script errors on the page');
    await withoutWebGL2(pageDir);
    await progressCases(browser, pageDir);
    console.log(`web test: figures ${JSON.stringify(figures)}`);
    step('passed');
  } catch (e) {
    console.error(`web test: FAILED: ${e.stack || e}`);
    process.exitCode = 1;
  } finally {
    // A browser that will not close must not keep the verdict from being given.
    await Promise.race([browser.close(), new Promise((resolve) => setTimeout(resolve, 10000))]);
    if (!stopped) await server.stop();
  }
  process.exit(process.exitCode || 0);
}

main();
