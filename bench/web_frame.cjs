// The browser build's frame time in the town, measured in the page itself, next to
// its budget: 1.5 times the desktop build's simulation time for the same town
// (BM_Game_TownSimulationFrame). Run by `scripts/web --bench`:
//
//   node bench/web_frame.cjs PAGE_DIR TOOLS_DIR DESKTOP_MS
//
// Both sides step frames of 1/60 s from a new game at the spawn point, so they do the
// same work a frame. The budget holds the simulation: the web frame without the
// renderer's part. The frame with its drawing is printed too; in headless Chromium
// that drawing is software WebGL, which says little about a phone's GPU.
'use strict';
const path = require('path');
const { PageSession, sleep } = require(path.join(__dirname, '..', 'tests', 'web', 'page_driver.cjs'));

const [pageDir, toolsDir, desktopArg] = process.argv.slice(2);
const desktopMs = Number(desktopArg);
if (!pageDir || !toolsDir || !(desktopMs > 0)) {
  console.error('usage: web_frame.cjs PAGE_DIR TOOLS_DIR DESKTOP_MS');
  process.exit(2);
}
const frames = 300;

(async () => {
  // The optimising compiler from the start: a page's WebAssembly first runs as quickly
  // compiled baseline code and moves to optimised code in the background, which on
  // a busy machine can take longer than the measurement. A player's steady state is
  // the optimised code.
  const s = await PageSession.open(toolsDir, pageDir, { extraArgs: ['--js-flags=--no-liftoff'] });
  try {
    await s.load();
    await s.until(async () => (await s.rect('ButtonPlay')) !== null, 60000, 'the main menu shows');
    await s.tap('ButtonPlay');
    await s.until(async () => (await s.rect('ButtonStart')) !== null, 120000, 'Start shows');
    await s.tap('ButtonStart');
    await s.until(async () => (await s.scene()) === 'Town', 60000, 'the town is on');
    await s.page.evaluate(() => Module._vellmora_timing_fixed_frames(1));
    // Past the start-up sequence (3 s of game time, as on the desktop), then measure.
    await s.page.evaluate(() => Module._vellmora_timing_reset());
    await s.until(() => s.page.evaluate(() => Module._vellmora_timing_frames() >= 180), 300000, 'three seconds of play');
    await s.page.evaluate(() => Module._vellmora_timing_reset());
    const started = Date.now();
    await s.until(() => s.page.evaluate((n) => Module._vellmora_timing_frames() >= n, frames), 600000, `${frames} frames`);
    const fig = await s.page.evaluate(() => ({
      frames: Module._vellmora_timing_frames(),
      simulation: Module._vellmora_timing_simulation_ms(),
      frame: Module._vellmora_timing_frame_ms(),
      longest: Module._vellmora_timing_longest_ms(),
    }));
    const fps = (fig.frames * 1000) / (Date.now() - started);
    const budget = 1.5 * desktopMs;
    const ok = fig.simulation <= budget;
    const f = (v) => v.toFixed(3).padStart(8);
    console.log(`web frame in the town, ${fig.frames} frames of 1/60 s (headless Chromium, software WebGL2, 844x390):`);
    console.log(`  simulation  ${f(fig.simulation)} ms a frame   budget ${f(budget)} ms (1.5 x desktop ${desktopMs.toFixed(3)} ms)   ${ok ? 'within' : 'OVER'}`);
    console.log(`  with drawing${f(fig.frame)} ms a frame   (longest ${fig.longest.toFixed(1)} ms; ${fps.toFixed(1)} frames a second on screen)`);
    process.exitCode = ok ? 0 : 1;
  } finally {
    await s.close();
  }
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
