// The game in a phone's browser, end to end: the built page in headless Chromium on
// a phone-sized touch screen. A new game through the touch menu, a walk with the
// joystick to a money bag, the bag collected with the touch button, the HUD's money,
// a picture that is not blank, then a reload that continues the same save (the bag's
// money is what shows the save came back: a new game starts with 1000).
//
//   node tests/web/page_test.cjs PAGE_DIR TOOLS_DIR [OUT_DIR]
//
// PAGE_DIR is the built page (build/web/page), TOOLS_DIR holds puppeteer-core and
// pngjs (scripts/web installs them), OUT_DIR gets the screenshot. The last line is
// "N passed, N failed".
//
// Frames come at a few a second in software WebGL on a busy machine: the waits are
// long, and each waits for what the screen shows rather than for a set time.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { PageSession, sleep, phone } = require('./page_driver.cjs');

const [pageDir, toolsDir, outDir = path.join(process.cwd(), 'web-test-out')] = process.argv.slice(2);
if (!pageDir || !toolsDir) {
  console.error('usage: page_test.cjs PAGE_DIR TOOLS_DIR [OUT_DIR]');
  process.exit(2);
}
if (!fs.existsSync(path.join(pageDir, 'vellmora.wasm'))) {
  console.log(`[FAIL] no built page in ${pageDir} (scripts/web --build makes it)`);
  console.log('0 passed, 1 failed');
  process.exit(1);
}
const { PNG } = require(path.join(toolsDir, 'node_modules', 'pngjs'));

const BAG = 'MoneyBag_3';
const trace = process.env.VELLMORA_WEB_TRACE ? (...a) => console.log('       ', ...a) : () => {}; // the bag down the pavement from where a new game starts

const yawOf = (f) => (Math.atan2(f.x, f.z) * 180) / Math.PI;
const pitchDownOf = (f) => (Math.asin(-f.y) * 180) / Math.PI;
const wrap = (deg) => ((((deg + 180) % 360) + 360) % 360) - 180;

/// From the menu to the town by touch: `choice` (New Game or Continue), then Start.
async function enterTown(s, choice) {
  await s.until(async () => (await s.rect(choice)) !== null, 120000, `${choice} is on the menu`);
  await s.tap(choice);
  await s.until(async () => (await s.rect('ButtonStart')) !== null, 180000, 'the loading bar fills and Start shows');
  await s.tap('ButtonStart');
  await s.until(async () => (await s.scene()) === 'Town' && (await s.text('Text_Money')) !== '',
    120000, 'the town and its HUD are on');
  await sleep(2500); // the player's start-up sequence
}

/// The camera's way and the number of frames drawn so far, in one visit.
async function viewNow(s) {
  return s.page.evaluate(() => ({
    frame: Module._vellmora_timing_frames(),
    f: Module.ccall('vellmora_probe_forward', 'string', ['string'], ['Main Camera']),
  }));
}

/// The last of `read()`'s answers once `moved(before, after)` has been false for
/// `frames` frames in a row (answers carry the frame count they were read at). Gives
/// up after `ms` with the last answer: callers check what it shows.
async function settled(s, read, moved, frames, ms = 30000) {
  let last = await read(s);
  let stillSince = last.frame;
  const end = Date.now() + ms;
  while (Date.now() < end) {
    await sleep(100);
    const now = await read(s);
    if (now.frame === last.frame) continue;
    if (moved(last, now)) stillSince = now.frame;
    last = now;
    if (now.frame - stillSince >= frames) break;
  }
  return last;
}

/// The camera's way once it has stopped moving over a few frames (the game smooths
/// the view, and frames come slowly in software GL).
async function settledView(s) {
  const turned = (a, b) => {
    const u = PageSession.parseVec(a.f), v = PageSession.parseVec(b.f);
    return Math.abs(wrap(yawOf(v) - yawOf(u))) > 0.1 || Math.abs(pitchDownOf(v) - pitchDownOf(u)) > 0.1;
  };
  return PageSession.parseVec((await settled(s, viewNow, turned, 4)).f);
}

