// The page never holds the browser long once it shows its first frame: the splash's getting the
// 3D view and the sounds ready, the menu's load and level 1's load are spread over tasks short
// enough for a touch to be answered while they run. Before the first frame, the game's start is
// spread the same way.
import assert from 'node:assert/strict';
import { kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';
import { step, toMainMenu, startLevelOne } from './levels.mjs';

// The goal is 50 ms on this machine when it is quiet. Headless Chromium draws WebGL with
// SwiftShader on the same CPUs as everything else a busy CI machine runs, and the page waits at
// each shown frame for the GPU process to finish it, so every task here grows with the machine's
// load: fixed limits either let faults through or fail on a busy machine. The yardstick is the
// page's own first frame, measured in the same run: one task nothing can split (the first
// picture drawn), 65-125 ms here. A step of the start is shorter than it (0.6-0.9 of it; the
// start in one task is 1.3-1.4 of it), and no task after it takes twice as long (up to 1.65 of it
// at the menu's first frame; the sounds made at the first touch, 2.3-2.5 of it). Tasks of 50 ms
// or less pass whatever the yardstick. What the tasks took is printed for the figures.
const kGoalMs = 50;
const kStartStepPerFirstFrame = 1.1;
const kAfterPerFirstFrame = 2;

function observeLongTasks() {
  window.__longTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.__longTasks.push({ start: e.startTime, ms: e.duration });
  }).observe({ type: 'longtask', buffered: true });
}

const round = (tasks) => tasks.map((t) => `${Math.round(t.ms)} ms at ${Math.round(t.start)}`).join(', ') || 'none';

export async function longTasks(browser, origin, errors, figures) {
  step('long tasks through the splash, the menu and the load of level 1');
  const context = await browser.newContext(kPhone);
  await context.addInitScript(observeLongTasks);
  const page = await context.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${origin}/`);
  const game = new Game(page, await Finger.on(page));
  await game.started();
  await toMainMenu(game);
  const menu = await game.until('the daily window', (s) => s.buttons.some((b) => b.name === 'buttonCloseWindow' || b.name === 'buttonClaim'));
  if (menu.buttons.some((b) => b.name === 'buttonCloseWindow')) await game.tap('buttonCloseWindow');
  await startLevelOne(game);
  await page.waitForTimeout(1500);  // the level's first frames, drawn as it settles
  const { tasks, first } = await page.evaluate(() => ({ tasks: window.__longTasks, first: window.Module.firstFrameMs }));
  // The start's steps end before the first frame is noted, the task that draws it spans that
  // moment, and what comes after starts later.
  const before = tasks.filter((t) => t.start + t.ms < first);
  const firstFrame = tasks.filter((t) => t.start <= first && t.start + t.ms >= first);
  const after = tasks.filter((t) => t.start > first);
  const longest = (list) => list.reduce((most, t) => Math.max(most, t.ms), 0);
  step(`the start, before the first frame (${Math.round(first)} ms): ${round(before)}`);
  step(`the first frame: ${round(firstFrame)}`);
  step(`after it: ${round(after)}`);
  figures.longest_start_task_ms = Math.round(longest(before));
  figures.first_frame_task_ms = Math.round(longest(firstFrame));
  figures.longest_task_to_level_1_ms = Math.round(longest(after));
  const yardstick = longest(firstFrame);  // 0 where it took under 50 ms: the goal holds then
  const startLimit = Math.max(kGoalMs, kStartStepPerFirstFrame * yardstick);
  const afterLimit = Math.max(kGoalMs, kAfterPerFirstFrame * yardstick);
  assert.ok(longest(before) <= startLimit,
    `the start is spread over tasks under ${Math.round(startLimit)} ms (the first frame's ${Math.round(yardstick)} ms x ${kStartStepPerFirstFrame}): ${round(before)}`);
  assert.ok(longest(after) <= afterLimit,
    `no task after the first frame takes over ${Math.round(afterLimit)} ms (the first frame's ${Math.round(yardstick)} ms x ${kAfterPerFirstFrame}): ${round(after)}`);
  await context.close();
}
