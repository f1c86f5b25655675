// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The browser edition in headless chromium: the page's weight, the time from
// navigation to a field that converts, and the time from a key event to the
// three other fields written (and to the next frame), beside a page of four
// plain inputs that echo the text at the key release (web_echo.html). The
// two pages take turns, round by round, so that both meet the same load.
//   node bench/web_page.mjs [SITE_DIR] [ROUNDS]     (build-web, 15)
import {mkdtempSync, readFileSync, rmSync, statSync, copyFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

import {chromium} from 'playwright-core';

import {serveSite} from '../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [site = join(here, '..', 'build-web'), roundsArgument = '15'] = process.argv.slice(2);
const rounds = Number(roundsArgument);
const keysPerRound = 40;

// ---- weight ------------------------------------------------------------------

const pageFiles = ['index.html', 'tavimo.css', 'tavimo.js', 'tavimo-core.js', 'tavimo-core.wasm', 'service-worker.js'];
let bytes = 0;
let gzipped = 0;
console.log('page weight (uncompressed, gzip -9):');
for (const name of pageFiles) {
  const content = readFileSync(join(site, name));
  const packed = gzipSync(content, {level: 9}).length;
  bytes += content.length;
  gzipped += packed;
  console.log(`  ${name.padEnd(20)} ${String(content.length).padStart(7)} B ${String(packed).padStart(7)} B`);
}
const pictures = ['logo.png', 'manifest.webmanifest', 'icons/tavimo-32.png'].reduce((sum, name) =>
  sum + statSync(join(site, name)).size, 0);
console.log(`  ${'HTML+CSS+JS+wasm'.padEnd(20)} ${String(bytes).padStart(7)} B ${String(gzipped).padStart(7)} B` +
            `  (target < 200 kB; ${bytes < 200000 ? 'met' : 'MISSED'})`);
console.log(`  and the logo, the manifest and the page's icon: ${pictures} B`);

// ---- timing ------------------------------------------------------------------

const echoSite = mkdtempSync(join(tmpdir(), 'tavimo-echo-'));
copyFileSync(join(here, 'web_echo.html'), join(echoSite, 'index.html'));
const server = await serveSite(site, 0);
const echoServer = await serveSite(echoSite, 0);
const urls = {tavimo: `http://127.0.0.1:${server.address().port}/`,
              echo: `http://127.0.0.1:${echoServer.address().port}/`};
const browser = await chromium.launch({
  executablePath: process.env.TAVIMO_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
});

// In the page before its own scripts: when the fields are ready (Tavimo's
// core loaded; the echo page at once), and for each key release the time
// from the event to the end of the page's own handlers, and to the frame.
function instrument() {
  window.benchmark = {ready: null, written: [], painted: []};
  const observer = new MutationObserver(() => {
    if (document.documentElement.dataset.core === 'ready' && window.benchmark.ready === null) {
      window.benchmark.ready = performance.now();
    }
  });
  observer.observe(document, {attributes: true, subtree: true, attributeFilter: ['data-core']});
  // Registered on the window at the bubbling stage: after the field's own.
  window.addEventListener('keyup', (event) => {
    const now = performance.now();
    window.benchmark.written.push(now - event.timeStamp);
    requestAnimationFrame(() => window.benchmark.painted.push(performance.now() - event.timeStamp));
  });
}

// A fresh profile each time: nothing cached, no service worker yet.
async function openFresh(url) {
  const context = await browser.newContext({viewport: {width: 1280, height: 800}, serviceWorkers: 'block'});
  const page = await context.newPage();
  await page.addInitScript(instrument);
  await page.goto(url);
  await page.waitForFunction(() => window.benchmark.ready !== null);
  return {context, page};
}

async function keystrokes(page) {
  await page.focus('#mil');
  for (let i = 0; i < keysPerRound; ++i) {
    await page.keyboard.press(i % 8 === 7 ? 'Backspace' : String((i * 7) % 10));
    if ((i + 1) % 15 === 0) await page.fill('#mil', '');
  }
  await page.waitForFunction((n) => window.benchmark.painted.length >= n, keysPerRound);
  return page.evaluate(() => window.benchmark);
}

const results = {tavimo: {ready: [], written: [], painted: []}, echo: {ready: [], written: [], painted: []}};
for (let round = 0; round < rounds; ++round) {
  for (const name of round % 2 === 0 ? ['tavimo', 'echo'] : ['echo', 'tavimo']) {
    const {context, page} = await openFresh(urls[name]);
    const measured = await keystrokes(page);
    results[name].ready.push(measured.ready);
    results[name].written.push(...measured.written);
    results[name].painted.push(...measured.painted);
    await context.close();
  }
}
await browser.close();
server.close();
echoServer.close();
rmSync(echoSite, {recursive: true, force: true});

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const summary = (values) => ({median: quantile(values, 0.5), low: quantile(values, 0.1), high: quantile(values, 0.9)});
const show = (label, tavimo, echo, unit = 'ms') => {
  const [t, e] = [summary(tavimo), summary(echo)];
  const f = (s) => `${s.median.toFixed(3)} ${unit} (10-90 %: ${s.low.toFixed(3)}-${s.high.toFixed(3)})`;
  console.log(`${label}\n  Tavimo ${f(t)}\n  echo   ${f(e)}\n  ratio of the medians ${(t.median / e.median).toFixed(2)}`);
};
console.log(`\nheadless chromium, ${rounds} rounds of each page, ${keysPerRound} keys a round:`);
show('navigation to a field that converts (fresh profile, loopback server)', results.tavimo.ready, results.echo.ready);
show('key event to the three other fields written', results.tavimo.written, results.echo.written);
show('key event to the next frame', results.tavimo.painted, results.echo.painted);
