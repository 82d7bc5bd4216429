// Functions of emscripten's JavaScript runtime that the SDL libraries built for the page call by
// name (a build of SDL through emscripten's own ports would ask for them itself). The page's
// host calls gloam_browser_runtime once, which brings them into the generated loader.
mergeInto(LibraryManager.library, {
  gloam_browser_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  gloam_browser_runtime: function () {},
});
