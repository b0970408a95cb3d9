// The page's side of the pizza program, run before it starts (linked in as
// --pre-js, so FS and IDBFS are at hand). It turns the page's address into the
// command line, keeps the data directory in IndexedDB, and tells the page when
// a scripted run is over. See README "The web build".
(function () {
  const params = new URLSearchParams(location.search);
  const dataDir = '/data';
  const runDir = '/run';
  const args = ['--data-dir', dataDir];
  const downloads = [];  // {address, file} with the file in runDir

  // Only files of this page's own server are fetched, under a plain name:
  // the address cannot reach elsewhere nor choose where the file goes. Each
  // kind has a folder of its own, so a script and a settings file of the
  // same name (or one named like the trace) never overwrite each other.
  function sameOriginFile(value, what) {
    const url = new URL(value, location.href);
    if (url.origin !== location.origin) throw new Error(what + ' must come from this page\'s server: ' + value);
    const name = url.pathname.split('/').pop().replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\.+$/, '') || what;
    const file = runDir + '/' + what + '/' + name;
    downloads.push({address: url.href, file: file});
    return file;
  }

  const script = params.get('script');
  try {
    if (script) {
      args.push('--script', sameOriginFile(script, 'script'), '--trace', runDir + '/trace.txt');
    }
    if (params.get('settings')) args.push('--settings', sameOriginFile(params.get('settings'), 'settings'));
  } catch (e) {
    document.title = 'done 2';
    throw e;
  }
  // &define=NAME=VALUE (repeatable): what the script's ${NAME}s stand for.
  for (const define of params.getAll('define')) args.push('--define', define);
  if (params.get('seed') !== null) args.push('--seed', params.get('seed'));
  if (params.get('scene')) args.push('--scene', params.get('scene'));
  // A script plays on the fixed step of the desktop's scripted runs (1/60 s),
  // so its trace times are the same.
  if (params.get('fixed-dt')) args.push('--fixed-dt', params.get('fixed-dt'));
  else if (script) args.push('--fixed-dt', String(1 / 60));

  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  // Emscripten reports "Downloading data... (GOT/TOTAL)" and then an empty
  // status when the program runs: the bar fills with the download (the last
  // tenth is the start itself) and goes away with the first frame.
  const loading = document.getElementById('loading');
  const fill = document.getElementById('fill');
  let shown = 0;
  const showProgress = (part) => {
    shown = Math.max(shown, Math.min(1, part));
    if (fill) fill.style.width = (shown * 100).toFixed(1) + '%';
    if (loading) loading.setAttribute('aria-valuenow', String(Math.round(shown * 100)));
  };
  Module.setStatus = (text) => {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && Number(m[2]) > 0) showProgress(0.9 * Number(m[1]) / Number(m[2]));
    if (!text && loading) {
      showProgress(1);
      loading.style.display = 'none';
    }
  };
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  // -- Persistence: the data directory lives in IndexedDB. Every file written
  // there (preferences, unlocks, analytics, drawn art) is written through
  // right after the frame that closed, renamed or removed it (a store is a
  // write, a close and a rename within one frame); syncs run one at a time.
  let syncing = false;
  let syncAgain = false;
  let failures = 0;
  const whenStored = [];
  function persist() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    setTimeout(() => FS.syncfs(false, (err) => {
      if (err) {
        // A file that went away mid-sync: the next sync finds the new state.
        if (++failures <= 3) syncAgain = true;
        else console.warn('pizza: could not store the data directory:', err);
      } else {
        failures = 0;
      }
      syncing = false;
      if (syncAgain) {
        syncAgain = false;
        persist();
      } else {
        whenStored.splice(0).forEach((f) => f());
      }
    }), 0);
  }
  Module.whenStored = (f) => (syncing ? whenStored.push(f) : f());

  const inData = (path) => typeof path === 'string' && (path === dataDir || path.startsWith(dataDir + '/'));
  function watchStores() {
    const close = FS.close;
    FS.close = function (stream) {
      const wrote = inData(stream.path) && (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      const result = close.apply(this, arguments);
      if (wrote) persist();
      return result;
    };
    for (const name of ['rename', 'unlink', 'rmdir']) {
      const original = FS[name];
      FS[name] = function (path, other) {
        const result = original.apply(this, arguments);
        if (inData(path) || inData(other)) persist();
        return result;
      };
    }
  }

  // The content package has put its own step here already.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(dataDir);
    FS.mkdir(runDir);
    FS.mkdir(runDir + '/script');
    FS.mkdir(runDir + '/settings');
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('pizza-data');
    FS.syncfs(true, (err) => {
      if (err) console.warn('pizza: no stored data:', err);
      watchStores();
      removeRunDependency('pizza-data');
    });
    downloads.forEach((d) => {
      addRunDependency('pizza-' + d.file);
      fetch(d.address, {cache: 'no-store'})
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(d.address + ': HTTP ' + r.status))))
        .then((bytes) => FS.writeFile(d.file, new Uint8Array(bytes)))
        .catch((e) => console.warn('pizza: cannot fetch', e.message))  // the program then reports the missing file
        .finally(() => removeRunDependency('pizza-' + d.file));
    });
  });

  Module.postRun = Module.postRun || [];
  Module.postRun.push(() => {
    Module.setStatus('');
    // The canvas takes the page's size at once, not at the first resize.
    window.dispatchEvent(new Event('resize'));
  });

  // A picture handed to the person holding the device (the album's save):
  // offered as a download, never sent anywhere. The name is the program's
  // plain one; the browser asks where to keep it or puts it in Downloads.
  Module.pizzaOfferDownload = (path, name) => {
    try {
      const bytes = FS.readFile(path);
      const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      link.style.display = 'none';
      document.body.appendChild(link);
      link.click();
      link.remove();
      // The download has its bytes once the click is handled.
      setTimeout(() => URL.revokeObjectURL(url), 10000);
      return true;
    } catch (e) {
      console.warn('pizza: cannot offer the picture:', e.message);
      return false;
    }
  };

  // A closed tab or a page sent to the background keeps what was stored.
  addEventListener('pagehide', () => persist());
  document.addEventListener('visibilitychange', () => { if (document.hidden) persist(); });

  // Browsers start sound only after a touch, a click or a key.
  const resumeSound = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  };
  for (const type of ['pointerdown', 'touchend', 'keydown']) addEventListener(type, resumeSound, {capture: true});

  // The run is over (a script ended, or the program stopped): once stored,
  // the page shows the trace and its title says the exit status.
  Module.pizzaFinished = (code) => {
    Module.whenStored(() => {
      const pre = document.getElementById('trace');
      try {
        if (script && pre) pre.textContent = FS.readFile(runDir + '/trace.txt', {encoding: 'utf8'});
      } catch (e) {
        console.warn('pizza: no trace:', e.message);
      }
      document.title = 'done ' + code;
    });
  };
})();

// SDL's sound calls these by name, and Emscripten leaves them out unless
// told: the first when it opens the browser's audio (the listeners above
// resume it on the first touch), the second to call its mixing callback.
function autoResumeAudioContext() {}
function dynCall(signature, pointer, args) {
  return getWasmTableEntry(pointer).apply(null, args || []);
}
