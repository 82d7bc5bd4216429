// One tab plays at a time: the save is one store in the browser's storage, and two tabs writing
// it would each lose the other's moves. The first tab holds a lock named for the game for as
// long as it is open and starts the page (host.js). A later tab starts nothing, so it writes
// nothing: it says the game is open in another tab, and starts by itself once that tab is
// closed. Browsers without Web Locks ask the other tabs over a BroadcastChannel instead.
(function () {
  'use strict';

  var NAME = 'gloamreach-save';
  var started = false;

  function startPage() {
    if (started) return;
    started = true;
    var loading = document.getElementById('loading');
    loading.classList.remove('elsewhere');
    loading.querySelector('.bar').style.display = '';
    var script = document.createElement('script');
    script.src = 'host.js';
    document.body.appendChild(script);
  }

  function sayOpenElsewhere() {
    var loading = document.getElementById('loading');
    loading.classList.add('elsewhere');
    loading.querySelector('.bar').style.display = 'none';
    loading.querySelector('.status').textContent =
      'Gloamreach is open in another tab. Play there, or close it to play here.';
  }

  if (navigator.locks && navigator.locks.request) {
    // Held until the tab goes: the promise given back never settles.
    var hold = function (lock) {
      if (!lock) return null;
      startPage();
      return new Promise(function () {});
    };
    navigator.locks.request(NAME, { ifAvailable: true }, function (lock) {
      if (lock) return hold(lock);
      sayOpenElsewhere();
      navigator.locks.request(NAME, hold);
      return null;
    }).catch(function () { startPage(); });
    return;
  }

  if (!window.BroadcastChannel) {
    startPage();
    return;
  }
  // The tab that plays answers every later tab; a tab that hears no answer plays. A tab that
  // waits asks again now and then, so it starts once the playing tab is gone.
  var channel = new BroadcastChannel(NAME);
  var answered = false;
  channel.onmessage = function (event) {
    if (event.data === 'who plays?' && started) channel.postMessage('this tab plays');
    if (event.data === 'this tab plays') answered = true;
  };
  function ask() {
    answered = false;
    channel.postMessage('who plays?');
    setTimeout(function () {
      if (!answered) {
        startPage();
        return;
      }
      sayOpenElsewhere();
      setTimeout(ask, 2000);
    }, 300);
  }
  ask();
})();
