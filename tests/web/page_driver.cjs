// Drives the built page in headless Chromium the way a phone's player would: real
// touch events on the canvas, the probe (vellmora_probe_*) to read the screen.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { servePage } = require('./page_server.cjs');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Chromium as the tests run it: headless, software WebGL, nothing fetched from outside.
async function launchBrowser(puppeteer, userDataDir, extraArgs = []) {
  const args = [
    '--disable-gpu',
    '--enable-unsafe-swiftshader', // software WebGL2 for our own page
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // Frames keep coming while the page is unseen in a headless window.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  args.push(...extraArgs);
  const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
  return puppeteer.launch({ executablePath, headless: true, userDataDir, args });
}

/// A phone held sideways, 844 x 390 CSS pixels. One device pixel per CSS pixel here:
/// Chromium's software WebGL draws a real phone's two or three at a frame or two a
/// second, far too slow to walk anywhere (the tests switch to two for a look).
const phone = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

class PageSession {
  static async open(toolsDir, pageDir, options = {}) {
    const puppeteer = require(path.join(toolsDir, 'node_modules', 'puppeteer-core'));
    const s = new PageSession();
    s.log = [];
    s.server = await servePage(pageDir);
    s.url = `http://127.0.0.1:${s.server.address().port}/${options.query || ''}`;
    s.userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vellmora-chromium-'));
    s.browser = await launchBrowser(puppeteer, s.userDataDir, options.extraArgs);
    s.page = await s.browser.newPage();
    s.page.on('console', (m) => s.log.push(`${m.type()}: ${m.text()}`));
    s.page.on('pageerror', (e) => s.log.push(`pageerror: ${e.message}`));
    await s.page.setViewport(options.viewport || phone);
    return s;
  }

  async close() {
    if (this.browser) await this.browser.close();
    if (this.server) this.server.close();
    fs.rmSync(this.userDataDir, { recursive: true, force: true });
  }

  async load() {
    await this.page.goto(this.url, { waitUntil: 'load' });
    await this.until(() => this.running(), 120000, 'the game starts');
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
    await this.until(() => this.running(), 120000, 'the game starts again');
  }

  running() {
    return this.page.evaluate(() => !!(window.Module && Module.calledRun));
  }

  /// Calls a probe function: a string answer.
  probe(fn, ...args) {
    return this.page.evaluate(
      (f, a) => Module.ccall(f, 'string', a.map(() => 'string'), a), fn, args);
  }
  /// Several probe calls in one visit to the page: [[fn, ...args], ...] to answers.
  probeMany(calls) {
    return this.page.evaluate((cs) => cs.map(([f, ...a]) =>
      Module.ccall(f, 'string', a.map(() => 'string'), a)), calls);
  }
  static parseVec(s) {
    if (!s) return null;
    const [x, y, z] = s.split(' ').map(Number);
    return { x, y, z };
  }
  scene() { return this.probe('vellmora_probe_scene'); }
  text(name) { return this.probe('vellmora_probe_text', name); }
  async vec(fn, name) {
    return PageSession.parseVec(await this.probe(fn, name));
  }
  position(name) { return this.vec('vellmora_probe_position', name); }
  forward(name) { return this.vec('vellmora_probe_forward', name); }

  /// Where a widget is drawn, in the page's CSS pixels (top-left origin); null when
  /// it is not on show.
  async rect(name) {
    const s = await this.probe('vellmora_probe_rect', name);
    if (!s) return null;
    const [x, y, w, h, sw, sh] = s.split(' ').map(Number);
    const css = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    const kx = css.width / sw, ky = css.height / sh;
    return {
      x: css.left + x * kx, y: css.top + (sh - y - h) * ky, width: w * kx, height: h * ky,
      cx: css.left + (x + w / 2) * kx, cy: css.top + (sh - y - h / 2) * ky,
    };
  }

  async until(condition, ms, what) {
    const end = Date.now() + ms;
    for (;;) {
      if (await condition()) return;
      if (Date.now() > end) throw new Error(`timed out waiting until ${what}\n${this.log.slice(-15).join('\n')}`);
      await sleep(100);
    }
  }

  /// Reads `read()` until `wanted(answer)` holds, for up to `ms`; fails with the last
  /// answer (what the screen showed instead).
  async waitFor(read, wanted, ms, what) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
      last = await read();
      if (wanted(last)) return last;
      if (Date.now() > end) throw new Error(`${what}: still ${JSON.stringify(last)} after ${ms / 1000} s`);
      await sleep(100);
    }
  }

  /// A finger on the widget for a few frames, then off: a tap as a thumb makes it.
  async tap(name, holdMs = 150) {
    const r = await this.rect(name);
    if (!r) throw new Error(`${name} is not on the screen`);
    const finger = await this.page.touchscreen.touchStart(r.cx, r.cy);
    await sleep(holdMs);
    await finger.end();
    await sleep(100);
  }

  async screenshot(file) {
    return this.page.screenshot({ path: file, type: 'png' });
  }
}

module.exports = { PageSession, sleep, phone };
