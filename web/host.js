// The page around the game: it downloads the game's files with a progress bar, starts the
// WebAssembly build of the game on the canvas, and gives it what a page must: the browser's
// Back button as the game's back key, sound after the first tap, storage that the browser
// keeps, the offline copy (sw.js) and the driver window.gloamreach.command(line).
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var status = loading.querySelector('.status');
  var again = loading.querySelector('button');
  var canvas = document.getElementById('canvas');

  function megabytes(bytes) {
    return (bytes / 1048576).toFixed(1);
  }

  function fail(message) {
    console.error('gloamreach: ' + message);
    loading.classList.remove('gone');
    loading.classList.add('ended');
    status.textContent = 'Gloamreach could not start: ' + message;
  }

  // A file read as it arrives, telling how many bytes came in.
  function download(name, onBytes) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ' answered ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (whole) {
          onBytes(whole.byteLength);
          return whole;
        });
      }
      var reader = response.body.getReader();
      var parts = [];
      var length = 0;
      function next() {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            var whole = new Uint8Array(length);
            var at = 0;
            parts.forEach(function (part) {
              whole.set(part, at);
              at += part.length;
            });
            return whole.buffer;
          }
          parts.push(chunk.value);
          length += chunk.value.length;
          onBytes(chunk.value.length);
          return next();
        });
      }
      return next();
    });
  }

  function loadScript(name) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = name;
      script.onload = resolve;
      script.onerror = function () { reject(new Error(name + ' could not be loaded')); };
      document.body.appendChild(script);
    });
  }

  // Only a numeric seed is taken from the address: ?seed=7 plays the dice of a --seed 7 run.
  function argumentsFromAddress() {
    var seed = new URLSearchParams(location.search).get('seed');
    return seed && /^\d{1,10}$/.test(seed) ? ['--seed', seed] : [];
  }

  // --- The offline copy -------------------------------------------------------------------
  // A new build's worker fills its own cache and waits; the next start hands over to it before
  // any file of the game is read, so one start never mixes two builds.
  function offlineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve();
    return navigator.serviceWorker.register('sw.js').then(function (registration) {
      var waiting = registration.waiting;
      if (!waiting || !navigator.serviceWorker.controller) return;
      return new Promise(function (resolve) {
        navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
        waiting.postMessage('take-over');
        setTimeout(resolve, 3000);
      });
    }, function (error) {
      console.warn('gloamreach: no offline copy (' + error + ')');
    });
  }

  // --- Storage the browser keeps ------------------------------------------------------------
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (kept) {
      if (!kept) console.log('gloamreach: the browser may clear the save under storage pressure');
    }, function () {});
  }

  // --- Sound after the first tap --------------------------------------------------------------
  // Browsers start sound only from a tap or a key; the game's sound context is resumed then.
  function wakeSound() {
    var sdl = window.Module && window.Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(function () {});
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wakeSound, true);
  });

  // --- The browser's Back button --------------------------------------------------------------
  // One history entry of the game's own sits on top. Going back from it is the game's back key,
  // and the entry is put back: the page stays. It is laid after the first tap, since browsers
  // skip entries that a page adds before the player has touched it.
  var entryLaid = false;
  function layEntry() {
    if (entryLaid) return;
    entryLaid = true;
    history.pushState({ gloamreach: 'back-key' }, '');
  }
  ['pointerup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, layEntry, true);
  });
  window.addEventListener('popstate', function () {
    if (!entryLaid) return;
    entryLaid = false;
    layEntry();
    if (window.Module && window.Module._gloamreach_back) window.Module._gloamreach_back();
  });

  // No menus, selection or zoom gestures on the game.
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
  document.addEventListener('dblclick', function (event) { event.preventDefault(); }, { passive: false });

  // --- The driver -------------------------------------------------------------------------------
  var started;
  var ready = new Promise(function (resolve) { started = resolve; });
  var SCREENSHOT = '/tmp/gloamreach-screenshot.png';

  function base64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  function runCommand(line) {
    var M = window.Module;
    line = String(line);
    // The screenshot comes back as a data address instead of a file.
    var shot = /^\s*screenshot(\s|$)/.test(line);
    if (shot) line = 'screenshot ' + SCREENSHOT;
    var size = M.lengthBytesUTF8(line) + 1;
    var text = M._malloc(size);
    M.stringToUTF8(line, text, size);
    var ok;
    try {
      ok = M._gloamreach_command(text);
    } finally {
      M._free(text);
    }
    var reply = M.UTF8ToString(M._gloamreach_reply());
    if (!ok) throw new Error(reply);
    if (shot) {
      var png = M.FS.readFile(SCREENSHOT);
      M.FS.unlink(SCREENSHOT);
      return 'data:image/png;base64,' + base64(png);
    }
    return reply;
  }

  window.gloamreach = {
    // Resolves once the game has drawn its first frame.
    ready: ready,
    // One command of the --script language; resolves with what it prints, rejects with its
    // error. The first command hands the game's clock to the driver.
    command: function (line) {
      return ready.then(function () { return runCommand(line); });
    },
  };

  // --- Start ------------------------------------------------------------------------------
  function start(site) {
    var total = 0;
    Object.keys(site.files).forEach(function (name) {
      if (/^gloamreach\.(js|wasm|data)$/.test(name)) total += site.files[name];
    });
    var received = 0;
    function arrived(bytes) {
      received += bytes;
      var share = total ? Math.min(1, received / total) : 0;
      fill.style.width = (share * 100).toFixed(1) + '%';
      loading.setAttribute('aria-valuenow', String(Math.round(share * 100)));
      status.textContent = megabytes(received) + ' of ' + megabytes(total) + ' MB';
    }
    arrived(0);
    return Promise.all([download('gloamreach.wasm', arrived), download('gloamreach.data', arrived)])
      .then(function (files) {
        var wasm = files[0];
        var data = files[1];
        status.textContent = 'Starting\u2026';
        window.Module = {
          canvas: canvas,
          gloamreachArguments: argumentsFromAddress(),
          wasmBinary: wasm,
          getPreloadedPackage: function (name) {
            if (!/gloamreach\.data$/.test(name) || !data) return null;
            var handed = data;
            data = null;
            return handed;
          },
          print: function (line) { console.log(line); },
          setStatus: function () {},
          onGameReady: function () {
            loading.classList.add('gone');
            canvas.focus();
            started();
          },
          onGameEnded: function () {
            loading.classList.remove('gone');
            loading.classList.add('ended');
            status.textContent = '';
          },
          onAbort: function (what) { fail(String(what)); },
        };
        return loadScript('gloamreach.js').then(function () { arrived(site.files['gloamreach.js'] || 0); });
      });
  }

  again.addEventListener('click', function () { location.reload(); });

  if (!window.WebAssembly) {
    fail('this browser runs no WebAssembly');
    return;
  }
  offlineCopy()
    .then(function () { return fetch('site.json'); })
    .then(function (response) {
      if (!response.ok) throw new Error('site.json answered ' + response.status);
      return response.json();
    })
    .then(start)
    .catch(function (error) { fail(error.message || String(error)); });
})();
