// Linked into the page's game (emcc --js-library): the pixels a point SDL sizes the canvas with.
// The game asks for fewer than the device has when it draws at a render scale (engine::SdlBackend
// sets Module.reefbiteBackingRatio); otherwise the device's own ratio, as Emscripten gives it.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module.reefbiteBackingRatio || (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
