// The game on the page as the browser test drives it: its state, waiting for it, tapping its
// buttons, aiming by dragging, and looking at screenshots.
import { kPhone } from './harness.mjs';

// A thumb needs at least this many CSS pixels each way to hit a control reliably.
export const kMinTarget = 44;

export class Game {
  constructor(page, finger) { this.page = page; this.finger = finger; this.smallTargets = new Map(); }
  // Notes every control on screen smaller than a thumb (kept over the whole visit, by scene).
  noteTargets(s) {
    for (const b of s.buttons) {
      if (b.w < kMinTarget || b.h < kMinTarget) this.smallTargets.set(`${s.scene} ${b.name}`, `${b.w.toFixed(0)}x${b.h.toFixed(0)}`);
    }
    return s;
  }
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
    this.noteTargets(s);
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
    for (let i = 0; i < 12; i++) {
      const s = await this.until('a bottle to aim at', (st) => st.aim !== null);
      const { yaw, pitch } = s.aim;
      if (Math.abs(yaw) < 0.6 && Math.abs(pitch) < 0.6) return s.aim;
      const from = this.freeSpot(s);
      // The game says how far one CSS pixel of drag turns the view (its field of view per width).
      const [perX, perY] = s.degrees_per_point.map((d) => (d > 0 ? d : 90 / kPhone.viewport.width));
      await this.finger.drag(from.x, from.y, (sign.x * yaw) / perX, (sign.y * pitch) / perY);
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
