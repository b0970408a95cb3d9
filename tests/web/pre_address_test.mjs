// The page's address handling (app/web/pre.js) as a property test under
// node: for addresses made at random from pieces an attacker or a typo would
// use, the program's files come only from the page's own server, land in a
// folder of their kind under /run under a plain name, never on each other or
// on the trace, and a refused address ends the run with "done 2".
//   node --test tests/web/pre_address_test.mjs
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import vm from 'node:vm';

const source = readFileSync(new URL('../../app/web/pre.js', import.meta.url), 'utf8');
const origin = 'http://127.0.0.1:8080';

function load(search) {
  const document = {title: '', getElementById: () => null, addEventListener() {}, hidden: false};
  const Module = {};
  const sandbox = {
    location: {search, href: origin + '/index.html' + search, origin},
    URLSearchParams, URL, document, Module, console: {log() {}, warn() {}},
    addEventListener() {}, setTimeout() {}, window: {dispatchEvent() {}}, Event: class {},
  };
  let error = null;
  try {
    vm.runInNewContext(source, sandbox);
  } catch (e) {
    error = e;
  }
  return {args: Module.arguments || [], title: document.title, error};
}

// A small seeded generator: a failing case can be replayed from its number.
function rng(seed) {
  let s = seed >>> 0;
  return () => ((s = (s * 1664525 + 1013904223) >>> 0) / 2 ** 32);
}
const pieces = ['a.txt', 'x/a.txt', '../a.txt', '..', '.', '%2e%2e', 'trace.txt', '//evil.example/a.txt',
  'http://evil.example/a.txt', 'https://127.0.0.1:8081/a', 'javascript:alert(1)', 'data:text/plain,x',
  '/run/a.txt', 'a b.txt', '%00', '\\\\evil\\a', 'settings.json', 'é.txt', '', '?x=1', '#frag', 'a/'];
function pick(r, list) { return list[Math.floor(r() * list.length)]; }

test('files come only from this server, each under its own name in /run', () => {
  for (let n = 0; n < 1000; ++n) {
    const r = rng(n);
    const params = new URLSearchParams();
    for (const key of ['script', 'settings']) if (r() < 0.8) params.set(key, pick(r, pieces) + (r() < 0.3 ? pick(r, pieces) : ''));
    if (r() < 0.5) params.set('seed', pick(r, ['1', '-1', '1e400', 'x', '']));
    if (r() < 0.5) params.set('fixed-dt', pick(r, ['0.016', '1e-300', 'NaN', '']));
    const search = '?' + params.toString();
    const {args, title, error} = load(search);
    const context = `case ${n}: ${search}`;
    if (error) {
      assert.equal(title, 'done 2', context);
      continue;
    }
    const files = [];
    for (const flag of ['--script', '--settings', '--trace']) {
      const at = args.indexOf(flag);
      if (at < 0) continue;
      const file = args[at + 1];
      files.push(file);
      assert.match(file, /^\/run\/(script|settings)\/[A-Za-z0-9._-]+$|^\/run\/trace\.txt$/, context);
      assert.ok(!file.split('/').includes('..') && !file.split('/').includes('.'), context);
    }
    assert.equal(new Set(files).size, files.length, 'two files on one name: ' + context);
  }
});

test('a script and a settings file of the same name do not overwrite each other', () => {
  const {args} = load('?script=/tests/a/same.txt&settings=/tests/b/same.txt');
  assert.notEqual(args[args.indexOf('--script') + 1], args[args.indexOf('--settings') + 1]);
});

test('an address on another server is refused with done 2', () => {
  for (const bad of ['http://evil.example/a.txt', '//evil.example/a.txt', 'https://127.0.0.1:8081/a.txt']) {
    const {title, error} = load('?script=' + encodeURIComponent(bad));
    assert.ok(error, bad);
    assert.equal(title, 'done 2', bad);
  }
});
