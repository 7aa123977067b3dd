// What the browser test stands on: a static server for build/web on 127.0.0.1, Debian's Chromium
// (found on PATH) in a phone-sized context with touch, and touch gestures through DevTools.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { chromium } from 'playwright-core';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
};

export function serve(root) {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (scripts/web test installs it)');
}

// A phone: 390x844 CSS pixels at twice the density, touch, a mobile browser's behaviour.
export const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', '--no-sandbox'],
  });
}

// Touches driven through DevTools, so the page sees real touchstart/touchmove/touchend events.
export class Finger {
  constructor(page, cdp) { this.page = page; this.cdp = cdp; }
  static async on(page) { return new Finger(page, await page.context().newCDPSession(page)); }
  async touch(type, x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  }
  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.page.waitForTimeout(50);
    await this.touch('touchEnd', x, y);
  }
  async drag(x, y, dx, dy, steps = 8) {
    await this.touch('touchStart', x, y);
    for (let i = 1; i <= steps; i++) {
      await this.page.waitForTimeout(20);
      await this.touch('touchMove', x + (dx * i) / steps, y + (dy * i) / steps);
    }
    await this.page.waitForTimeout(20);
    await this.touch('touchEnd', x + dx, y + dy);
  }
}
