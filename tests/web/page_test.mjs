// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The page in Debian's chromium, headless, driven by playwright-core with
// real key events: what each field takes, the conversion at the key release,
// the overflow box, the keyboard alone, the accessibility tree, the page
// offline from its service worker, and how it looks at 1280 and 360 pixels
// (the screenshots kept only when DESKTOP_ARTIFACTS names a folder).
//   node page_test.mjs SITE_DIR
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {chromium} from 'playwright-core';

import {serveSite} from '../../web/serve.mjs';
import {kUnits, loadCore} from './core.mjs';

const site = process.argv[2];
const artifacts = process.env.DESKTOP_ARTIFACTS || mkdtempSync(join(tmpdir(), 'tavimo-page-'));
const ids = {inch: '#inch', mm: '#millimetre', um: '#micrometre', mil: '#mil'};
const units = Object.keys(ids);

let core;
let server;
let origin;
let browser;

before(async () => {
  core = await loadCore(site);
  server = await serveSite(site, 0);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: process.env.TAVIMO_CHROMIUM || '/usr/bin/chromium',
    // No background connections to anywhere; root needs no sandbox.
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : [])],
  });
});

after(async () => {
  await browser?.close();
  server?.closeAllConnections();
  server?.close();
  if (!process.env.DESKTOP_ARTIFACTS) rmSync(artifacts, {recursive: true, force: true});
});

// A fresh page with the core loaded; every request it makes is recorded.
async function openPage({width = 1280, height = 800, scale = 1} = {}) {
  const context = await browser.newContext({viewport: {width, height}, deviceScaleFactor: scale,
                                            permissions: ['clipboard-read', 'clipboard-write']});
  const page = await context.newPage();
  const requests = [];
  const problems = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', (error) => problems.push(String(error)));
  await page.goto(`${origin}/`);
  await page.waitForSelector('html[data-core="ready"]');
  return {context, page, requests, problems};
}

const valueOf = (page, unit) => page.inputValue(ids[unit]);
async function values(page) {
  const result = {};
  for (const unit of units) result[unit] = await valueOf(page, unit);
  return result;
}

// The three other fields as the core converts the source's text.
async function expectConvertedFrom(page, source) {
  const text = await valueOf(page, source);
  const {texts} = core.convert(kUnits[source], text);
  for (const unit of units) {
    if (unit !== source) assert.equal(await valueOf(page, unit), texts[kUnits[unit]], `${unit} from ${source} "${text}"`);
  }
}

async function typeInto(page, unit, text) {
  await page.focus(ids[unit]);
  await page.keyboard.type(text);
}

async function paste(page, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.keyboard.press('Control+V');
}

test('typing into each field converts the three others at every key release', async () => {
  const {context, page, requests, problems} = await openPage();
  // At start the caret is in the mil field.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'mil');
  await page.keyboard.type('1');
  assert.deepEqual(await values(page), {mil: '1', mm: '0.0254000', inch: '0.0010000', um: '25'});
  for (const [unit, text] of [['inch', '-12.75'], ['mm', '0.1'], ['um', '999'], ['mil', '3.14159265358979'.slice(0, 15)]]) {
    await page.fill(ids[unit], '');
    await page.focus(ids[unit]);
    for (const character of text) {
      await page.keyboard.type(character);
      await expectConvertedFrom(page, unit);  // after each key, not only the last
    }
    assert.equal(await valueOf(page, unit), text, 'the source keeps what was typed');
  }
  // A key that changes nothing converts nothing back from a rounded text.
  await page.focus(ids.um);
  const shown = await values(page);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('End');
  assert.deepEqual(await values(page), shown);
  // An edit that no key release follows (the browser's own menu) converts at once.
  await page.fill(ids.inch, '2');
  assert.equal(await valueOf(page, 'mm'), '50.8000000');
  // Only the page's own files, and nothing went wrong on the way.
  assert.deepEqual(requests.filter((url) => !url.startsWith(`${origin}/`)), []);
  assert.deepEqual(problems, []);
  await context.close();
});

test('what is typed before the core has arrived is converted when it is there', async () => {
  const context = await browser.newContext({serviceWorkers: 'block'});
  const page = await context.newPage();
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/tavimo-core.wasm', async (route) => { await held; await route.continue(); });
  await page.goto(`${origin}/`);
  await page.waitForSelector('#mil:focus');
  await page.keyboard.type('2');
  assert.equal(await page.getAttribute('html', 'data-core'), null, 'the core is held back');
  assert.equal(await valueOf(page, 'mm'), '');
  release();
  await page.waitForSelector('html[data-core="ready"]');
  assert.deepEqual(await values(page), {mil: '2', mm: '0.0508000', inch: '0.0020000', um: '51'});
  await context.close();
});

