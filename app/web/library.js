// Emscripten library functions that SDL's Web Audio driver calls by name from its own JavaScript:
// the audio context resumed at the first press (the browsers' autoplay rule) and the call into its
// mixing callback. Linked in through pocketduo_sdl_audio (DEFAULT_LIBRARY_FUNCS_TO_INCLUDE).
mergeInto(LibraryManager.library, {
  pocketduo_sdl_audio__deps: ['$autoResumeAudioContext', '$dynCall'],
  pocketduo_sdl_audio: function() {},
});
