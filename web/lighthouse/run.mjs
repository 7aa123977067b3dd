// Lighthouse (mobile) on a built page folder, served as a phone gets it (web/serve.py), in Debian's
// headless Chromium with SwiftShader: performance, total blocking time and accessibility, the median
// of RUNS runs. Usage: node run.mjs PAGE_DIR [RUNS] [REPORT_DIR]
import { execFileSync } from 'node:child_process';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, chromiumPath } from '../test/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const [pageDir, runsText = '3', reportDir = path.join(here, 'reports')] = process.argv.slice(2);
if (!pageDir) {
  console.error('usage: node run.mjs PAGE_DIR [RUNS] [REPORT_DIR]');
  process.exit(2);
}
const runs = Math.max(1, Number(runsText) || 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function once(url, file) {
  const cli = path.join(here, 'node_modules', 'lighthouse', 'cli', 'index.js');
  execFileSync(process.execPath, [cli, url, '--quiet', '--form-factor=mobile',
    '--only-categories=performance,accessibility', '--output=json', `--output-path=${file}`,
    '--chrome-flags=--headless=new --no-sandbox --enable-unsafe-swiftshader'],
  { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, CHROME_PATH: chromiumPath() } });
  const report = JSON.parse(await readFile(file, 'utf8'));
  const failed = Object.values(report.audits)
    .filter((a) => a.score !== null && a.score < 1 && report.categories.accessibility.auditRefs.some((r) => r.id === a.id && r.weight > 0))
    .map((a) => a.id);
  return {
    performance: Math.round(report.categories.performance.score * 100),
    tbt_ms: Math.round(report.audits['total-blocking-time'].numericValue),
    accessibility: Math.round(report.categories.accessibility.score * 100),
    failed_accessibility: failed,
  };
}

async function main() {
  await mkdir(reportDir, { recursive: true });
  const server = await serve(path.resolve(pageDir));
  const results = [];
  try {
    for (let i = 0; i < runs; i++) {
      const r = await once(`${server.origin}/`, path.join(reportDir, `lighthouse-${i + 1}.json`));
      console.log(`lighthouse: run ${i + 1}: ${JSON.stringify(r)}`);
      results.push(r);
    }
  } finally {
    await server.stop();
  }
  const summary = {
    runs,
    performance: median(results.map((r) => r.performance)),
    tbt_ms: median(results.map((r) => r.tbt_ms)),
    accessibility: median(results.map((r) => r.accessibility)),
  };
  console.log(`lighthouse: median ${JSON.stringify(summary)} (goals: performance >= 90, TBT <= 300 ms, accessibility >= 95)`);
}

main().catch((e) => { console.error(`lighthouse: ${e.stack || e}`); process.exit(1); });
