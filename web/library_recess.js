// JavaScript the game's wasm links against.
mergeInto(LibraryManager.library, {
  // SDL's Web Audio code calls these two from its inline JavaScript, where the linker cannot see them;
  // emscripten's own SDL build would have asked for them.
  recess_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  recess_keep_audio_helpers: function () {},
});
