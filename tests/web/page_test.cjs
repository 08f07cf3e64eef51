// The game in a phone's browser, end to end: the built page in headless Chromium on
// a phone-sized touch screen. A new game through the touch menu, a walk with the
// joystick to a money bag, the bag collected with the touch button, the HUD's money,
// a picture that is not blank, then a reload that continues the same save.
//
//   node tests/web/page_test.cjs PAGE_DIR TOOLS_DIR [OUT_DIR]
//
// PAGE_DIR is the built page (build/web/page), TOOLS_DIR holds puppeteer-core and
// pngjs (scripts/web installs them), OUT_DIR gets the screenshot. The last line is
// "N passed, N failed".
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
const { PNG } = require(path.join(toolsDir, 'node_modules', 'pngjs'));

const BAG = 'MoneyBag_3'; // the bag down the pavement from where a new game starts

const yawOf = (f) => (Math.atan2(f.x, f.z) * 180) / Math.PI;
const pitchDownOf = (f) => (Math.asin(-f.y) * 180) / Math.PI;
const wrap = (deg) => ((((deg + 180) % 360) + 360) % 360) - 180;

/// From the menu to the town by touch: `choice` (New Game or Continue), then Start.
async function enterTown(s, choice) {
  await s.until(async () => (await s.rect(choice)) !== null, 30000, `${choice} is on the menu`);
  await s.tap(choice);
  await s.until(async () => (await s.rect('ButtonStart')) !== null, 30000, 'the loading bar fills and Start shows');
  await s.tap('ButtonStart');
  await s.until(async () => (await s.scene()) === 'Town' && (await s.text('Text_Money')) !== '',
    30000, 'the town and its HUD are on');
  await sleep(2500); // the player's start-up sequence
}

/// Drags a finger across the look pad from the middle of the screen's right half.
async function look(s, dx, dy) {
  const pad = await s.rect('LookPad');
  const x = pad.x + pad.width * 0.72, y = pad.y + pad.height * 0.45;
  const finger = await s.page.touchscreen.touchStart(x, y);
  const steps = 8;
  for (let i = 1; i <= steps; ++i) {
    await finger.move(x + (dx * i) / steps, y + (dy * i) / steps);
    await sleep(30);
  }
  await sleep(60);
  await finger.end();
  await sleep(120);
}

/// Turns the view until it points `yaw` degrees round and `pitch` degrees down, reading
/// the camera after each drag (the drag-to-degrees factor is the game's setting).
async function aim(s, yaw, pitch) {
  let perPixel = 0.3; // degrees per CSS pixel, refined as the view answers
  for (let i = 0; i < 25; ++i) {
    const f = await s.forward('Main Camera');
    const dyaw = wrap(yaw - yawOf(f)), dpitch = pitch - pitchDownOf(f);
    if (Math.abs(dyaw) < 2 && Math.abs(dpitch) < 4) return;
    const px = Math.max(-250, Math.min(250, dyaw / perPixel));
    const py = Math.max(-120, Math.min(120, dpitch / perPixel));
    await look(s, px, py);
    const g = await s.forward('Main Camera');
    const turned = Math.abs(wrap(yawOf(g) - yawOf(f)));
    if (Math.abs(px) > 20 && turned > 0.5) perPixel = Math.min(2, Math.max(0.02, turned / Math.abs(px)));
  }
  throw new Error(`the view did not turn to ${yaw}/${pitch}`);
}

const flat = (a, b) => Math.hypot(b.x - a.x, b.z - a.z);

/// Walks with the joystick towards `target` until `stop()` holds, steering the thumb
/// each tenth of a second the way the target lies from where the player faces.
async function walkTo(s, target, stop, ms) {
  const zone = await s.rect('Joystick');
  const cx = zone.x + zone.width * 0.35, cy = zone.y + zone.height * 0.6;
  const reach = Math.min(zone.width, zone.height) * 0.25;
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
      const k = d > 3 ? 1 : 0.5; // slow down near the bag
      await finger.move(cx + right * reach * k, cy - fwd * reach * k);
      await sleep(100);
    }
  } finally {
    await finger.end();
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
    s = await PageSession.open(toolsDir, pageDir);
    await check('the page loads the game and its main menu on a fresh browser profile', async () => {
      await s.load();
      await s.until(async () => (await s.scene()) === 'MainMenu', 30000, 'the main menu shows');
      assert.strictEqual(await s.rect('ButtonContinue'), null, 'nothing to continue yet');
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
      assert.strictEqual(await s.text('Text_Money'), '1000');
    });

    await check('the joystick walks the player to a money bag and the touch button collects it', async () => {
      const bag = await s.position(BAG);
      assert.ok(bag, `${BAG} lies in the town`);
      const start = await s.position('Player');
      // Face the bag from where one stands, then walk most of the way.
      await aim(s, yawOf({ x: bag.x - start.x, z: bag.z - start.z }), 10);
      await walkTo(s, bag, async () => flat(await s.position('Player'), bag) < 4.5, 30000);
      const walked = flat(start, await s.position('Player'));
      assert.ok(walked > 15, `walked ${walked.toFixed(1)} m`);
      // Close in looking down at it, until the HUD offers the interact button.
      const here = await s.position('Player');
      await aim(s, yawOf({ x: bag.x - here.x, z: bag.z - here.z }), 45);
      await walkTo(s, bag, async () => (await s.rect('Button_Interact')) !== null, 20000);
      await s.tap('Button_Interact', 400);
      await s.until(async () => (await s.text('Text_Money')) !== '1000', 5000, 'the money goes up');
      money = await s.text('Text_Money');
      assert.ok(Number(money) > 1000, `money ${money}`);
      assert.strictEqual(await s.position(BAG), null, 'the bag is gone');
    });

    await check('the screen shows the town, not a blank canvas', async () => {
      await sleep(300);
      const file = path.join(outDir, 'web-town.png');
      const fig = pictureFigures(await s.screenshot(file));
      console.log(`       screenshot ${file}: ${fig.width}x${fig.height}, ${fig.colours} colours, contrast ${fig.spread.toFixed(1)}`);
      assert.ok(fig.colours > 200 && fig.spread > 12, 'a picture with detail');
    });

    await check('a reload continues the same save: Continue, the same money, the bag still gone', async () => {
      // Money changes are saved at once; the copy into the browser's storage follows.
      await s.until(() => s.page.evaluate(() => Module.savesPersisted > 0), 10000, 'the save reaches IndexedDB');
      await s.reload();
      await s.until(async () => (await s.scene()) === 'MainMenu', 30000, 'the main menu shows again');
      assert.ok(await s.rect('ButtonContinue'), 'the menu offers to continue');
      await enterTown(s, 'ButtonContinue');
      assert.strictEqual(await s.text('Text_Money'), money);
      assert.strictEqual(await s.position(BAG), null, 'collected for good');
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
