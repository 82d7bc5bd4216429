// The page around the game: it downloads the game's code and the first screens' files with a
// progress bar, starts the WebAssembly build of the game on the canvas, fetches the other files
// when the game first needs them, and gives it what a page must: the browser's Back button as
// the game's back key, sound after the first tap, storage that the browser keeps, the offline
// copy (sw.js, filled by the page from what it fetched) and the driver
// window.gloamreach.command(line).
(function () {
  'use strict';

  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var status = loading.querySelector('.status');
  var again = loading.querySelector('button');
  var canvas = document.getElementById('canvas');
  var waiting = document.getElementById('waiting');

  // The end screen's words, in the language the game last showed (the game sets the page's
  // lang); English for any other.
  var ENDED = {
    en: { left: 'You have left Gloamreach. Your progress is kept.', again: 'Play again' },
    fr: { left: 'Vous avez quitté Gloamreach. Votre progression est conservée.', again: 'Rejouer' },
    bg: { left: 'Напусна Глоумрийч. Напредъкът ти е запазен.', again: 'Играй отново' },
  };
  function endedWords() {
    var code = document.documentElement.lang;
    return Object.prototype.hasOwnProperty.call(ENDED, code) ? ENDED[code] : ENDED.en;
  }

  function megabytes(bytes) {
    return (bytes / 1048576).toFixed(1);
  }

  function fail(message) {
    console.error('gloamreach: ' + message);
    loading.classList.remove('gone');
    loading.classList.add('ended');
    status.textContent = 'Gloamreach could not start: ' + message;
    again.textContent = endedWords().again;
  }

  // Only a numeric seed is taken from the address: ?seed=7 plays the dice of a --seed 7 run.
  function argumentsFromAddress() {
    var seed = new URLSearchParams(location.search).get('seed');
    return seed && /^\d{1,10}$/.test(seed) ? ['--seed', seed] : [];
  }

  // --- The offline copy -------------------------------------------------------------------
  // A new build's worker starts its cache and waits; the next start hands over to it before any
  // file of the game is read and opens the page again, now the new build's, so one start never
  // mixes two builds.
  function offlineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve();
    return navigator.serviceWorker.register('sw.js').then(function (registration) {
      var waiting = registration.waiting;
      if (!waiting || !navigator.serviceWorker.controller) return;
      return new Promise(function (resolve) {
        navigator.serviceWorker.addEventListener('controllerchange', function () {
          location.reload();
        }, { once: true });
        waiting.postMessage('take-over');
        // A worker that does not take over leaves this start on the build it began with.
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
  var tapped = false;
  ['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, function () {
      tapped = true;
      wakeSound();
    }, true);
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
  var offlineDone;
  var offline = new Promise(function (resolve) { offlineDone = resolve; });
  var SCREENSHOT = '/tmp/gloamreach-screenshot.png';

  function base64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }

  // Reading the game (dump, screenshot) leaves the clock alone; any other command takes it.
  function movesTheGame(line) {
    var word = String(line).trim().split(/\s+/)[0];
    return word !== 'dump' && word !== 'screenshot';
  }

  // A driver steps frames back to back, with no time between them for a file to arrive: once
  // it holds the clock, every asset is fetched at once, and its commands wait until all are in,
  // so that a script plays the same frames in the page as on the desktop.
  var allAssets = null;
  function everyAsset() {
    if (!allAssets) {
      allAssets = Promise.all(Object.keys(site.assets).map(function (path) {
        return assets.request(path);
      }));
    }
    return allAssets;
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
    // Resolves once the offline copy holds the whole site (true), or could not be made (false).
    offline: offline,
    // The assets fetched after the start, in order: { path, at } (ms since the navigation).
    fetched: [],
    // One command of the --script language; resolves with what it prints, rejects with its
    // error. The first command hands the game's clock to the driver.
    command: function (line) {
      return ready.then(function () {
        if (!movesTheGame(line)) return undefined;
        return everyAsset();
      }).then(function () { return runCommand(line); });
    },
  };

  // --- The game's files -----------------------------------------------------------------------
  // Every file of the game is named by its content (site.json). It is read from the offline
  // copy when it is there, else fetched once and put in the copy as it arrives; files that the
  // site keeps gzipped are unpacked here.
  var site = null;
  var cache = null;
  var inFlight = 0; // fetches the game waits for

  function openCache() {
    if (!window.caches || !window.isSecureContext) return Promise.resolve(null);
    return caches.open('gloamreach-' + site.version).catch(function (error) {
      console.warn('gloamreach: no offline copy (' + error + ')');
      return null;
    });
  }

  // The response of a file: the offline copy's, or the network's (then kept in the copy).
  function response(url) {
    var cached = cache ? cache.match(url) : Promise.resolve(undefined);
    return cached.then(function (hit) {
      if (hit) return hit;
      return fetch(url).then(function (answer) {
        if (!answer.ok) throw new Error(url + ' answered ' + answer.status);
        if (cache) {
          cache.put(url, answer.clone()).catch(function (error) {
            console.warn('gloamreach: ' + url + ' is not kept offline (' + error + ')');
          });
        }
        return answer;
      });
    });
  }

  // A stream of the file's bytes as the game reads them, counting what arrives.
  function unpacked(entry, onBytes) {
    return response(entry.url).then(function (answer) {
      var body = answer.body;
      if (onBytes) {
        body = body.pipeThrough(new TransformStream({
          transform: function (chunk, out) {
            onBytes(chunk.byteLength);
            out.enqueue(chunk);
          },
        }));
      }
      return entry.z ? body.pipeThrough(new DecompressionStream('gzip')) : body;
    });
  }

  // The unpacked bytes of a file; files of the same content are read once while they come.
  var coming = {};
  function bytesOf(entry, onBytes) {
    if (coming[entry.url]) return coming[entry.url];
    var bytes = unpacked(entry, onBytes).then(function (stream) {
      return new Response(stream).arrayBuffer();
    }).then(function (buffer) {
      delete coming[entry.url];
      return new Uint8Array(buffer);
    }, function (error) {
      delete coming[entry.url];
      throw error;
    });
    coming[entry.url] = bytes;
    return bytes;
  }

  // The game's code, compiled while it downloads (compiling needs none of the loader's imports).
  function compile(onBytes) {
    return unpacked(site.game.wasm, onBytes).then(function (stream) {
      var answer = new Response(stream, { headers: { 'Content-Type': 'application/wasm' } });
      if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(answer);
      return answer.arrayBuffer().then(function (code) { return WebAssembly.compile(code); });
    });
  }

  function loadScript(entry, onBytes) {
    return bytesOf(entry, onBytes).then(function (code) {
      return new Promise(function (resolve, reject) {
        var address = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
        var script = document.createElement('script');
        script.src = address;
        script.onload = function () {
          URL.revokeObjectURL(address);
          resolve();
        };
        script.onerror = function () { reject(new Error('the game\u2019s loader could not be run')); };
        document.body.appendChild(script);
      });
    });
  }

  // --- Files the game needs later ---------------------------------------------------------------
  // The game asks for an asset when a screen first needs it; it tries again each frame until
  // the file is in its folder. A failed fetch is tried again after a while.
  var asked = {}; // path -> the promise of its arrival
  var arrivedPaths = {}; // path -> true once written
  var waitTimer = 0;
  var startFiles = null; // what the first screen reads, written before the game starts
  var runtimeUp;
  var runtime = new Promise(function (resolve) { runtimeUp = resolve; });

  function fetchAsset(path) {
    var entry = site.assets[path];
    inFlight += 1;
    if (!entry.first) window.gloamreach.fetched.push({ path: path, at: performance.now() });
    return bytesOf(entry).then(function (bytes) {
      window.Module.gloamreachWriteAsset(path, bytes);
      arrivedPaths[path] = true;
    }).then(function () {
      inFlight -= 1;
    }, function (error) {
      inFlight -= 1;
      console.warn('gloamreach: ' + path + ' did not arrive (' + (error.message || error) + '); trying again');
      return new Promise(function (resolve) { setTimeout(resolve, 3000); }).then(function () {
        return fetchAsset(path);
      });
    });
  }

  var assets = {
    lists: function (path) { return Object.prototype.hasOwnProperty.call(site.assets, path); },
    pictureSize: function (path) {
      var entry = site.assets[path];
      return entry && entry.picture ? entry.picture : null;
    },
    // Resolves once the asset is in the game's folder.
    request: function (path) {
      if (!assets.lists(path)) return Promise.resolve();
      if (site.assets[path].start) return startFiles;
      if (!asked[path]) asked[path] = runtime.then(function () { return fetchAsset(path); });
      return asked[path];
    },
    // The first screens' files, which the game asks for as soon as it runs.
    firstPaths: function () {
      return Object.keys(site.assets).filter(function (path) { return site.assets[path].first; });
    },
    // A page has sound only after a tap or a key.
    soundAllowed: function () { return tapped; },
    // The game waits for files: a small sign after a moment, so that a quick arrival shows none.
    showWait: function (on) {
      clearTimeout(waitTimer);
      if (!on) {
        waiting.classList.remove('shown');
        return;
      }
      waitTimer = setTimeout(function () { waiting.classList.add('shown'); }, 250);
    },
  };

  // --- The rest of the offline copy -------------------------------------------------------------
  // Once the game has started, the copy gets what the page did not fetch, one file at a time and
  // out of the way of the files the game waits for. The page's own files were read by the
  // browser already: they are asked again, answered "not modified" and taken from its cache.
  var FILL_AFTER_MS = 4000;

  // The game waits for a file it asked for.
  function gameWaits() {
    return inFlight > 0 || Object.keys(asked).some(function (path) { return !arrivedPaths[path]; });
  }

  function fillOfflineCopy() {
    if (gameWaits()) {
      setTimeout(fillOfflineCopy, 500);
      return;
    }
    if (!cache) {
      offlineDone(false);
      return;
    }
    var urls = site.shell.slice();
    [site.game.js, site.game.wasm].forEach(function (entry) { urls.push(entry.url); });
    Object.keys(site.assets).forEach(function (path) {
      var url = site.assets[path].url;
      if (urls.indexOf(url) < 0) urls.push(url);
    });
    function next(index) {
      if (index >= urls.length) {
        offlineDone(true);
        return;
      }
      if (gameWaits()) {
        setTimeout(function () { next(index); }, 300);
        return;
      }
      var url = urls[index];
      cache.match(url).then(function (hit) {
        if (hit) return;
        return fetch(url, { cache: 'no-cache', headers: { 'X-Gloamreach-Fill': '1' } }).then(function (answer) {
          if (!answer.ok) throw new Error(url + ' answered ' + answer.status);
          return cache.put(url, answer);
        });
      }).then(function () { next(index + 1); }, function (error) {
        console.warn('gloamreach: the offline copy is not complete (' + (error.message || error) + ')');
        offlineDone(false);
      });
    }
    next(0);
  }

  // --- Start ------------------------------------------------------------------------------
  function start(description) {
    site = description;
    var startPaths = Object.keys(site.assets).filter(function (path) { return site.assets[path].start; });
    var total = site.game.js.bytes + site.game.wasm.bytes;
    startPaths.forEach(function (path) { total += site.assets[path].bytes; });
    var received = 0;
    function arrived(bytes) {
      received += bytes;
      var share = total ? Math.min(1, received / total) : 0;
      fill.style.width = (share * 100).toFixed(1) + '%';
      loading.setAttribute('aria-valuenow', String(Math.round(share * 100)));
      status.textContent = megabytes(received) + ' of ' + megabytes(total) + ' MB';
    }
    arrived(0);
    return openCache().then(function (opened) {
      cache = opened;
      startFiles = Promise.all(startPaths.map(function (path) {
        return bytesOf(site.assets[path], arrived).then(function (bytes) { return { path: path, bytes: bytes }; });
      }));
      var code = compile(arrived);
      var failed = function (error) { fail(error.message || String(error)); };
      startFiles.catch(failed);
      code.catch(failed);
      // The first screens' files follow the code, which has the link to itself until then.
      code.then(function () {
        assets.firstPaths().forEach(function (path) {
          asked[path] = bytesOf(site.assets[path]).then(function (bytes) {
            return runtime.then(function () {
              window.Module.gloamreachWriteAsset(path, bytes);
              arrivedPaths[path] = true;
            });
          });
          asked[path].catch(failed);
        });
      });
      window.Module = {
        canvas: canvas,
        gloamreachArguments: argumentsFromAddress(),
        gloamreachFirstFiles: startFiles,
        gloamreachAssets: assets,
        onRuntimeInitialized: function () { runtimeUp(); },
        instantiateWasm: function (imports, receive) {
          code.then(function (module) {
            return WebAssembly.instantiate(module, imports).then(function (instance) {
              receive(instance, module);
            });
          }).catch(failed);
          return {};
        },
        print: function (line) { console.log(line); },
        setStatus: function () {},
        onGameReady: function () {
          loading.classList.add('gone');
          canvas.focus();
          started();
          setTimeout(fillOfflineCopy, FILL_AFTER_MS);
        },
        onGameEnded: function () {
          loading.classList.remove('gone');
          loading.classList.add('ended');
          var words = endedWords();
          status.textContent = words.left;
          again.textContent = words.again;
        },
        onAbort: function (what) { fail(String(what)); },
      };
      return loadScript(site.game.js, arrived);
    });
  }

  again.addEventListener('click', function () { location.reload(); });

  if (!window.WebAssembly) {
    fail('this browser runs no WebAssembly');
    return;
  }
  if (!window.DecompressionStream || !window.TransformStream) {
    fail('this browser cannot unpack the game\u2019s files');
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