test('the key filter: "," becomes ".", the micrometre field takes no point, letters are dropped', async () => {
  const {context, page} = await openPage();
  await typeInto(page, 'inch', '1,5a-x');
  assert.equal(await valueOf(page, 'inch'), '1.5-');
  await expectConvertedFrom(page, 'inch');
  await page.fill(ids.um, '');
  await typeInto(page, 'um', '2,5.0e');
  assert.equal(await valueOf(page, 'um'), '250');
  assert.equal(await valueOf(page, 'mm'), '0.2500000');
  await page.fill(ids.mil, '');
  await typeInto(page, 'mil', '1-2.3.');
  assert.equal(await valueOf(page, 'mil'), '1-2.3.', 'signs and points anywhere, as the window takes them');
  await expectConvertedFrom(page, 'mil');
  await context.close();
});

test('15 characters from the keyboard and from the clipboard; a paste replaces the selection', async () => {
  const {context, page} = await openPage();
  await typeInto(page, 'mm', '12345678901234567890');
  assert.equal(await valueOf(page, 'mm'), '123456789012345');
  await expectConvertedFrom(page, 'mm');
  assert.ok((await valueOf(page, 'um')).length > 15, 'a converted text is shown whole');

  await page.fill(ids.mil, '');
  await typeInto(page, 'mil', '12345');
  await paste(page, '67890abcdefghij\nsecond line');
  assert.equal(await valueOf(page, 'mil'), '1234567890abcde', 'the leading characters that fit, unfiltered');
  await paste(page, '9');
  assert.equal(await valueOf(page, 'mil'), '1234567890abcde', 'a full field takes nothing');
  await expectConvertedFrom(page, 'mil');

  // "," pasted stays ",", and the parser reads it as the decimal point.
  await page.fill(ids.inch, '');
  await typeInto(page, 'inch', '1');
  await paste(page, ',5');
  assert.equal(await valueOf(page, 'inch'), '1,5');
  assert.equal(await valueOf(page, 'mm'), '38.1000000');

  // Over a selection: "2345" of "123456" replaced by "xy".
  await page.fill(ids.inch, '123456');
  await page.focus(ids.inch);
  await page.evaluate((id) => document.querySelector(id).setSelectionRange(1, 5), ids.inch);
  await paste(page, 'xy');
  assert.equal(await valueOf(page, 'inch'), '1xy6');
  assert.equal(await page.evaluate((id) => document.querySelector(id).selectionStart, ids.inch), 3);
  await expectConvertedFrom(page, 'inch');
  // A full field with a selection takes what fits in its place.
  await page.fill(ids.inch, '');
  await typeInto(page, 'inch', '111111111111111');
  await page.keyboard.press('Shift+Home');
  await paste(page, '22222222222222222222');
  assert.equal(await valueOf(page, 'inch'), '222222222222222');
  await context.close();
});

test('an overflow shows "Gleitkommaüberlauf." in a modal alert dialog; after OK the focus is back', async () => {
  const {context, page} = await openPage();
  await typeInto(page, 'mm', '2');
  const before = await values(page);
  await page.focus(ids.inch);
  await page.keyboard.press('Control+A');
  await paste(page, '1e4932');
  const dialog = page.locator('[role="alertdialog"]');
  await dialog.waitFor({state: 'visible'});
  assert.equal((await dialog.innerText()).includes('Gleitkommaüberlauf.'), true);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
  assert.equal(await page.evaluate(() => document.querySelector('#error').matches(':modal')), true);
  const after = await values(page);
  assert.deepEqual({...after, inch: before.inch}, before, 'the other fields keep their texts');
  await page.keyboard.press('Enter');
  await dialog.waitFor({state: 'hidden'});
  assert.equal(await page.evaluate(() => document.activeElement.id), 'inch');
  assert.equal(await valueOf(page, 'inch'), '1e4932');
  // The page goes on as before.
  await page.keyboard.press('Backspace');
  assert.equal(await valueOf(page, 'inch'), '1e493');
  await expectConvertedFrom(page, 'inch');
  await context.close();
});