/// Turns the view until it points `yaw` degrees round and `pitch` degrees down, with
/// one finger kept on the look pad: a move, a look at where the view came to rest
/// (a still finger stops the turn), the next move, for up to `ms`. A pixel of the pad
/// turns the view by the same angle at any frame rate (a drag across the screen's
/// height turns 150 degrees round, 0.6 of that up or down); the moves still learn it,
/// as the browser may hold back or merge a few pixels. The finger stays down
/// throughout because a browser holds back the first few pixels of every new touch's
/// movement.
async function aim(s, yaw, pitch, tolerance = 3, ms = 240000) {
  const pad = await s.rect('LookPad');
  let x = pad.x + pad.width * 0.7, y = pad.y + pad.height * 0.5;
  const finger = await s.page.touchscreen.touchStart(x, y);
  const moveBy = async (dx, dy) => {
    const steps = Math.max(1, Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) / 4));
    for (let i = 0; i < steps; ++i) {
      x += dx / steps;
      y += dy / steps;
      await finger.move(x, y);
      await sleep(30);
    }
  };
  try {
    await moveBy(-24, -12); // past the browser's touch slop
    let yawPerPx = 150 / pad.height, pitchPerPx = (0.6 * 150) / pad.height;
    let f = await settledView(s);
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const dyaw = wrap(yaw - yawOf(f)), dpitch = pitch - pitchDownOf(f);
      if (Math.abs(dyaw) < tolerance && Math.abs(dpitch) < tolerance + 3) return;
      const clampPx = (v, m) => Math.max(-m, Math.min(m, v));
      const px = Math.abs(dyaw) < tolerance ? 0 : clampPx((0.6 * dyaw) / yawPerPx, 40);
      const py = Math.abs(dpitch) < tolerance + 3 ? 0 : clampPx((0.6 * dpitch) / pitchPerPx, 25);
      await moveBy(px, py);
      const g = await settledView(s);
      const turned = wrap(yawOf(g) - yawOf(f)), tilted = pitchDownOf(g) - pitchDownOf(f);
      trace(`aim: at ${yawOf(f).toFixed(1)}/${pitchDownOf(f).toFixed(1)}, move ${px.toFixed(1)},${py.toFixed(1)} -> ${yawOf(g).toFixed(1)}/${pitchDownOf(g).toFixed(1)}`);
      const learn = (old, moved, by) => (Math.abs(by) >= 2 && Math.sign(moved) === Math.sign(by) && Math.abs(moved) > 0.3
        ? Math.min(20, Math.max(0.05, 0.5 * old + 0.5 * (moved / by))) : old);
      yawPerPx = learn(yawPerPx, turned, px);
      pitchPerPx = learn(pitchPerPx, tilted, py);
      f = g;
    }
    throw new Error(`the view did not turn to ${yaw.toFixed(1)} round and ${pitch} down ` +
      `in ${ms / 1000} s: it points ${yawOf(f).toFixed(1)} round and ${pitchDownOf(f).toFixed(1)} down`);
  } finally {
    await finger.end();
    await settledView(s);
  }
}

/// Where the thumb goes down on the joystick, and how far the knob travels (the base
/// ring is three times the travel; past it the ring trails the thumb).
async function joystick(s) {
  const zone = await s.rect('Joystick');
  const ring = await s.rect('JoystickBase');
  assert.ok(zone && ring, 'the joystick is on the screen');
  return { cx: zone.x + zone.width * 0.35, cy: zone.y + zone.height * 0.6, reach: (ring.width / 3) * 0.9 };
}

const flat = (a, b) => Math.hypot(b.x - a.x, b.z - a.z);

