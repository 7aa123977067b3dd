// Pictures of the phone page at 390x844, device scale 3, in headless Chromium: the menu and levels
// 1, 12 and 20 as they stand at their start, of the page in build/web beside an earlier build's
// (left: earlier, right: this one), each pair in one PNG at CSS pixels, and the top
// of level 12 (its HUD and the range below it) at full device pixels, where the sharpness of text shows.
// usage: node web/test/page_shots.mjs EARLIER_PAGE_DIR OUT_DIR
// Like frames.mjs, it opens the levels with a store that has them won ($BR_GAME writes it).
import { mkdir, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, kPhone, Finger } from './harness.mjs';
import { Game } from './game.mjs';
import { toMainMenu } from './levels.mjs';
import { seedStore, putStore, openLevel } from './won_store.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const kSettleMs = 6000;

async function shoot(context, origin, scene) {
  const page = await context.newPage();
  await page.goto(`${origin}/`);
  const game = new Game(page, await Finger.on(page));
  await game.started();
  await toMainMenu(game);
  if (scene !== 'menu') {
    await openLevel(game, scene);
  } else if ((await game.state()).buttons.some((b) => b.name === 'buttonCloseWindow')) {
    await game.tap('buttonCloseWindow');  // the menu itself, not the daily reward over it
  }
  await page.waitForTimeout(kSettleMs);
  const s = await game.state();
  const png = await page.screenshot();
  await page.close();
  return { png, render: s.render };
}

// Two PNGs side by side, each scaled by `scale` and cut to the band `crop` ([top, bottom] as
// shares of its height), drawn by the browser's own canvas.
async function sideBySide(page, left, right, scale, crop = [0, 1]) {
  const b64 = await page.evaluate(async ([a, b, k, c]) => {
    const load = async (x) => { const i = new Image(); i.src = `data:image/png;base64,${x}`; await i.decode(); return i; };
    const [l, r] = [await load(a), await load(b)];
    const top = l.height * c[0], band = l.height * (c[1] - c[0]);
    const w = Math.round(l.width * k), h = Math.round(band * k);
    const canvas = document.createElement('canvas');
    canvas.width = 2 * w + 8; canvas.height = h;
    const g = canvas.getContext('2d');
    g.fillStyle = '#fff'; g.fillRect(0, 0, canvas.width, h);
    g.imageSmoothingQuality = 'high';
    g.drawImage(l, 0, top, l.width, band, 0, 0, w, h);
    g.drawImage(r, 0, top, r.width, band, w + 8, 0, w, h);
    return canvas.toDataURL('image/png').split(',')[1];
  }, [left.toString('base64'), right.toString('base64'), scale, crop]);
  return Buffer.from(b64, 'base64');
}

function describe(r) {
  if (!r) return 'full density';
  const view = r.view_scale !== undefined ? `, 3D view at ${Math.round(r.view_scale * 100)} %` : '';
  return `${r.pixel_ratio}x (${r.drawable.join('x')}${view})`;
}

async function main() {
  const [earlier, out] = process.argv.slice(2);
  if (!earlier || !out) throw new Error('usage: node web/test/page_shots.mjs EARLIER_PAGE_DIR OUT_DIR');
  await mkdir(out, { recursive: true });
  const store = await seedStore(process.env.BR_GAME || path.resolve(here, '../../build/release/bottle-range'));
  const browser = await launch();
  const servers = [];
  try {
    const builds = [];
    for (const dir of [path.resolve(earlier), path.resolve(here, '../../build/web')]) {
      const server = await serve(dir);
      servers.push(server);
      const context = await browser.newContext(kPhone);
      await putStore(await context.newPage(), server.origin, store);
      builds.push({ origin: server.origin, context });
    }
    const blank = await (await browser.newContext()).newPage();
    for (const scene of ['menu', 1, 12, 20]) {
      const [before, after] = [await shoot(builds[0].context, builds[0].origin, scene),
        await shoot(builds[1].context, builds[1].origin, scene)];
      const name = scene === 'menu' ? 'page-menu' : `page-level${scene}`;
      await writeFile(path.join(out, `${name}-before-after.png`), await sideBySide(blank, before.png, after.png, 1 / 3));
      if (scene === 12) {
        await writeFile(path.join(out, `${name}-hud-before-after.png`), await sideBySide(blank, before.png, after.png, 1, [0.16, 0.37]));
      }
      console.log(`shots: ${name}: before at ${describe(before.render)}, after at ${describe(after.render)}`);
    }
  } finally {
    await browser.close();
    for (const s of servers) await s.stop();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
