// File names as the page takes and shows them: which names a file of the
// folder may have, and a name made safe to show in a message.
(function (page) {
  'use strict';

  function valid(name) {
    return typeof name === 'string' && name.length > 0 && name.length <= 255 &&
      name.indexOf('/') < 0 && name[0] !== '.' && name.indexOf('\0') < 0;
  }

  // Characters a name may not have, since the programs' file list cannot
  // show them: control characters (C0, DEL, C1) and the Unicode
  // bidirectional controls, which would reorder what is shown around them.
  const unshowable = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;

  function codePoint(ch) {
    return 'U+' + ch.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
  }

  // A name as a message can show it: what cannot be shown as its code point.
  function shown(name) {
    return String(name).replace(unshowable, function (ch) { return '<' + codePoint(ch) + '>'; });
  }

  // The code points of the characters a name may not have, each once
  // ("U+0007, U+202E"), or null when it has none.
  function unshowableIn(name) {
    const odd = String(name).match(unshowable);
    if (!odd) return null;
    return odd.map(codePoint).filter(function (c, i, all) { return all.indexOf(c) === i; }).join(', ');
  }

  page.fileNames = { valid: valid, shown: shown, unshowableIn: unshowableIn };
})(window.orbiPage = window.orbiPage || {});
