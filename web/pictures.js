// The model drawn as a picture by the module, as the program shows it, in
// the size and with the options asked for. A large model takes seconds, so
// the module draws it a slice at a time and the page gets the main thread
// back between slices: it paints the progress, takes clicks, and the
// program goes on with its keys (the picture is made from a copy of the
// model taken at the start). The slices are plain calls into the module
// that never sleep, which is safe while the program itself sleeps waiting
// for a key. The module makes one picture at a time.
(function (page) {
  'use strict';

  const k_slice_ms = 30;

  function rgbaCanvas(rgba, w, h) {
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const ctx = c.getContext('2d');
    const img = ctx.createImageData(w, h);
    img.data.set(rgba);
    ctx.putImageData(img, 0, 0);
    return c;
  }

  // Resolves once the browser has painted what the page shows now.
  function afterPaint() {
    return new Promise(function (resolve) {
      requestAnimationFrame(function () { setTimeout(resolve, 0); });
    });
  }

  // `Module`, `bytes`: the module and its moduleBytes; `running()`:
  // whether the program runs. The module hands a finished picture to
  // take(rgba, w, h) (Module.orbiHost.picture).
  function Pictures(Module, bytes, running) {
    let callback = null;
    let busy = false;

    this.take = function (rgba, w, h) {
      if (callback) callback(rgba, w, h);
    };

    // Starts a picture: null, or why not.
    function begin(o, crop) {
      return bytes.takeString(Module._orbi_worksheet_picture(o.scale || 1, o.white ? 1 : 0, o.labels ? 1 : 0,
        o.numbers ? 1 : 0, crop));
    }

    // The picture drawn at once, for the printed sheet: the browser lays
    // the page out for print right after beforeprint, so there is no time
    // for slices. A canvas, or null when there is no model to draw or a
    // picture is being drawn in slices.
    this.now = function (o) {
      if (busy || !running() || !Module._orbi_worksheet_picture) return null;
      if (begin(o, 0) !== null) return null;
      let drawn = null;
      callback = function (rgba, w, h) { drawn = rgbaCanvas(rgba, w, h); };
      let done = 0;
      while (done >= 0 && done < 1000) done = Module._orbi_worksheet_picture_step(1 << 20);
      callback = null;
      return drawn;
    };

    function draw(o, progress) {
      return new Promise(function (resolve, reject) {
        if (!running() || !Module._orbi_worksheet_picture) return reject(new Error('the program is not running'));
        const why = begin(o, o.crop ? 1 : 0);
        if (why !== null) return reject(new Error(why));
        let work = 64;
        const slice = function () {
          if (!running()) return reject(new Error('the program ended'));
          let drawn = null;
          callback = function (rgba, w, h) { drawn = rgbaCanvas(rgba, w, h); };
          const began = performance.now();
          const done = Module._orbi_worksheet_picture_step(work);
          const took = performance.now() - began;
          callback = null;
          if (done === -2) return reject(new Error('there was not enough memory for it'));
          if (done < 0) return reject(new Error('it was not being drawn'));
          if (done < 1000) {
            // Slices of about the same time whatever the model: each next
            // one as much work as fitted in the time.
            work = Math.max(1, Math.min(work * 4, Math.round(work * k_slice_ms / Math.max(took, 1))));
            progress(done);
            return setTimeout(slice, 0);
          }
          if (!drawn) return reject(new Error('no picture was drawn'));
          drawn.toBlob(function (blob) {
            if (!blob) return reject(new Error('the browser could not make a PNG'));
            blob.arrayBuffer().then(function (b) { resolve(new Uint8Array(b)); }, reject);
          }, 'image/png');
        };
        slice();
      });
    }

    // The PNG's bytes, drawn in slices. `ui.start()` and `ui.end()` bracket
    // the drawing; `ui.progress(thousandths)` follows it. The page paints
    // the start before the first slice.
    this.png = function (options, ui) {
      if (busy) return Promise.reject(new Error('a picture is being drawn'));
      busy = true;
      ui.start();
      const finish = function () {
        busy = false;
        ui.end();
      };
      return afterPaint().then(function () { return draw(options || {}, ui.progress); }).then(function (png) {
        finish();
        return png;
      }, function (err) {
        finish();
        throw err;
      });
    };
  }

  page.Pictures = Pictures;
})(window.orbiPage = window.orbiPage || {});
