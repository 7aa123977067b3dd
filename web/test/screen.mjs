// The page's manners on a phone: it draws only what changes (the idle menu at most 20 frames a
// second, a still level almost never, a paused one not at all), and a tab put behind another one
// draws nothing, plays nothing and loses no countdown, and comes back to its pause panel.
import assert from 'node:assert/strict';
import { kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';

function step(text) { console.log(`web test: ${text}`); }

// Counts the page's WebGL draws, the animation frames that drew anything, the programs compiled,
// the GL state read back (each read waits for the GPU process to catch up) and the main thread's
// long tasks (installed before the page's own scripts).
export function meterDrawing() {
  const meter = { calls: 0, frames: 0, compiles: 0, reads: 0, longTasks: [] };
  window.__drawMeter = meter;
  const proto = WebGL2RenderingContext.prototype;
  const count = (names, field) => {
    for (const name of names) {
      const real = proto[name];
      proto[name] = function () { meter[field]++; return real.apply(this, arguments); };
    }
  };
  count(['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements',
    'clear', 'blitFramebuffer'], 'calls');
  count(['compileShader', 'linkProgram'], 'compiles');
  count(['getParameter', 'isEnabled', 'getError'], 'reads');
  let seen = 0;
  function tick() {
    if (meter.calls !== seen) { meter.frames++; seen = meter.calls; }
    requestAnimationFrame(tick);
  }
  requestAnimationFrame(tick);
  try {
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) meter.longTasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  } catch (e) { meter.longTasks = null; }
}

const drawing = (page) => page.evaluate(() => {
  const m = window.__drawMeter;
  return { calls: m.calls, frames: m.frames, compiles: m.compiles, reads: m.reads };
});
const audioState = (page) => page.evaluate(() => {
  const sdl = window.Module && window.Module.SDL2;
  return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
});

// Frames that drew over `ms`, after `settleMs` for what was moving to come to rest.
async function framesDrawnOver(page, ms, settleMs = 1000) {
  await page.waitForTimeout(settleMs);
  const before = await drawing(page);
  await page.waitForTimeout(ms);
  return (await drawing(page)).frames - before.frames;
}

// Another tab brought to the front over DevTools (Playwright's own focus keeps a page visible).
// This Chromium's headless mode keeps every tab visible even so: then the page is told what a
// phone tells it (visibilityState "hidden" and its event) while the browser goes on giving it
// animation frames, which the game must leave undrawn by itself. Returns how, and a function that
// brings the page back.
async function hideBehindAnotherTab(browser, page) {
  const browserCdp = await browser.newBrowserCDPSession();
  const pageCdp = await page.context().newCDPSession(page);
  const { targetInfo } = await pageCdp.send('Target.getTargetInfo');
  const { targetId } = await browserCdp.send('Target.createTarget', { url: 'about:blank', browserContextId: targetInfo.browserContextId });
  await browserCdp.send('Target.activateTarget', { targetId });
  const hidden = await page.waitForFunction(() => document.visibilityState === 'hidden', null, { timeout: 3000, polling: 100 })
    .then(() => true, () => false);
  if (hidden) {
    return { how: 'a second tab in front', back: async () => {
      await browserCdp.send('Target.activateTarget', { targetId: targetInfo.targetId });
      await page.waitForFunction(() => document.visibilityState === 'visible', null, { timeout: 10000, polling: 100 });
      await browserCdp.send('Target.closeTarget', { targetId });
    } };
  }
  await browserCdp.send('Target.closeTarget', { targetId });
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  return { how: 'the page told it is hidden (the tab stayed visible)', back: () => page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  }) };
}

// Away and back by `leave`; checks what must hold while away and on return. Returns the state back.
async function awayAndBack(game, page, what, leave) {
  step(what);
  const { how, back } = await leave();
  const away = { drawing: await drawing(page), countdown: (await game.state()).countdown };
  assert.equal(await audioState(page), 'suspended', `${what}: the sound stops`);
  await page.waitForTimeout(3000);
  const later = await game.state();
  assert.equal((await drawing(page)).calls, away.drawing.calls, `${what} (${how}): no frame is drawn`);
  assert.equal(later.countdown, away.countdown, `${what}: the countdown stands still`);
  await back();
  const s = await game.until('the pause panel', (st) => st.buttons.some((b) => b.op === 'pause_resume.resume_game'));
  assert.ok(s.time_scale < 0.01, `${what}: back, the level waits paused`);
  assert.equal(s.ad_showing, false, `${what}: no full-screen ad meets a player coming back`);
  assert.ok(Math.abs(s.countdown - later.countdown) < 0.01, `${what}: no time passed: ${later.countdown} then ${s.countdown}`);
  await page.waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', null, { timeout: 5000, polling: 100 }).catch(() => {});
  assert.equal(await audioState(page), 'running', `${what}: the pause music plays again`);
  step(`${what} (${how}): nothing drawn, silent, countdown held at ${later.countdown.toFixed(2)}, back on the pause panel`);
  return s;
}

