// Lighthouse (mobile) on built page folders, each served as a phone gets it (web/serve.py), in
// Debian's headless Chromium with SwiftShader: performance, total blocking time and accessibility,
// the median of RUNS rounds; with several folders the rounds alternate between them, so that they
// share the machine's load. Usage: node run.mjs [--runs N] PAGE_DIR [OTHER_PAGE_DIR...]
import { execFileSync } from 'node:child_process';
import { mkdir, readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, chromiumPath } from '../test/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
let runs = 3;
if (args[0] === '--runs') {
  runs = Math.max(1, Number(args[1]) || 3);
  args.splice(0, 2);
}
const pageDirs = args;
if (pageDirs.length === 0) {
  console.error('usage: node run.mjs [--runs N] PAGE_DIR [OTHER_PAGE_DIR...]');
  process.exit(2);
}
const reportDir = path.join(here, 'reports');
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
  const servers = [];
  const results = pageDirs.map(() => []);
  try {
    for (const dir of pageDirs) servers.push(await serve(path.resolve(dir)));
    for (let round = 1; round <= runs; round++) {
      for (let k = 0; k < pageDirs.length; k++) {
        const file = path.join(reportDir, `lighthouse-${k + 1}-${round}.json`);
        const r = await once(`${servers[k].origin}/`, file);
        console.log(`lighthouse: ${pageDirs[k]} round ${round}: ${JSON.stringify(r)}`);
        results[k].push(r);
      }
    }
  } finally {
    for (const server of servers) await server.stop();
  }
  pageDirs.forEach((dir, k) => {
    const summary = {
      runs,
      performance: median(results[k].map((r) => r.performance)),
      tbt_ms: median(results[k].map((r) => r.tbt_ms)),
      accessibility: median(results[k].map((r) => r.accessibility)),
    };
    console.log(`lighthouse: ${dir} median ${JSON.stringify(summary)}`);
  });
  console.log('lighthouse: goals: performance >= 90, total blocking time <= 300 ms, accessibility >= 95');
}

main().catch((e) => { console.error(`lighthouse: ${e.stack || e}`); process.exit(1); });
