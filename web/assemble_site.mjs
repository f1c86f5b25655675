// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Puts the page together in one folder that any static web server can
// serve: the page's files, the core, the logo and the icons, and the service
// worker with the list of them and a version from their contents.
//   node assemble_site.mjs SITE_DIR WEB_SOURCE_DIR CORE_DIR RESOURCES_DIR
import {createHash} from 'node:crypto';
import {copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [site, source, core, resources] = process.argv.slice(2);
if (!resources) {
  console.error('usage: node assemble_site.mjs SITE_DIR WEB_SOURCE_DIR CORE_DIR RESOURCES_DIR');
  process.exit(2);
}

// Served name: where it comes from.
const files = new Map([
  ['index.html', join(source, 'index.html')],
  ['tavimo.css', join(source, 'tavimo.css')],
  ['tavimo.js', join(source, 'tavimo.js')],
  ['manifest.webmanifest', join(source, 'manifest.webmanifest')],
  ['tavimo-core.js', join(core, 'tavimo-core.js')],
  ['tavimo-core.wasm', join(core, 'tavimo-core.wasm')],
  ['logo.png', join(resources, 'logo.png')],
]);
for (const size of [32, 48, 64, 128, 256]) {
  files.set(`icons/tavimo-${size}.png`, join(resources, 'hicolor', `${size}x${size}`, 'apps', 'org.example.tavimo.png'));
}

rmSync(site, {recursive: true, force: true});
mkdirSync(join(site, 'icons'), {recursive: true});
const hash = createHash('sha256');
for (const [name, from] of files) {
  copyFileSync(from, join(site, name));
  hash.update(name).update('\0').update(readFileSync(from));
}
const worker = readFileSync(join(source, 'service-worker.js'), 'utf8')
  .replace('@VERSION@', hash.digest('hex').slice(0, 16))
  .replace('@FILES@', [...files.keys()].join(' '));
writeFileSync(join(site, 'service-worker.js'), worker);
