// JavaScript helpers that SDL2's emscripten audio driver calls from its inline code; listing them
// as dependencies of one linked entry keeps them in the build.
mergeInto(LibraryManager.library, {
  br_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  br_sdl_helpers: function () {},
});