/// Walks with the joystick towards `target` until `stop()` holds, steering the thumb
/// each tenth of a second the way the target lies from where the player faces.
async function walkTo(s, target, stop, ms) {
  const { cx, cy, reach } = await joystick(s);
  const finger = await s.page.touchscreen.touchStart(cx, cy);
  const end = Date.now() + ms;
  try {
    while (!(await stop())) {
      if (Date.now() > end) throw new Error(`the walk to ${target.x.toFixed(1)}, ${target.z.toFixed(1)} took too long`);
      const [ps, fs_] = await s.probeMany([['vellmora_probe_position', 'Player'],
        ['vellmora_probe_forward', 'Main Camera']]);
      const p = PageSession.parseVec(ps), f = PageSession.parseVec(fs_);
      const ahead = Math.hypot(f.x, f.z) || 1;
      const fx = f.x / ahead, fz = f.z / ahead;
      const dx = target.x - p.x, dz = target.z - p.z;
      const d = Math.hypot(dx, dz) || 1;
      // In the player's frame: forward along the view, right at +90 degrees.
      const fwd = (dx * fx + dz * fz) / d, right = (dx * fz - dz * fx) / d;
      const k = d > 8 ? 1 : 0.35; // slow down near the target
      await finger.move(cx + right * reach * k, cy - fwd * reach * k);
      await sleep(100);
    }
  } finally {
    await finger.end();
  }
}

/// Where the eye is and the way the view faces, and the frame count, in one visit.
async function eyeNow(s) {
  const [frame, e, f] = await s.page.evaluate(() => [Module._vellmora_timing_frames(),
    Module.ccall('vellmora_probe_position', 'string', ['string'], ['Main Camera']),
    Module.ccall('vellmora_probe_forward', 'string', ['string'], ['Main Camera'])]);
  return { frame, eye: PageSession.parseVec(e), f: PageSession.parseVec(f) };
}

/// The eye once the player has stood still for a few frames.
function standingEye(s) {
  return settled(s, eyeNow, (a, b) => flat(a.eye, b.eye) > 0.005, 3);
}

/// The last metres: short pushes of the joystick, each followed by a stop, that bring
/// `target` onto the line of sight (sideways steps, as turning by touch is coarse at
/// a software frame rate) at the distance where the view's downward slant meets it.
/// How far a push carries is learnt from the pushes (it depends on the frame rate).
/// Once the HUD offers the interact button for `name` (its prompt names what is under
/// the crosshair: a townsperson walking by offers a talk instead), a second thumb
/// holds it until `done()` holds.
async function closeIn(s, target, name, done, ms) {
  const { cx, cy, reach } = await joystick(s);
  const stick = await s.page.touchscreen.touchStart(cx, cy);
  const end = Date.now() + ms;
  let metresPerPush = 1; // for a full push of 150 ms
  let nearer = 0; // metres short of where the slant meets the target, while the crosshair finds nothing
  let prompt = '';
  try {
    await stick.move(cx, cy - 20); // past the browser's touch slop
    await stick.move(cx, cy);
    while (!(await done())) {
      if (Date.now() > end) {
        throw new Error(`nothing was collected under the crosshair in ${ms / 1000} s (the HUD's prompt: ${JSON.stringify(prompt)})`);
      }
      const button = await s.rect('Button_Interact');
      prompt = button ? await s.text('Text_Info') : '';
      if (button && !prompt.startsWith(name)) trace(`close in: the crosshair is on ${JSON.stringify(prompt)}`);
      if (button && prompt.startsWith(name)) {
        const thumb = await s.page.touchscreen.touchStart(button.cx, button.cy);
        await sleep(500);
        await thumb.end();
        await sleep(300);
        continue;
      }
      const { eye, f } = await standingEye(s);
      const flatLen = Math.hypot(f.x, f.z) || 1;
      const fx = f.x / flatLen, fz = f.z / flatLen;
      const dx = target.x - eye.x, dz = target.z - eye.z;
      const along = dx * fx + dz * fz, side = dx * fz - dz * fx;
      const slant = Math.max(0.2, Math.tan((pitchDownOf(f) * Math.PI) / 180));
      const wantAlong = Math.max(0.5, (eye.y - target.y) / slant - nearer);
      const goSide = Math.abs(side) < 0.1 ? 0 : side, goAhead = Math.abs(along - wantAlong) < 0.15 ? 0 : along - wantAlong;
      const wanted = Math.hypot(goSide, goAhead);
      trace(`close in: ${side.toFixed(2)} m aside, ${along.toFixed(2)} m ahead (want ${wantAlong.toFixed(2)}), ${metresPerPush.toFixed(2)} m a push`);
      if (wanted === 0) {
        // In place, yet nothing under the crosshair: come a little nearer, in steps,
        // and start over from the slant's distance after a metre.
        await sleep(300);
        if (!(await s.rect('Button_Interact'))) nearer = nearer >= 1 ? 0 : nearer + 0.2;
        continue;
      }
      const strength = Math.min(1, (0.7 * wanted) / metresPerPush);
      await stick.move(cx + (goSide / wanted) * strength * reach, cy - (goAhead / wanted) * strength * reach);
      await sleep(150);
      await stick.move(cx, cy);
      const after = await standingEye(s);
      const moved = flat(after.eye, eye);
      if (moved > 0.02) metresPerPush = Math.max(0.05, Math.min(5, 0.5 * metresPerPush + (0.5 * moved) / strength));
      else metresPerPush = Math.max(0.05, metresPerPush * 0.7); // too weak a push to move: push harder
    }
  } finally {
    await stick.end();
  }
}

