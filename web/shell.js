// The page around the game: options from the address, the data folder on IndexedDB, flushing it after
// each frame that wrote to it, and the first touch that lets the browser start sound.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const args = [];
  const note = (text) => console.log('page: ' + text);

  // The address's options, mapped onto the command line the desktop game takes.
  const known = {
    autoplay: (v) => (v === 'good' || v === 'bad' || v === '' ? args.push(v ? '--autoplay=' + v : '--autoplay') : false),
    levels: (v) => /^[0-9]{1,6}$/.test(v) && args.push('--levels', v),
    seed: (v) => /^[0-9]{1,20}$/.test(v) && args.push('--seed', v),
    fast: (v) => v === '1' && args.push('--fast'),
    record: (v) => v === '1' && args.push('--print-record'),
    scene: (v) => v === 'crowd' && args.push('--scene', 'crowd'),
    remote: (v) => {
      // Only a path on this page's own origin: the game never reads from elsewhere.
      let url = null;
      try {
        if (v.length <= 512 && v.startsWith('/') && !v.startsWith('//')) url = new URL(v, location.origin);
      } catch (e) { url = null; }
      if (!url || url.origin !== location.origin) return false;
      return args.push('--remote-config', url.href);
    },
  };
  for (const [key, value] of params) {
    const take = known[key];
    if (!take) { note('unknown option "' + key + '" ignored'); continue; }
    if (take(value) === false) note('option "' + key + '" ignored: "' + value.slice(0, 80) + '" is not usable');
  }

  let syncing = false;
  let dirtyAgain = false;
  // When the last successful sync started (ms): a file changed at or after it may be missing from IndexedDB.
  let syncedFrom = 0;
  const dataDir = '/data';

  function newestChange() {
    let newest = 0;
    try {
      for (const name of FS.readdir(dataDir)) {
        if (name === '.' || name === '..') continue;
        const t = FS.stat(dataDir + '/' + name).mtime.getTime();
        if (t > newest) newest = t;
      }
    } catch (e) { /* no folder: nothing to flush */ }
    return newest;
  }

  // Writes reach IndexedDB only through syncfs, which is asynchronous: one runs at a time, and a frame
  // that wrote while one was running starts another when it ends.
  function flush() {
    if (syncing) { dirtyAgain = true; return; }
    if (newestChange() < syncedFrom) return;
    const startedAt = Date.now();
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) {
        if (!Module.recessFlushFailed) console.log('Storage: a write could not be kept by the browser (' + err + ')');
        Module.recessFlushFailed = true;
      } else {
        syncedFrom = startedAt;
      }
      if (dirtyAgain) { dirtyAgain = false; flush(); }
    });
  }

  // The last few hundred frames: the wasm frame's own time and the time between frames, in ms.
  const kept = 300;
  const frameMs = [], intervalMs = [];
  let frames = 0, lastAt = 0;
  function afterFrame(ms) {
    const at = performance.now();
    if (++frames === 1) console.log('first_frame_ms ' + at.toFixed(0));
    else intervalMs.push(at - lastAt);
    frameMs.push(ms);
    lastAt = at;
    if (frameMs.length > kept) frameMs.shift();
    if (intervalMs.length > kept) intervalMs.shift();
    flush();
  }
  const median = (list) => { const s = [...list].sort((a, b) => a - b); return s.length ? s[s.length >> 1] : 0; };

  const status = document.getElementById('status');
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    recessStorageRefused: false,
    recessOpenElsewhere: false,
    recessAfterFrame: afterFrame,
    recessFrameStats: () => ({ frames, frameMs: median(frameMs), intervalMs: median(intervalMs) }),
    // True once every write so far has reached IndexedDB (tests wait for it before closing the page).
    recessFlushed: () => !syncing && newestChange() < syncedFrom,
    recessFinished: (code) => { window.recessExitCode = code; note('finished with status ' + code); },
    onRuntimeInitialized: () => { if (!Module.recessOpenElsewhere) status.remove(); },
    preRun: [() => {
      addRunDependency('recess-data');
      // One tab at a time owns the data: a lock the browser drops when the tab goes, however it goes.
      if (navigator.locks && !/[?&]record=1(&|$)/.test(location.search)) {
        navigator.locks.request('recess-rounds-data', { ifAvailable: true }, (lock) => {
          if (!lock) {
            Module.recessOpenElsewhere = true;
            status.textContent = 'Recess Rounds is already open in another tab.';
            removeRunDependency('recess-data');
            return undefined;
          }
          mountData();
          return new Promise(() => {});  // held for the life of the tab
        });
      } else {
        mountData();
      }
    }],
  };

  function mountData() {
    const refuse = (why) => {
      note('storage refused: ' + why);
      Module.recessStorageRefused = true;
      // A folder nothing can be written to: the game then keeps the session's data in memory, as it does
      // for an unwritable data folder anywhere.
      try { FS.mkdir(dataDir, 0o555); } catch (e) { /* left as it is */ }
      removeRunDependency('recess-data');
    };
    try {
      if (window.recessRefuseStorage) throw new Error('refused for this test');
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
    } catch (e) {
      try { FS.rmdir(dataDir); } catch (e2) { /* never made */ }
      refuse(e.message || String(e));
      return;
    }
    FS.syncfs(true, (err) => {
      if (err) {
        try { FS.unmount(dataDir); FS.rmdir(dataDir); } catch (e) { /* already gone */ }
        refuse(String(err));
        return;
      }
      syncedFrom = Date.now();
      removeRunDependency('recess-data');
    });
  }

  // Browsers start sound only after a gesture: the first touch or click resumes the audio context.
  const resumeAudio = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  };
  for (const type of ['touchstart', 'touchend', 'mousedown', 'keydown'])
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
})();