test('the keyboard alone: the tab order, a fast typist, the About texts', async () => {
  const {context, page} = await openPage();
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
  const order = [];
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Tab');
    order.push(await focused());
  }
  assert.deepEqual(order, ['micrometre', 'inch', 'millimetre']);
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'mil');
  await page.keyboard.press('Shift+Tab');
  assert.equal(await focused(), 'info', 'the "?" before the fields');

  // "1" into µm, then Tab: the inch field holds the rounded 0.0000394 and
  // the release of Tab converts nothing back from it.
  await page.focus(ids.um);
  await page.keyboard.type('1');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'inch');
  assert.deepEqual(await values(page), {um: '1', inch: '0.0000394', mil: '0.039', mm: '0.0010000'});
  assert.equal(await page.evaluate(() => window.getSelection().toString() ||
    document.activeElement.value.slice(document.activeElement.selectionStart, document.activeElement.selectionEnd)),
  '0.0000394', 'entered by Tab, the whole text is selected');

  // A fast typist: "7" released after Tab has moved on converts from mil.
  await page.focus(ids.mil);
  await page.keyboard.press('Control+A');
  await page.keyboard.down('7');
  await page.keyboard.down('Tab');
  await page.keyboard.up('7');
  await page.keyboard.up('Tab');
  assert.equal(await focused(), 'micrometre');
  assert.equal(await valueOf(page, 'mil'), '7');
  await expectConvertedFrom(page, 'mil');

  // "?" with the keyboard shows the About texts; OK closes them.
  await page.focus('#info');
  await page.keyboard.press('Enter');
  const about = page.locator('#about');
  await about.waitFor({state: 'visible'});
  const texts = await about.innerText();
  for (const text of ['Produktname', 'Tavimo', 'FREEWARE', 'Copyright', 'August 2001', 'Bei Fragen und Anregungen:',
                      'Downloaded from ']) {
    assert.ok(texts.includes(text), `About: ${text}`);
  }
  assert.equal(await focused(), 'OK');
  await page.keyboard.press('Enter');
  await about.waitFor({state: 'hidden'});
  assert.equal(await focused(), 'info');
  await context.close();
});

test("the accessibility tree: each field named by its label, the dialogs' roles and names", async () => {
  const {context, page} = await openPage();
  const session = await context.newCDPSession(page);
  const tree = async () => (await session.send('Accessibility.getFullAXTree')).nodes
    .filter((node) => !node.ignored)
    .map((node) => ({role: node.role?.value, name: node.name?.value}));
  const nodes = await tree();
  const fields = nodes.filter((node) => node.role === 'textbox').map((node) => node.name);
  assert.deepEqual(fields, ['mil:', 'µm:', 'Inch:', 'mm:']);
  assert.ok(nodes.some((node) => node.role === 'heading' && node.name === 'Tavimo'));
  assert.ok(nodes.some((node) => node.role === 'button' && node.name === 'Info'));
  assert.ok(nodes.some((node) => node.role === 'StaticText' && node.name === '1 mil = 25.4 µm'));

  await page.focus(ids.mil);
  await paste(page, '1e5000');
  await page.locator('#error').waitFor({state: 'visible'});
  const withBox = await tree();
  assert.ok(withBox.some((node) => node.role === 'alertdialog' && node.name === 'tavimo'));
  assert.ok(withBox.some((node) => node.role === 'button' && node.name === 'OK'));
  assert.ok(!withBox.some((node) => node.role === 'textbox'), 'behind the modal box the fields are inert');
  await context.close();
});

test('once opened, the page works from its service worker with the server stopped', async () => {
  const {context, page} = await openPage();
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    }
  });
  // An app to install: the manifest reads without errors, and chromium sees
  // nothing against installing it but the private profile of the test.
  const session = await context.newCDPSession(page);
  assert.deepEqual((await session.send('Page.getAppManifest')).errors, []);
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'), []);

  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
  assert.equal(await page.evaluate((url) => fetch(url, {cache: 'no-store', mode: 'no-cors'})
    .then(() => 'reached', () => 'unreachable'), `${origin}/not-kept`), 'unreachable', 'the server is gone');
  await page.reload();
  await page.waitForSelector('html[data-core="ready"]');
  await typeInto(page, 'inch', '2');
  assert.equal(await valueOf(page, 'mm'), '50.8000000');
  await context.close();
  server = await serveSite(site, Number(new URL(origin).port));  // for the tests after this one
});

test('the page at 1280 and 360 pixels and at 200 % zoom: everything shown, nothing off the side', async () => {
  for (const [name, width, scale] of [['1280', 1280, 1], ['360', 360, 1], ['640-at-200-percent', 640, 2],
                                      ['180-at-200-percent', 180, 2]]) {
    const {context, page} = await openPage({width, height: 640, scale});
    await typeInto(page, 'mil', '1');
    const layout = await page.evaluate(() => ({
      scrollWidth: document.documentElement.scrollWidth,
      width: window.innerWidth,
      inputs: Array.from(document.querySelectorAll('input'), (input) => input.getBoundingClientRect().toJSON()),
    }));
    assert.ok(layout.scrollWidth <= layout.width, `${name}: no sideways scrolling (${layout.scrollWidth})`);
    for (const box of layout.inputs) {
      assert.ok(box.left >= 0 && box.right <= layout.width && box.width >= 100, `${name}: a field fits`);
    }
    await page.screenshot({path: join(artifacts, `page-${name}.png`), fullPage: true});
    if (width === 360) {
      await page.click('#info');
      await page.screenshot({path: join(artifacts, `page-${name}-about.png`), fullPage: true});
    }
    if (width === 1280) {
      await page.focus(ids.inch);
      await page.keyboard.press('Control+A');
      await paste(page, '1e4932');
      await page.locator('#error').waitFor({state: 'visible'});
      await page.screenshot({path: join(artifacts, `page-${name}-overflow.png`)});
    }
    await context.close();
  }
});
