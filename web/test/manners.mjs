// A phone app's manners on the page: the back gesture (from another page's history, mid-level, and
// the quit dialog's goodbye), a lost WebGL context restored with the game as it was, and the
// vibrator's pulses on a shot and a break.
import assert from 'node:assert/strict';
import path from 'node:path';
import { kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';

function step(text) { console.log(`web test: ${text}`); }

// Every navigator.vibrate() the page makes, kept for the test.
function recordVibrations() {
  window.__vibrations = [];
  navigator.vibrate = (pattern) => { window.__vibrations.push(pattern); return true; };
}

// Counts the page's WebGL draw calls, whether the context can take them or not.
function countDraws() {
  window.__draws = 0;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
    const real = proto[name];
    proto[name] = function (...args) { window.__draws++; return real.apply(this, args); };
  }
}
const draws = (page) => page.evaluate(() => window.__draws);

const inPlay = (s) => !s.ad_showing && s.buttons.some((b) => b.op === 'Gun.shoot');
const paused = (s) => s.buttons.some((b) => b.op === 'pause_resume.resume_game');

async function toMenu(game) {
  await game.tap('Loading.LoadGame');
  await game.until('the main menu', (s) => s.scene === 'MainMenu');
  const s = await game.state();
  if (s.buttons.some((b) => b.name === 'buttonCloseWindow')) await game.tap('buttonCloseWindow');
  return game.until('the main panel', (st) => st.buttons.some((b) => b.op === 'start_game.quit_panel'));
}

async function toLevelOne(game) {
  await game.tap('start_game.level_selection');
  await game.tap('start_game.wildWest');
  await game.tap('Level1');
  await game.until('the level', (s) => s.scene === 'main_scene' && s.level_num === 1);
  await game.tap('pause_resume.Instruction_panel');
  return game.until('the level in play', inPlay);
}

// The browser's back button, as a player presses it (a history navigation, not a key).
async function pressBack(page) {
  await page.goBack({ timeout: 2000, waitUntil: 'commit' }).catch(() => {});
  await page.waitForTimeout(300);
}

