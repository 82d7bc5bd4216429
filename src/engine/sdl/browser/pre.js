// The engine's side of the page, run before the game starts (linked in front of the generated
// loader): the data folder mounted from the browser's persistent storage, the game's log on the
// console, and Module.gloamreachHost, which the game calls into (browser_host.cpp).
(function () {
  'use strict';
  var DATA = '/persistent';
  var ASSETS = '/assets';

  // The data folder lives in IndexedDB. It is read in before the game starts; each write-back
  // copies what changed since the last. One runs at a time; asks made meanwhile become one more.
  var syncing = false;
  var again = false;
  var storageUsable = true;
  function writeBack() {
    if (!storageUsable) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('gloamreach: the save could not be written to the browser storage: ' + error);
      if (again) {
        again = false;
        writeBack();
      }
    });
  }

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('gloamreach-storage');
    FS.syncfs(true, function (error) {
      if (error) {
        // Private windows and some embedded views have no IndexedDB: the game then keeps its
        // progress in memory for this visit.
        storageUsable = false;
        console.warn('gloamreach: no persistent browser storage (' + error + '); progress lasts for this visit only');
      }
      removeRunDependency('gloamreach-storage');
    });
  });

  // The assets the first screens need, written into the assets folder before the game starts
  // (the page fetches them alongside the code); the others come when first needed (host.js).
  Module.preRun.push(function () {
    FS.mkdirTree(ASSETS);
    if (!Module.gloamreachFirstFiles) return;
    addRunDependency('gloamreach-assets');
    Module.gloamreachFirstFiles.then(function (files) {
      files.forEach(function (file) { Module.gloamreachWriteAsset(file.path, file.bytes); });
      removeRunDependency('gloamreach-assets');
    }, function (error) {
      // The page reports the failure itself; the game does not start without its files.
      console.error('gloamreach: the first files did not arrive (' + error + ')');
    });
  });

  // One asset into the assets folder, its folders made as needed.
  Module.gloamreachWriteAsset = function (path, bytes) {
    var file = ASSETS + '/' + path;
    FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
    FS.writeFile(file, bytes);
  };

  Module.arguments = ['--data-dir', DATA, '--assets', ASSETS].concat(Module.gloamreachArguments || []);

  // The log's lines carry their level: errors and warnings go to the console as such.
  Module.printErr = function (line) {
    if (/^\S+ error: /.test(line)) console.error(line);
    else if (/^\S+ warning: /.test(line)) console.warn(line);
    else console.log(line);
  };

  var wakeLock = null;
  var stayAwake = false;
  function askWakeLock() {
    if (!stayAwake || wakeLock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').then(function (lock) {
      wakeLock = lock;
      lock.addEventListener('release', function () { wakeLock = null; });
    }, function () { /* refused: the screen may dim */ });
  }

  // Hidden or left, the page may be ended without another event: the game keeps what it keeps
  // on closing, and the storage is written.
  function putAway() {
    if (Module._gloamreach_paused) Module._gloamreach_paused();
    writeBack();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') putAway();
    else askWakeLock();
  });
  window.addEventListener('pagehide', putAway);

  // What the game writes while the page is put away is also kept here, in storage the browser
  // writes at once: a page being left has no time for the IndexedDB write-back.
  var PUT_AWAY = 'gloamreach.putAway';

  Module.gloamreachHost = {
    requestSync: writeBack,
    keepPutAway: function (text) {
      try {
        if (text) localStorage.setItem(PUT_AWAY, text);
        else localStorage.removeItem(PUT_AWAY);
      } catch (error) {
        console.warn('gloamreach: no local storage for the last writes (' + error + ')');
      }
    },
    takePutAway: function () {
      try {
        var text = localStorage.getItem(PUT_AWAY) || '';
        localStorage.removeItem(PUT_AWAY);
        return text;
      } catch (error) {
        return '';
      }
    },
    gameReady: function () {
      if (Module.onGameReady) Module.onGameReady();
    },
    gameEnded: function () {
      writeBack();
      if (Module.onGameEnded) Module.onGameEnded();
    },
    openInNewTab: function (address) {
      if (!/^(https?:\/\/|mailto:)/i.test(address)) {
        console.warn('gloamreach: not an address to open: ' + address);
        return;
      }
      window.open(address, '_blank', 'noopener,noreferrer');
    },
    pageLanguage: function (code) {
      if (/^[a-z]{2}$/.test(code)) document.documentElement.lang = code;
    },
    keepAwake: function (awake) {
      stayAwake = awake;
      if (awake) askWakeLock();
      else if (wakeLock) {
        wakeLock.release().catch(function () {});
        wakeLock = null;
      }
    },
    // 1 Android, 2 iOS (an iPad names itself a Macintosh with a touch screen), 0 anything else.
    deviceKind: function () {
      var agent = navigator.userAgent || '';
      if (/Android/i.test(agent)) return 1;
      if (/iPhone|iPad|iPod/.test(agent) || (/Macintosh/.test(agent) && navigator.maxTouchPoints > 1)) return 2;
      return 0;
    },
  };
})();