/// Whether a PNG shows a picture: many colours and real contrast, not one flat fill.
function pictureFigures(pngBytes) {
  const png = PNG.sync.read(pngBytes);
  const colours = new Set();
  let sum = 0, sumSq = 0, n = 0;
  for (let i = 0; i < png.data.length; i += 4 * 7) {
    const r = png.data[i], g = png.data[i + 1], b = png.data[i + 2];
    colours.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
    const l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    sum += l; sumSq += l * l; ++n;
  }
  const mean = sum / n;
  return { width: png.width, height: png.height, colours: colours.size, spread: Math.sqrt(sumSq / n - mean * mean) };
}

const results = [];
async function check(name, fn) {
  try {
    await fn();
    results.push([name, true]);
    console.log(`[ ok ] ${name}`);
  } catch (e) {
    results.push([name, false]);
    console.log(`[FAIL] ${name}\n${e.stack || e}`);
    throw e;
  }
}

(async () => {
  fs.mkdirSync(outDir, { recursive: true });
  let s;
  let money = '';
  try {
    // No ad fills: in software WebGL the walk takes minutes of game time, and the game
    // shows a full-screen ad after every five of them. The question about ads still comes.
    s = await PageSession.open(toolsDir, pageDir, { query: '?ad-fill-rate=0' });
    await check('the page loads the game and its main menu on a fresh browser profile', async () => {
      await s.load();
      await s.until(async () => (await s.scene()) === 'MainMenu', 120000, 'the main menu shows');
      assert.strictEqual(await s.rect('ButtonContinue'), null, 'nothing to continue yet');
      // The very first start asks about personalised ads; a tap answers it.
      await s.until(async () => (await s.rect('Button_AdConsentNo')) !== null, 60000, 'the question about ads shows');
      await s.tap('Button_AdConsentNo');
      await s.until(async () => (await s.rect('Panel_AdConsent')) === null, 30000, 'the question is answered');
      // A screen of two device pixels per CSS pixel, then back: the drawing follows.
      for (const dpr of [2, 1]) {
        await s.page.setViewport({ ...phone, deviceScaleFactor: dpr });
        await s.until(async () => (await s.probe('vellmora_probe_rect', 'ButtonPlay')).endsWith(
          ` ${844 * dpr} ${390 * dpr}`), 20000, `the game draws ${844 * dpr} x ${390 * dpr} pixels`);
        const canvas = await s.page.evaluate(() => {
          const c = document.getElementById('canvas');
          return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
        });
        assert.deepStrictEqual(canvas, { w: 844 * dpr, h: 390 * dpr, cssW: 844, cssH: 390 },
          'the canvas covers the page at device pixels');
      }
    });

    await check('New Game and Start by touch lead into the town with the touch controls and the HUD money', async () => {
      await enterTown(s, 'ButtonPlay');
      assert.ok(await s.rect('Joystick'), 'the touch scheme is on by default');
      await s.waitFor(() => s.text('Text_Money'), (m) => m === '1000', 30000, 'the HUD money');
    });

    await check('the joystick walks the player to a money bag and the touch button collects it', async () => {
      const bag = await s.position(BAG);
      assert.ok(bag, `${BAG} lies in the town`);
      const start = await s.position('Player');
      // Face the bag from where one stands, then walk most of the way.
      await aim(s, yawOf({ x: bag.x - start.x, z: bag.z - start.z }), 10, 8);
      await walkTo(s, bag, async () => flat(await s.position('Player'), bag) < 6, 180000);
      const walked = flat(start, await s.position('Player'));
      assert.ok(walked > 15, `walked ${walked.toFixed(1)} m`);
      // Close in looking down at it, until the HUD offers the interact button.
      const eye = await s.position('Main Camera');
      trace(`walked to ${eye.x.toFixed(1)}, ${eye.z.toFixed(1)}; the bag lies at ${bag.x}, ${bag.z}`);
      // The hand reaches two metres from the eye: the bag is picked from about a metre
      // away, looking well down.
      await aim(s, yawOf({ x: bag.x - eye.x, z: bag.z - eye.z }), 55, 8);
      await closeIn(s, bag, 'Money Bag', async () => (await s.text('Text_Money')) !== '1000', 240000);
      money = await s.text('Text_Money');
      assert.ok(Number(money) > 1000, `money ${money}`);
      await s.waitFor(() => s.position(BAG), (p) => p === null, 30000, `${BAG}'s position (gone once collected)`);
    });

    await check('the screen shows the town, not a blank canvas', async () => {
      await sleep(300);
      const file = path.join(outDir, 'web-town.png');
      const fig = pictureFigures(await s.screenshot(file));
      console.log(`       screenshot ${file}: ${fig.width}x${fig.height}, ${fig.colours} colours, contrast ${fig.spread.toFixed(1)}`);
      assert.ok(fig.colours > 200 && fig.spread > 12, 'a picture with detail');
    });

    await check('a reload continues the same save: Continue offered, the collected money kept', async () => {
      // Money changes are saved at once; the copy into the browser's storage follows.
      await s.until(() => s.page.evaluate(() => Module.savesPersisted > 0 && !Module.savesInFlight()),
        10000, 'the save reaches IndexedDB');
      await s.reload();
      await s.until(async () => (await s.scene()) === 'MainMenu', 120000, 'the main menu shows again');
      assert.ok(await s.rect('ButtonContinue'), 'the menu offers to continue');
      await sleep(1500); // the menu's first frames, when a first start would ask
      assert.strictEqual(await s.rect('Panel_AdConsent'), null, 'the question is not asked again');
      await enterTown(s, 'ButtonContinue');
      // The collected money, not a new game's 1000.
      await s.waitFor(() => s.text('Text_Money'), (m) => m === money, 30000, 'the HUD money');
    });
  } catch (e) {
    if (s) {
      try { await s.screenshot(path.join(outDir, 'web-failure.png')); } catch (_) { /* no picture */ }
      console.log('page log (last lines):\n  ' + s.log.slice(-20).join('\n  '));
    }
  } finally {
    if (s) await s.close();
  }
  const passed = results.filter((r) => r[1]).length;
  const failed = 5 - passed;
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
