// Strings and bytes across the module's edge: copied into the module's
// memory for a call and freed after it, and a string the module made for
// the page read back and freed. Plain calls, not ccall: while the program
// sleeps waiting for a key, ccall would hand back a promise.
(function (page) {
  'use strict';

  const k_no_memory = 'there is not enough memory';

  // `Module`: the running module; its functions are looked up at each call.
  function moduleBytes(Module) {
    // Calls fn with one string: { result } with what it returned, or
    // { error } when there was no memory for the string.
    function passString(fn, text) {
      const size = Module.lengthBytesUTF8(text) + 1;
      const at = Module._malloc(size);
      if (!at) return { error: k_no_memory };
      Module.stringToUTF8(text, at, size);
      const result = fn(at);
      Module._free(at);
      return { result: result };
    }

    // Calls fn with bytes and their length, as passString does.
    function passBytes(fn, bytes) {
      const at = Module._malloc(Math.max(bytes.length, 1));
      if (!at) return { error: k_no_memory };
      Module.HEAPU8.set(bytes, at);
      const result = fn(at, bytes.length);
      Module._free(at);
      return { result: result };
    }

    // A string the module made for the page (or null), freed here.
    function takeString(at) {
      if (!at) return null;
      const text = Module.UTF8ToString(at);
      Module._free(at);
      return text;
    }

    // A function that takes a string, or bytes, and returns a string it
    // made (or null): { text } with that string, or { error }.
    function callWithString(fn, text) {
      const called = passString(fn, text);
      return called.error ? called : { text: takeString(called.result) };
    }

    function callWithBytes(fn, bytes) {
      const called = passBytes(fn, bytes);
      return called.error ? called : { text: takeString(called.result) };
    }

    return {
      passString: passString,
      passBytes: passBytes,
      takeString: takeString,
      callWithString: callWithString,
      callWithBytes: callWithBytes,
    };
  }

  page.moduleBytes = moduleBytes;
})(window.orbiPage = window.orbiPage || {});
