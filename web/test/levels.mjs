// Paths through the game that several browser tests take: to the menu, into level 1, level 1 won.
import assert from 'node:assert/strict';

export function step(text) { console.log(`web test: ${text}`); }

// The start-up scene's button on a first start (the privacy panel), straight on after that.
export async function toMainMenu(game) {
  const atStart = (s) => s.scene === 'MainMenu' || s.buttons.some((b) => b.op === 'Loading.LoadGame');
  if ((await game.until('the start-up scene or the menu', atStart)).scene !== 'MainMenu') await game.tap('Loading.LoadGame');
  return game.until('the main menu', (s) => s.scene === 'MainMenu');
}

// From the menu into level 1, its instruction panel closed: the fire button is up.
export async function startLevelOne(game) {
  await game.tap('start_game.level_selection');
  await game.tap('start_game.wildWest');
  await game.tap('Level1');
  await game.until('the level', (s) => s.scene === 'main_scene' && s.level_num === 1);
  await game.tap('pause_resume.Instruction_panel');
  return game.until('the fire button', (s) => !s.ad_showing && s.buttons.some((b) => b.op === 'Gun.shoot'));
}

// Level 1 from the menu: aimed by dragging and fired at until won, with a screenshot of the won
// level. Returns the state after the win.
export async function playLevelOne(game, screenshotFile) {
  await startLevelOne(game);
  await game.tap('pause_resume.pause_game');
  await game.tap('pause_resume.resume_game');
  await game.until('the fire button again', (s) => !s.ad_showing && s.buttons.some((b) => b.op === 'Gun.shoot'));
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
  const look = await game.screenshotVariety(screenshotFile);
  step(`screenshot: ${Math.round(look.differ * 100)}% of pixels differ from the corner, ${look.colours} colours`);
  assert.ok(look.differ > 0.2 && look.colours > 20, 'the screenshot shows a picture');
  return won;
}
