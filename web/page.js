// The page around the game: checks for WebGL2, shows the game's loading card while
// the game downloads, keeps the save in the browser's storage and asks for landscape. The game itself is vellmora.js / .wasm / .data.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  // The save's folder, mounted on IndexedDB; the game is told to keep its save there.
  const saveDir = '/vellmora-save';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progressFill = document.getElementById('progress-fill');
  const progressText = document.getElementById('progress-text');

  function showMessage(title, text) {
    loading.hidden = true;
    loading.style.display = 'none';
    document.getElementById('message-title').textContent = title;
    document.getElementById('message-text').textContent = text;
    document.getElementById('message').hidden = false;
  }

  function hasWebGL2() {
    try {
      const probe = document.createElement('canvas');
      return !!(window.WebGL2RenderingContext && probe.getContext('webgl2'));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    showMessage('This browser cannot show the shop',
      'Vellmora Market draws with WebGL2, which this browser does not offer or has ' +
      'switched off. Open the page in a current Chrome, Firefox, Safari or Edge, and ' +
      'check that hardware acceleration is on.');
    return;
  }

  // ---- progress: the .wasm (fetched here) and the .data (fetched by the loader) ----
  const bytes = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = bytes.wasm[0] + bytes.data[0];
    const total = Math.max(bytes.wasm[1] + bytes.data[1], 1);
    const pct = Math.min(100, Math.floor((100 * done) / total));
    progressFill.style.width = pct + '%';
    progressText.textContent = '%' + pct; // as the game's own bar writes it
  }

  async function fetchWithProgress(url, slot) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    bytes[slot][1] = Number(response.headers.get('Content-Length')) || 0;
    if (!response.body || !bytes[slot][1]) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      bytes[slot][0] += value.length;
      showProgress();
    }
    const out = new Uint8Array(bytes[slot][0]);
    let at = 0;
    for (const p of parts) { out.set(p, at); at += p.length; }
    return out;
  }

  const wasmBytes = fetchWithProgress('vellmora.wasm', 'wasm');

  // ---- the save: IndexedDB under the save folder ----
  let copying = false;
  let copyAgain = false;
  let copies = 0;
  function persistFiles() {
    if (copying) { copyAgain = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('save: could not copy to the browser storage', err);
      else Module.savesPersisted = ++copies;
      if (copyAgain) { copyAgain = false; persistFiles(); }
    });
  }
  function saveNow() {
    if (Module.calledRun && Module._vellmora_save_now) Module._vellmora_save_now();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saveNow();
  });
  window.addEventListener('pagehide', saveNow);

  // ---- landscape: phones may lock it once the page is full screen ----
  function goLandscape() {
    const el = document.documentElement;
    if (!matchMedia('(pointer: coarse)').matches || document.fullscreenElement || !el.requestFullscreen) return;
    el.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () { /* the browser said no: the hint covers portrait */ });
  }

  // (Sound starts by itself on the first touch, click or key: SDL's browser audio
  // resumes its audio context then, as browsers require a gesture for it.)
  document.addEventListener('touchend', goLandscape, { capture: true, passive: true });
  // Long presses and pinches belong to the game, not to the browser.
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  // The drawing buffer follows the device's pixels. The game resizes it on the
  // window's resize events; a new pixel ratio alone (another screen, a zoom) may send
  // none, and its media-query events do not come everywhere: a look twice a second
  // passes a change on as a resize.
  let pixelRatio = window.devicePixelRatio;
  setInterval(function () {
    if (window.devicePixelRatio === pixelRatio) return;
    pixelRatio = window.devicePixelRatio;
    window.dispatchEvent(new Event('resize'));
  }, 500);

  // The touch controls by default (a phone); ?controls=keyboard for mouse and keyboard.
  const args = ['--data-dir', saveDir];
  if (params.get('controls') !== 'keyboard') args.push('--touch');

  window.Module = {
    canvas: canvas,
    arguments: args,
    persistFiles: persistFiles,
    // Copies made so far, and whether one is under way or asked for.
    savesPersisted: 0,
    savesInFlight: function () { return copying || copyAgain; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    preRun: [function () {
      FS.mkdir(saveDir);
      FS.mount(IDBFS, {}, saveDir);
      // The game may open its save only once the stored files are back.
      Module.addRunDependency('vellmora-save');
      FS.syncfs(true, function (err) {
        if (err) console.warn('save: could not read the browser storage', err);
        Module.removeRunDependency('vellmora-save');
      });
    }],
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        bytes.data = [Number(m[1]), Number(m[2])];
        showProgress();
      }
    },
    instantiateWasm: function (imports, receive) {
      wasmBytes
        .then(function (b) { return WebAssembly.instantiate(b, imports); })
        .then(function (r) { receive(r.instance, r.module); })
        .catch(function (e) {
          showMessage('The shop could not open', 'The game did not load: ' + e.message);
        });
      return {};
    },
    postRun: [function () {
      // The first frames draw on the next animation frames; then the card goes.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { loading.style.display = 'none'; });
      });
    }],
    onGameEnded: function () {
      showMessage('The shop is closed', 'Reload the page to play again.');
    },
    onAbort: function (what) {
      showMessage('The game stopped', 'Something went wrong (' + what + '). Reload the page to try again.');
    },
  };

  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    showMessage('The picture was lost', 'The browser took the graphics away. Reload the page to go on; your shop is saved.');
  });

  const script = document.createElement('script');
  script.src = 'vellmora.js';
  script.async = true;
  script.onerror = function () {
    showMessage('The shop could not open', 'vellmora.js did not load. Check the connection and reload.');
  };
  document.body.appendChild(script);
})();
