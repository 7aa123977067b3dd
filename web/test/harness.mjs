// What the browser test stands on: the page's server for build/web on 127.0.0.1, Debian's Chromium
// (found on PATH) in a phone-sized context with touch, and touch gestures through DevTools.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));

// The page's own server (web/serve.py) on a free port: what `scripts/web serve` runs, so the test
// sees the compressed copies and cache headers a phone gets. stop() cuts the network for good.
export function serve(root, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.resolve(here, '../serve.py'), root, String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`the page server exited (${code}) before it was ready`)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (!m) return;
      child.removeAllListeners('exit');
      resolve({
        origin: `http://127.0.0.1:${m[1]}`,
        stop: () => new Promise((done) => {
          if (child.exitCode !== null || child.signalCode !== null) return done();
          child.once('exit', () => done());
          child.kill('SIGTERM');
        }),
      });
    });
  });
}

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('no chromium on PATH (scripts/web test installs it)');
}

// A phone: 390x844 CSS pixels at three times the density, touch, a mobile browser's behaviour.
export const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export async function launch(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required', '--no-sandbox', ...extraArgs],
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
