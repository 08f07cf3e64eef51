// The browser build's frame time in the town, measured in the page itself, next to
// its budget: 1.5 times the desktop build's frame for the same game
// (BM_Game_TownPageFrame). Run by `scripts/web --bench`:
//
//   node bench/web_frame.cjs PAGE_DIR TOOLS_DIR DESKTOP_MS [RUNS]
//
// Both sides play the same game over the same frames: a phone's landscape screen of
// 844 x 390, the touch scheme, the browser's Medium quality, New Game and Start tapped
// on the main menu, every frame 1/60 s long from the first on, and the 300 frames from
// three seconds after the town is on. The budget holds the simulation: the page's
// frame without handing the prepared frame to WebGL (the desktop's frame prepares it
// too, for its null renderer). The frame with its drawing is printed as well; in
// headless Chromium that drawing is software WebGL, which says little about a phone's
// GPU. Each run is a fresh browser with a fresh save; the median run is the verdict.
'use strict';
const os = require('os');
const path = require('path');
const { PageSession } = require(path.join(__dirname, '..', 'tests', 'web', 'page_driver.cjs'));

const [pageDir, toolsDir, desktopArg, runsArg] = process.argv.slice(2);
const desktopMs = Number(desktopArg);
const runs = Number(runsArg || 3);
if (!pageDir || !toolsDir || !(desktopMs > 0) || !(runs >= 1)) {
  console.error('usage: web_frame.cjs PAGE_DIR TOOLS_DIR DESKTOP_MS [RUNS]');
  process.exit(2);
}
const frames = 300;
const warmUpFrames = 180;

async function measureOnce() {
  // The optimising compiler from the start: a page's WebAssembly first runs as quickly
  // compiled baseline code and moves to optimised code in the background, which on
  // a busy machine can take longer than the measurement. A player's steady state is
  // the optimised code.
  const s = await PageSession.open(toolsDir, pageDir, { extraArgs: ['--js-flags=--no-liftoff'] });
  try {
    await s.load();
    await s.page.evaluate(() => Module._vellmora_timing_fixed_frames(1));
    await s.until(async () => (await s.rect('ButtonPlay')) !== null, 60000, 'the main menu shows');
    // A fresh profile is a first start: the question about ads comes first.
    await s.until(async () => (await s.rect('Button_AdConsentNo')) !== null, 30000, 'the question about ads');
    await s.tap('Button_AdConsentNo');
    await s.tap('ButtonPlay');
    await s.until(async () => (await s.rect('ButtonStart')) !== null, 120000, 'Start shows');
    await s.tap('ButtonStart');
    await s.until(async () => (await s.scene()) === 'Town', 60000, 'the town is on');
    await s.page.evaluate(() => Module._vellmora_timing_reset());
    await s.until(() => s.page.evaluate((n) => Module._vellmora_timing_frames() >= n, warmUpFrames),
      300000, 'three seconds of play');
    await s.page.evaluate(() => Module._vellmora_timing_reset());
    const started = Date.now();
    await s.until(() => s.page.evaluate((n) => Module._vellmora_timing_frames() >= n, frames), 600000, `${frames} frames`);
    const fig = await s.page.evaluate(() => ({
      frames: Module._vellmora_timing_frames(),
      simulation: Module._vellmora_timing_simulation_ms(),
      frame: Module._vellmora_timing_frame_ms(),
    }));
    fig.fps = (fig.frames * 1000) / (Date.now() - started);
    return fig;
  } finally {
    await s.close();
  }
}

(async () => {
  const results = [];
  for (let i = 0; i < runs; ++i) {
    const fig = await measureOnce();
    console.log(`  run ${i + 1}: simulation ${fig.simulation.toFixed(3)} ms, with drawing ${fig.frame.toFixed(3)} ms ` +
      `(${fig.frames} frames, ${fig.fps.toFixed(1)} a second; load average ${os.loadavg()[0].toFixed(0)})`);
    results.push(fig);
  }
  const median = (key) => {
    const v = results.map((r) => r[key]).sort((a, b) => a - b);
    return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
  };
  const simulation = median('simulation');
  const budget = 1.5 * desktopMs;
  const ok = simulation <= budget;
  const f = (v) => v.toFixed(3).padStart(8);
  console.log(`web frame in the town, median of ${runs} runs of ${frames} frames of 1/60 s ` +
    '(headless Chromium, software WebGL2, 844x390, touch, Medium):');
  console.log(`  simulation  ${f(simulation)} ms a frame   budget ${f(budget)} ms ` +
    `(1.5 x desktop ${desktopMs.toFixed(3)} ms)   ${ok ? 'ok' : 'MISSED'}`);
  console.log(`  with drawing${f(median('frame'))} ms a frame   (${median('fps').toFixed(1)} frames a second on screen)`);
  process.exitCode = ok ? 0 : 1;
})().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
