// The page around the emulated PC: starts the program the page names with
// the module's arguments, draws the frames the backend hands over, and
// wires the panels (one module each, in window.orbiPage) to the module and
// to each other; it offers window.orbilane to scripts and tests. The PC
// itself and everything it shows are the program's; nothing here changes a
// screen, a key or a saved byte.
(function (page) {
  'use strict';

  const params = new URLSearchParams(location.search);
  const program = document.body.dataset.program || 'orbilane';
  const title = program === 'rotaskop' ? 'ROTASKOP' : 'ORBILANE';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  // A page that ROTASKOP's "spin" opens in a frame: the file comes from
  // the page around it, into a folder of its own.
  const spinName = params.get('spin');
  const embedded = spinName !== null && window.parent !== window;
  if (embedded) document.body.classList.add('embedded');
  // Keys from the address (a link anyone may send) play in a copy of the
  // kept folder: nothing reaches the kept folder unless the person keeps
  // it (link_offer.js). A fresh folder is kept nowhere anyway.
  const fresh = params.has('fresh') || embedded;
  const linked = params.has('keys') && !fresh;

  // The program: started once the module runs, ended with its status.
  const run = { started: false, waiting: false, ended: null };
  const running = function () { return run.started && run.ended === null; };
  let image = null;
  let linkOffer = null;
  let tutorialPanel = null;
  let printSheet = null;
  let measurements = null;
  let modelKeeper = null;
  const frameFigures = { frames: 0, workMs: 0, maxWorkMs: 0 };
  // When the program started and when it first waited for a key: how long
  // a keys= script took, for the page's benchmark.
  const timing = { startedMs: null, firstWaitMs: null };

  const args = [program];
  if (params.get('adapter')) args.push('--adapter', params.get('adapter'));
  if (params.has('keys')) args.push('--keys-text', params.get('keys'));
  // The spun file is the one .DAT of the list: Enter spins it.
  else if (embedded) args.push('--keys-text', '<cr>');

  const Module = {
    arguments: args,
    canvas: canvas,
    orbiFresh: fresh,
    // Reads the kept folder into the module's folder before the program
    // starts (web/folder.js).
    orbiLoadFolder: fresh ? null : function (FS, dir) { return folder.load(FS, dir, !linked); },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); say(text, 'error'); },
    orbiHost: {
      showFrame: function (rgba, w, h) {
        if (canvas.width !== w || canvas.height !== h) {
          canvas.width = w;
          canvas.height = h;
          image = null;
        }
        if (!image) image = context.createImageData(w, h);
        image.data.set(rgba);
        context.putImageData(image, 0, 0);
      },
      screenText: function (text) { reader.text(text); },
      screenReading: function (json) { reader.reading(json); },
      waiting: function (now, atCommand) {
        run.waiting = now;
        if (!now) return;
        undoButtons.waiting(atCommand);
        if (tutorialPanel) tutorialPanel.programWaiting();
        if (modelKeeper) modelKeeper.waiting(atCommand);
        if (timing.firstWaitMs === null) timing.firstWaitMs = performance.now();
        // The program has finished what it was given: whatever it wrote
        // is made to last, and the folder's list is brought up to date.
        folder.sync();
        showFiles();
        if (printSheet) printSheet.update();
      },
      fullScreen: function () { toggleFullScreen(); },
      frame: function (workMs) {
        frameFigures.frames += 1;
        frameFigures.workMs += workMs;
        frameFigures.maxWorkMs = Math.max(frameFigures.maxWorkMs, workMs);
      },
      modelChanged: function (json) {
        if (modelKeeper) modelKeeper.modelChanged();
        try {
          measurements = JSON.parse(json);
        } catch (e) {
          say('The measurements could not be read: ' + e, 'error');
          return;
        }
        const body = document.getElementById('measurements-body');
        body.replaceChildren.apply(body, window.orbiMeasurements.measurementElements(measurements));
      },
      historyChanged: function (canUndo, canRedo) { undoButtons.changed(canUndo, canRedo); },
      picture: function (rgba, w, h) { pictures.take(rgba, w, h); },
      ended: function (name, status) {
        run.ended = status;
        if (embedded && window.parent.orbilane) window.parent.orbilane.spinEnded(status);
        run.waiting = false;
        if (tutorialPanel) tutorialPanel.programEnded();
        folder.sync();
        showFiles();
        undoButtons.show();
        const end = title + ' has ended' + (status ? ' (status ' + status + ')' : '') + '.';
        document.getElementById('ended').hidden = false;
        document.getElementById('ended-text').textContent = end;
        say(end, status ? 'error' : 'note');
      },
    },
    onRuntimeInitialized: function () {
      run.started = true;
      timing.startedMs = performance.now();
      canvas.focus();
      if (Module.orbiFolderNotKept)
        say('This browser does not keep the folder (' + Module.orbiFolderNotKept +
            '): its files last until the page is closed.', 'error');
      if (Module.orbiFresh && !embedded) say('A fresh folder: its files last until the page is closed.', 'note');
      const keeper = folder.keeper();
      if (linked) {
        // The documents written at the start are the programs', not the link's.
        if (keeper) keeper.adopt(['ORBI.DOC', 'ORBI.TUT']);
        linkOffer = new window.OrbiLinkOffer(keeper, say, page.fileNames.shown);
      }
      // What this module cannot do is not offered.
      document.querySelectorAll('[data-needs]').forEach(function (e) {
        if (!Module[e.dataset.needs]) e.hidden = true;
      });
      if (embedded) page.SpinFrame.bringSpunFile(Module, spinName, say);
      if (program === 'orbilane') startTutorial();
      // The model on the screen outlasts a reload in a page of the kept
      // folder (not a link's copy, nor a fresh folder).
      if (program === 'orbilane' && !fresh && !linked) modelKeeper = new page.ModelKeeper(keeperIo());
      if (!embedded) modelLinks.open();
      if (program === 'orbilane' && !embedded) {
        printSheet = new window.OrbiPrintSheet({
          modelFile: modelFile,
          measurements: function () { return measurements; },
          pictureNow: pictures.now,
        });
        printSheet.update();
      }
      showFiles();
    },
  };
  window.Module = Module;

  const say = page.messages(document.getElementById('messages'), document.getElementById('status'));
  const bytes = page.moduleBytes(Module);
  const reader = new page.ScreenReader();
  const folder = new page.PageFolder(Module, run, say, function () { showFiles(); });
  const spin = new page.SpinFrame(canvas, params.get('adapter'));
  const filesPanel = new page.FilesPanel(document.getElementById('files'), folder,
    function (path) { return bytes.callWithString(Module._orbi_chemical_name, path); },
    function (name) {
      const got = folder.read(name);
      if (got) page.offerDownload(got, name, 'application/octet-stream');
    },
    // The one-file page has no ROTASKOP page to open in the frame.
    program === 'orbilane' && !embedded && !('singleFile' in document.body.dataset) ? spin.open : null,
    embedded ? null : function (name) { modelLinks.copy(name); });
  const modelLinks = new page.ModelLinks(function (content) {
    const got = bytes.callWithBytes(Module._orbi_chemical_about, content);
    if (got.error) return { error: got.error };
    const tab = got.text.indexOf('\t');
    if (got.text[0] !== '+' || tab < 0) return { error: got.text.slice(1) };
    return { atoms: Number(got.text.slice(1, tab)), name: got.text.slice(tab + 1).trim() };
  }, folder, say, page.fileNames.shown);
  const upload = page.uploads(Module, bytes, folder, run, say);
  const undoButtons = new page.HistoryButtons(Module, running, say, canvas);
  const toggleFullScreen = page.fullScreen(canvas, say);
  const pictures = new page.Pictures(Module, bytes, running);
  const picturePanel = new page.PicturePanel(pictures, function (options) {
    return window.orbiPictureName.pictureFileName(modelFile(), measurements && measurements.name, options);
  }, page.offerDownload, say);
  page.KeyStrip(Module, bytes, running);
  page.screenFocus(canvas);

  function showFiles() {
    if (!run.started) return;
    if (linkOffer) linkOffer.render();
    filesPanel.show();
  }

  window.addEventListener('beforeunload', function (e) {
    const unkept = linkOffer && linkOffer.unkept() > 0;
    if (!unkept && !(modelKeeper && modelKeeper.unsaved())) return;
    // The browser asks before it drops what this link's page made, or a
    // model built here and not saved (kept for a reload all the same).
    e.preventDefault();
    e.returnValue = '';
  });
  document.getElementById('restart').addEventListener('click', function () { location.reload(); });

  // Plays a key script (the keys= syntax) into the running program as
  // keys= plays: null when it was taken, else why not.
  function typeKeys(script) {
    if (!running()) return 'the program is not running';
    const got = bytes.callWithString(Module._orbi_type_keys, script);
    return got.error || got.text;
  }

  // The file the program last read the model from or wrote it to, as it
  // noted it; null before any.
  function modelFile() {
    if (!running() || !Module._orbi_model_file) return null;
    return bytes.takeString(Module._orbi_model_file());
  }

  // What the model keeper needs of the module and the folder.
  function keeperIo() {
    return {
      modelBytes: function () {
        const at = Module._orbi_model_text();
        if (!at) return null;
        const heap = Module.HEAPU8;
        const n = heap[at] | (heap[at + 1] << 8) | (heap[at + 2] << 16) | (heap[at + 3] << 24);
        const out = heap.slice(at + 4, at + 4 + n);
        Module._free(at);
        return out;
      },
      atoms: function () { return measurements && measurements.atoms ? measurements.atoms.length : 0; },
      savedAs: function () {
        const name = modelFile();
        return name ? folder.read(name) : null;
      },
      savedKey: function () {
        const name = modelFile();
        if (!name) return null;
        try {
          const stat = folder.stat(name);
          return name + '\0' + stat.size + '\0' + stat.mtime.getTime();
        } catch (e) {
          return name;
        }
      },
      restore: function (model) {
        const got = bytes.callWithBytes(Module._orbi_restore_model, model);
        return got.error || got.text;
      },
      say: say,
    };
  }

  // The tutorial panel reads the shipped ORBI.TUT, turned into text by the
  // module's own code page.
  function startTutorial() {
    let text;
    try {
      const got = bytes.callWithBytes(Module._orbi_cp437_to_utf8, Module.FS.readFile('/shipped/ORBI.TUT'));
      if (got.error) throw new Error(got.error);
      text = got.text || '';
    } catch (e) {
      say('The tutorial could not be read: ' + e, 'error');
      return;
    }
    tutorialPanel = new window.OrbiTutorialPanel(text, {
      typeKeys: typeKeys,
      say: say,
      focusScreen: function () { canvas.focus(); },
      // A page reload starts the program afresh in the kept folder; a
      // link's page would play its keys again first.
      restart: linked ? null : function () { location.reload(); },
    });
  }

  window.orbilane = {
    files: folder.names,
    read: folder.read,
    write: folder.write,
    screenText: reader.screenText,
    waiting: function () { return run.started && run.waiting && !folder.syncing() && run.ended === null; },
    ended: function () { return run.ended; },
    sync: folder.sync,
    frames: function () { return Object.assign({}, frameFigures); },
    timing: function () { return Object.assign({}, timing); },
    upload: upload,
    typeKeys: typeKeys,
    tutorialStep: function () { return tutorialPanel ? tutorialPanel.step() : null; },
    measurements: function () { return measurements; },
    picture: picturePanel.picture,
    undo: function () { return undoButtons.act('undo'); },
    redo: function () { return undoButtons.act('redo'); },
    spinEnded: function () { spin.close(); },
    // A link to the folder's file: a promise of { url } or { error }.
    modelLink: function (name) { return modelLinks.linkTo(name); },
  };
})(window.orbiPage = window.orbiPage || {});
