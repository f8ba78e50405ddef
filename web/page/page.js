// The page around the game: checks for WebGL 2, shows the download, hands
// the game the canvas's size and the notch's insets, and offers
// window.skyling to tests (ready, dumpState()).
(function () {
  "use strict";
  // Pixels per CSS pixel beyond this cost more frame time than they show.
  var MAX_PIXEL_RATIO = 3;
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var bar = document.querySelector("#bar div");
  var message = document.getElementById("message");

  function fail(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  var probe = document.createElement("canvas").getContext("webgl2");
  if (!probe) {
    fail("Skyling needs WebGL 2, which this browser does not offer. " +
         "A current Chrome, Firefox or Safari has it (check that hardware acceleration is on).");
    window.skyling = { ready: Promise.reject(new Error("no WebGL 2")), dumpState: function () { return null; } };
    window.skyling.ready.catch(function () {});
    return;
  }
  if (window.devicePixelRatio > MAX_PIXEL_RATIO) window.devicePixelRatio = MAX_PIXEL_RATIO;

  var resolveReady;
  var skyling = {
    ready: new Promise(function (resolve) { resolveReady = resolve; }),
    analytics: [],
    onAnalyticsEvent: null,
    // Heap size now (it only grows: the peak), in bytes.
    heapBytes: function () { return Module.HEAP8.length; },
    // The most the allocator has taken of it at any time, in bytes.
    heapPeak: function () { return Module._skyling_heap_peak(); },
    frameTimes: function () { return Module.skylingFrameTimes || null; },
    dumpState: function () {
      var text = Module.UTF8ToString(Module._skyling_dump_state());
      return JSON.parse(text);
    },
  };
  window.skyling = skyling;

  // Safe-area insets in drawing-buffer pixels: top (notch), bottom (home bar).
  function insets() {
    var style = getComputedStyle(document.getElementById("insets"));
    var ratio = window.devicePixelRatio || 1;
    return [Math.round(parseFloat(style.paddingTop) * ratio), Math.round(parseFloat(style.paddingBottom) * ratio)];
  }

  // ?console=0 keeps the log out of the console (it stays in the state
  // dump): for measurements, where the console's cost would count.
  var quiet = new URLSearchParams(window.location.search).get("console") === "0";
  function log(line) {
    if (quiet) return;
    if (line.indexOf("error: ") === 0) console.error(line);
    else if (line.indexOf("warning: ") === 0) console.warn(line);
    else console.log(line);
  }

  window.Module = {
    canvas: canvas,
    print: log,
    printErr: log,
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (m && +m[2] > 0) bar.style.width = Math.min(100, (100 * +m[1]) / +m[2]) + "%";
    },
    skylingArguments: function () {
      var args = [["screen", Math.max(1, window.innerWidth) + "x" + Math.max(1, window.innerHeight)]];
      var query = new URLSearchParams(window.location.search);
      var safe = insets();
      if (!query.has("safe-area") && (safe[0] > 0 || safe[1] > 0)) args.push(["safe-area", safe[0] + "," + safe[1]]);
      return args;
    },
    onFirstFrame: function () {
      bar.style.width = "100%";
      loading.hidden = true;
      resolveReady();
    },
    onRuntimeInitialized: function () { skyling.startedAt = performance.now(); },
    onFatalError: fail,
    // Only a run with an end (the bot's levels, a frame limit) gets here.
    onRunEnded: function () {
      skyling.endedAt = performance.now();
      fail("This run has ended. Reload the page to play again.");
    },
    onAnalyticsEvent: function (line) {
      var event = JSON.parse(line);
      skyling.analytics.push(event);
      if (typeof skyling.onAnalyticsEvent === "function") skyling.onAnalyticsEvent(event);
    },
    onAbort: function (what) { fail("Skyling stopped: " + what); },
  };

  // No page scroll, zoom or pull-to-refresh: every touch is the game's.
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  document.addEventListener("dblclick", function (e) { e.preventDefault(); });

  if ("serviceWorker" in navigator && window.location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("warning: no offline copy: " + e); });
  }

  var script = document.createElement("script");
  script.src = "skyling.js";
  script.onerror = function () { fail("Skyling could not be loaded. Check the connection and reload the page."); };
  document.body.appendChild(script);
})();