async function openGame(context, origin, errors) {
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${origin}/no-game-here`);  // the page the player came from
  await page.goto(`${origin}/`);
  const game = new Game(page, await Finger.on(page));
  await game.started();
  return { page, game };
}

// Back from another page's history: each press is the game's back and the page stays.
export async function backGesture(browser, origin, errors) {
  step('the back gesture mid-level, in the menu and on the quit dialog');
  const context = await browser.newContext(kPhone);
  const { page, game } = await openGame(context, origin, errors);
  await toMenu(game);
  await pressBack(page);
  let s = await game.until('the quit dialog', (st) => st.buttons.some((b) => b.op === 'start_game.quit_yes'));
  await pressBack(page);
  s = await game.until('the quit dialog gone', (st) => st.buttons.some((b) => b.op === 'start_game.quit_panel'));

  await toLevelOne(game);
  await pressBack(page);
  assert.equal(new URL(page.url()).pathname, '/', 'back mid-level stays on the game');
  s = await game.until('the level paused by back', paused);
  assert.equal(s.scene, 'main_scene', 'still the level');
  if (s.ad_showing) {  // the pause's interstitial: back closes it, as its close button would
    await pressBack(page);
    s = await game.until('the ad closed by back', (st) => !st.ad_showing);
    assert.ok(paused(s), 'the level stays paused under the ad');
  }
  await pressBack(page);
  await game.until('the level resumed by back', inPlay);
  await pressBack(page);
  await game.until('paused again', paused);
  if ((await game.state()).ad_showing) await pressBack(page);
  assert.equal(new URL(page.url()).pathname, '/', 'three presses later, still the game');

  step('quit on the web: the goodbye and the way back');
  await game.tap('pause_resume.load_home');
  await game.until('the menu again', (st) => st.scene === 'MainMenu' && st.buttons.some((b) => b.op === 'start_game.quit_panel'));
  await game.tap('start_game.quit_panel');
  await game.tap('start_game.quit_yes');
  await page.waitForFunction(() => window.brPage().goodbye, null, { timeout: 5000 });
  assert.match(await page.textContent('#bye'), /Thanks for playing — you can close this tab/);
  await page.click('#bye-back');
  s = await game.until('the game again, its quit dialog down', (st) => !st.buttons.some((b) => b.op === 'start_game.quit_yes') &&
    st.buttons.some((b) => b.op === 'start_game.quit_panel'));
  assert.equal((await page.evaluate(() => window.brPage())).goodbye, false);
  await context.close();
}

// Shoots once at the nearest bottle; the state after the shot landed (a bottle fewer, or the
// level won by it).
async function breakABottle(game) {
  const before = await game.state();
  await game.aim();
  await game.tap('Gun.shoot');
  return game.until('a broken bottle', (s) => s.bottles_left < before.bottles_left || s.level_complete > before.level_complete, 60);
}

const loseContext = (page) => page.evaluate(() => {
  window.__lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
  window.__lose.loseContext();
});
const restoreContext = (page) => page.evaluate(() => window.__lose.restoreContext());

// The GPU taken away mid-level and given back: paused meanwhile, the picture back within 5 s, the
// same level with its progress, and a shot still breaks a bottle. Without a restore, the page asks
// for a reload after 5 s.
export async function contextLoss(browser, origin, errors, artifacts) {
  step('WebGL context lost and restored mid-level');
  const context = await browser.newContext(kPhone);
  await context.addInitScript(recordVibrations);
  await context.addInitScript(countDraws);
  const { page, game } = await openGame(context, origin, errors);
  await toMenu(game);
  await toLevelOne(game);
  await breakABottle(game);
  const vibrations = await page.evaluate(() => window.__vibrations);
  assert.ok(vibrations.includes(40), `a counted break pulses longer: ${vibrations}`);
  const before = await game.state();

  await loseContext(page);
  let s = await game.until('the level paused by the loss', paused);
  const frozen = s.bottles_left;
  const drawsAtLoss = await draws(page);
  assert.ok(drawsAtLoss > 0, 'the counter sees the game draw');
  await page.waitForTimeout(1000);
  assert.equal(await draws(page), drawsAtLoss, 'nothing is drawn into the lost context');
  assert.equal((await page.evaluate(() => window.brPage())).reload_asked, false, 'no reload asked within 5 s');
  const lostAt = Date.now();
  await restoreContext(page);
  let look = { differ: 0 };
  while (Date.now() - lostAt < 5000 && !(look.differ > 0.2 && look.colours > 20)) {
    await page.waitForTimeout(250);
    look = await game.screenshotVariety(path.join(artifacts, 'context-restored.png'));
  }
  const backMs = Date.now() - lostAt;
  step(`picture back ${backMs} ms after the restore: ${Math.round(look.differ * 100)}% of pixels differ, ${look.colours} colours`);
  assert.ok(look.differ > 0.2 && look.colours > 20, 'the picture is back within 5 s');
  s = await game.state();
  assert.equal(s.scene, 'main_scene');
  assert.equal(s.level_num, before.level_num, 'the same level');
  assert.equal(s.num_bottles, before.num_bottles, 'its broken bottles kept');
  assert.equal(s.bottles_left, frozen);
  assert.equal(s.Tcoins, before.Tcoins, 'coins kept');

  await game.tap('pause_resume.resume_game');  // closes the pause's interstitial first if it is up
  await game.until('play again', inPlay);
  await page.evaluate(() => { window.__vibrations.length = 0; });
  const after = await breakABottle(game);
  assert.ok(after.bottles_left < frozen, 'a shot still breaks a bottle');
  const pulses = await page.evaluate(() => window.__vibrations);
  assert.ok(pulses.length >= 1 && pulses.includes(40), `the break pulses: ${pulses}`);

  step('no restore within 5 s: the page asks for a reload');
  await loseContext(page);
  await page.waitForFunction(() => window.brPage().reload_asked, null, { timeout: 8000 });
  assert.match(await page.textContent('#lost'), /Reload to continue — your progress is saved\./);
  await restoreContext(page);
  await page.waitForFunction(() => !window.brPage().reload_asked, null, { timeout: 5000 });
  const kept = await game.until('the level still there', (st) => st.scene === 'main_scene');
  assert.equal(kept.level_complete, after.level_complete, 'the result kept');
  assert.equal(kept.Tcoins, after.Tcoins, 'the coins kept');
  await context.close();
}

// A shot that breaks nothing pulses briefly; switched off in the settings, nothing pulses.
export async function vibrationSwitch(browser, origin, errors) {
  step('vibration: a shot pulses shortly; the VIBRATION switch turns it off');
  const context = await browser.newContext(kPhone);
  await context.addInitScript(recordVibrations);
  const { page, game } = await openGame(context, origin, errors);
  await toMenu(game);
  await toLevelOne(game);
  const s = await game.state();
  const from = game.freeSpot(s);
  await game.finger.drag(from.x, from.y, 0, 60 / s.degrees_per_point[1]);  // up, into the sky
  await game.tap('Gun.shoot');
  await game.page.waitForTimeout(300);
  assert.deepEqual(await page.evaluate(() => window.__vibrations), [12], 'one short pulse for a shot');
  await game.tap('pause_resume.pause_game');
  await game.tap('pause_resume.load_home');
  await game.until('the menu', (st) => st.scene === 'MainMenu' && st.buttons.some((b) => b.op === 'start_game.Settings'));
  await game.tap('start_game.Settings');
  await game.tap('vibration_setting.toggle');
  await game.until('the switch off', (st) => st.texts.includes('OFF'));
  await game.tap('start_game.Scross');
  await page.evaluate(() => { window.__vibrations.length = 0; });
  await toLevelOne(game);
  await breakABottle(game);
  assert.deepEqual(await page.evaluate(() => window.__vibrations), [], 'switched off, nothing pulses');
  await context.close();
}
