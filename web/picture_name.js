// The name Save picture gives its PNG: the model's file (the .DAT it was
// last read from or written to, as the program noted it) without its
// folder and extension, else the chemical name, else "orbilane"; then the
// options that make it differ from the plain picture, always in one order
// (white, labels or numbers, the scale when not 1x), so that the pictures
// of one model sort together: METHANE.png, METHANE-white-labels-2x.png.
(function () {
  'use strict';

  // What a downloaded file's name may hold anywhere: letters and digits of
  // any script, dot, dash and underscore; a leading dot would hide it.
  function safe(text) {
    return String(text).trim().replace(/[^\p{L}\p{N}._-]+/gu, '_').replace(/^[._]+/, '');
  }

  function modelBase(modelFile, chemicalName) {
    const file = String(modelFile || '').split('/').pop().replace(/\.dat$/i, '');
    return safe(file) || safe(chemicalName || '') || 'orbilane';
  }

  function pictureFileName(modelFile, chemicalName, options) {
    const o = options || {};
    const parts = [modelBase(modelFile, chemicalName)];
    if (o.white) parts.push('white');
    if (o.numbers) parts.push('numbers');
    else if (o.labels) parts.push('labels');
    if (o.scale && o.scale !== 1) parts.push(o.scale + 'x');
    return parts.join('-') + '.png';
  }

  window.orbiPictureName = { pictureFileName: pictureFileName };
})();