export async function intoLevelOne(game) {
  await game.tap('start_game.level_selection');
  await game.tap('start_game.wildWest');
  await game.tap('Level1');
  await game.until('the level', (s) => s.scene === 'main_scene' && s.level_num === 1);
  await game.tap('pause_resume.Instruction_panel');
  return game.until('the level in play', (s) => !s.ad_showing && s.buttons.some((b) => b.op === 'Gun.shoot'));
}

// The view turned by a finger, there and back: every program was made at load, and the frames
// read no GL state back.
async function aimingCompilesAndReadsNothing(game, page, s) {
  const before = await drawing(page);
  const from = game.freeSpot(s);
  for (const dx of [80, -80]) await game.finger.drag(from.x, from.y, dx, 0, 16);
  await page.waitForTimeout(300);
  const after = await drawing(page);
  step(`aiming: ${after.frames - before.frames} frames drawn, ${after.compiles - before.compiles} programs compiled, ${after.reads - before.reads} GL reads`);
  assert.ok(after.frames - before.frames >= 10, 'turning the view draws frames');
  assert.equal(after.compiles - before.compiles, 0, 'no program is compiled in play');
  assert.equal(after.reads - before.reads, 0, 'frames in play read no GL state back');
}

export async function screenManners(browser, origin, errors, figures) {
  const context = await browser.newContext(kPhone);
  await context.addInitScript(meterDrawing);
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${origin}/`);
  const game = new Game(page, await Finger.on(page));
  await game.started();
  await game.tap('Loading.LoadGame');
  await game.until('the main menu', (s) => s.scene === 'MainMenu');
  await game.tap('buttonClaim');
  await game.tap('buttonCloseReward');
  await game.until('the menu', (s) => s.buttons.some((b) => b.op === 'start_game.level_selection'));

  const menuFrames = await framesDrawnOver(page, 4000);
  step(`idle menu: ${menuFrames} frames drawn in 4 s`);
  figures.idle_menu_frames_per_s = menuFrames / 4;
  assert.ok(menuFrames <= 4 * 22, `the idle menu draws at most 20 frames a second: ${menuFrames} in 4 s`);
  assert.ok(menuFrames >= 4 * 5, `the idle menu's gun still turns: ${menuFrames} frames in 4 s`);

  let s = await intoLevelOne(game);
  const stillFrames = await framesDrawnOver(page, 4000);
  step(`level in play, nothing moving: ${stillFrames} frames drawn in 4 s`);
  figures.still_level_frames_per_s = stillFrames / 4;
  assert.ok(stillFrames <= 4 * 4, `a still level draws only its clock's changes: ${stillFrames} in 4 s`);

  await awayAndBack(game, page, 'the tab hidden', () => hideBehindAnotherTab(browser, page));
  await game.tap('pause_resume.resume_game');
  await game.until('play again', (st) => st.time_scale === 1 && st.buttons.some((b) => b.op === 'Gun.shoot'));
  await awayAndBack(game, page, 'the page blurred', async () => {
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    return { how: 'a blur event', back: () => page.evaluate(() => window.dispatchEvent(new Event('focus'))) };
  });

  const pausedFrames = await framesDrawnOver(page, 4000);
  step(`paused level: ${pausedFrames} frames drawn in 4 s`);
  figures.paused_level_frames_per_s = pausedFrames / 4;
  assert.ok(pausedFrames <= 1, `a paused level draws nothing once settled: ${pausedFrames} in 4 s`);

  await game.tap('pause_resume.resume_game');
  s = await game.until('play again', (st) => st.time_scale === 1 && st.buttons.some((b) => b.op === 'Gun.shoot'));
  await aimingCompilesAndReadsNothing(game, page, s);
  const tasks = await page.evaluate(() => {
    const m = window.__drawMeter;
    const first = window.Module.firstFrameMs || 0;
    return m.longTasks && m.longTasks.filter((t) => t.start > first);
  });
  if (tasks) {
    const longest = tasks.reduce((most, t) => Math.max(most, t.ms), 0);
    figures.longest_task_after_first_frame_ms = Math.round(longest);
    step(`main-thread tasks over 50 ms after the first frame: ${tasks.length}, the longest ${Math.round(longest)} ms`);
  }
  await context.close();
}
