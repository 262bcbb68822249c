// The page around the emulated PC: starts the program the page names,
// draws the frames the backend hands over, keeps the folder in the browser
// and shows it (upload, download, delete, spin in ROTASKOP), the tutorial,
// measurements and picture panels and the Undo and Redo buttons, and
// offers window.orbilane to scripts and tests. The PC itself and
// everything it shows are the program's; nothing here changes a screen, a
// key or a saved byte.
(function () {
  'use strict';

  const params = new URLSearchParams(location.search);
  const program = document.body.dataset.program || 'orbilane';
  const title = program === 'rotaskop' ? 'ROTASKOP' : 'ORBILANE';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const messages = document.getElementById('messages');
  const fileList = document.getElementById('files');
  const uploadInput = document.getElementById('upload');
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

  let image = null;
  let screenText = '';
  // What the module says of the screen beside its text (the highlighted
  // row, the prompt line, a graphics view's face and atoms).
  let reading = null;
  let waiting = false;
  let started = false;
  let endedStatus = null;
  // The kept folder (or a link's copy of it), once read; see kept_folder.js.
  let keeper = null;
  let syncsInFlight = 0;
  // Why the last sync failed, while no later one succeeded.
  let keepFailure = null;
  let linkOffer = null;
  let tutorialPanel = null;
  let printSheet = null;
  // What the program said of its history, and whether it waits for a command.
  const undoState = { canUndo: false, canRedo: false, atCommand: false };
  let measurements = null;
  // File name, size and time of change -> chemical name, read once.
  const chemicalNames = new Map();
  const frameFigures = { frames: 0, workMs: 0, maxWorkMs: 0 };
  // When the program started and when it first waited for a key: how long
  // a keys= script took, for the page's benchmark.
  const timing = { startedMs: null, firstWaitMs: null };

  // A message goes where the eye is, the status line under the screen
  // (read out politely), and into the Messages panel, which keeps the
  // last few.
  const status = document.getElementById('status');
  function say(text, kind) {
    const p = document.createElement('p');
    p.textContent = text;
    p.className = kind || 'note';
    messages.prepend(p);
    while (messages.childElementCount > 6) messages.lastElementChild.remove();
    status.textContent = text;
    status.className = 'status ' + (kind || 'note');
  }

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
    orbiLoadFolder: fresh ? null : function (FS, dir) {
      keeper = new window.OrbiKeptFolder(FS, dir, {
        say: say,
        tracked: !linked,
        wake: function () { if (started) syncFolder(); },
        synced: folderSynced,
      });
      return keeper.load().then(null, function (err) {
        keeper = null;
        throw err;
      });
    },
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
      screenText: function (text) {
        screenText = text;
        showReader();
      },
      screenReading: function (json) {
        try {
          reading = JSON.parse(json);
        } catch (e) {
          return;
        }
        showReader();
      },
      waiting: function (now, atCommand) {
        waiting = now;
        // Whether Undo and Redo can act is known when the program waits;
        // while it works they stay as they were, so they do not flicker.
        if (now) {
          undoState.atCommand = atCommand;
          showHistory();
        }
        if (now && tutorialPanel) tutorialPanel.programWaiting();
        if (now && timing.firstWaitMs === null) timing.firstWaitMs = performance.now();
        // The program has finished what it was given: whatever it wrote
        // is made to last, and the folder's list is brought up to date.
        if (now) {
          syncFolder();
          showFiles();
          if (printSheet) printSheet.update();
        }
      },
      fullScreen: toggleFullScreen,
      frame: function (workMs) {
        frameFigures.frames += 1;
        frameFigures.workMs += workMs;
        frameFigures.maxWorkMs = Math.max(frameFigures.maxWorkMs, workMs);
      },
      modelChanged: function (json) {
        try {
          measurements = JSON.parse(json);
        } catch (e) {
          say('The measurements could not be read: ' + e, 'error');
          return;
        }
        const body = document.getElementById('measurements-body');
        body.replaceChildren.apply(body, window.orbiMeasurements.measurementElements(measurements));
      },
      historyChanged: function (canUndo, canRedo) {
        undoState.canUndo = canUndo;
        undoState.canRedo = canRedo;
        showHistory();
      },
      ended: function (name, status) {
        endedStatus = status;
        if (embedded && window.parent.orbilane) window.parent.orbilane.spinEnded(status);
        waiting = false;
        if (tutorialPanel) tutorialPanel.programEnded();
        syncFolder();
        showFiles();
        showHistory();
        const end = title + ' has ended' + (status ? ' (status ' + status + ')' : '') + '.';
        document.getElementById('ended').hidden = false;
        document.getElementById('ended-text').textContent = end;
        say(end, status ? 'error' : 'note');
      },
    },
    onRuntimeInitialized: function () {
      started = true;
      timing.startedMs = performance.now();
      canvas.focus();
      if (Module.orbiFolderNotKept)
        say('This browser does not keep the folder (' + Module.orbiFolderNotKept +
            '): its files last until the page is closed.', 'error');
      if (Module.orbiFresh && !embedded) say('A fresh folder: its files last until the page is closed.', 'note');
      if (linked) {
        // The documents written at the start are the programs', not the link's.
        if (keeper) keeper.adopt(['ORBI.DOC', 'ORBI.TUT']);
        linkOffer = new window.OrbiLinkOffer(keeper, say, shownName);
      }
      // What this module cannot do is not offered.
      document.querySelectorAll('[data-needs]').forEach(function (e) {
        if (!Module[e.dataset.needs]) e.hidden = true;
      });
      if (embedded) bringSpunFile();
      if (program === 'orbilane') startTutorial();
      if (program === 'orbilane' && !embedded) {
        printSheet = new window.OrbiPrintSheet({
          modelFile: modelFile,
          measurements: function () { return measurements; },
          pictureNow: pictureNow,
        });
        printSheet.update();
      }
      showFiles();
    },
  };
  window.Module = Module;

  function folder() { return Module.orbiFolder; }

  // Alt+Enter and the Full screen button: the screen's frame goes full
  // screen (page.css centres the screen in it at 4:3, with the key strip
  // under it on a touch screen), and comes back.
  function toggleFullScreen() {
    const frame = canvas.closest('.pc');
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (frame.requestFullscreen) {
      frame.requestFullscreen().then(function () { canvas.focus(); }, function (e) {
        say('The browser did not show the screen full screen: ' + e.message, 'error');
      });
    }
  }

  // Keeps what changed in the folder and brings in what other tabs kept
  // (kept_folder.js: one sync at a time, requests during one share the
  // next); settles when that is done, whether it worked or not. A browser
  // that refused the folder at the start is not asked again; a link's copy
  // keeps nothing by itself.
  function syncFolder() {
    if (!keeper || !keeper.tracked || Module.orbiFolderNotKept) {
      showFiles();
      return Promise.resolve({ refused: [] });
    }
    syncsInFlight += 1;
    return keeper.sync().then(function (result) {
      syncsInFlight -= 1;
      return result;
    });
  }

  // After every sync of the kept folder: a failure is said once (and its
  // end), with everything still in memory to be kept by the next sync.
  function folderSynced(result) {
    if (result.error) {
      const why = window.OrbiKeptFolder.reason(result.error);
      if (keepFailure !== why) {
        say('The folder could not be kept (' + why + '). Its files are still here in this page; ' +
            'they are kept at the next save that succeeds.', 'error');
      }
      keepFailure = why;
    } else if (keepFailure !== null) {
      keepFailure = null;
      say('The folder is kept again: every file in it is saved in this browser.');
    }
    for (const name of result.refused || []) {
      say(shownName(name) + ' was not brought in: another tab kept a file of that name first; this folder now ' +
          'holds that one. Nothing was changed.', 'error');
    }
    showFiles();
  }

  function validName(name) {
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
  function shownName(name) {
    return String(name).replace(unshowable, function (ch) { return '<' + codePoint(ch) + '>'; });
  }

  function names() {
    if (!started) return [];
    return Module.FS.readdir(folder()).filter(function (n) {
      if (n[0] === '.') return false;
      try {
        return Module.FS.isFile(Module.FS.stat(folder() + '/' + n).mode);
      } catch (e) {
        return false;
      }
    }).sort();
  }

  function readFile(name) {
    if (!started || !validName(name)) return null;
    try {
      return Module.FS.readFile(folder() + '/' + name);
    } catch (e) {
      return null;
    }
  }

  function writeFile(name, bytes) {
    if (!started) throw new Error('the program has not started yet');
    if (!validName(name)) throw new Error('not a file name: ' + name);
    Module.FS.writeFile(folder() + '/' + name, bytes);
    showFiles();
    return syncFolder();
  }

  // Calls a module function with one string: { result } with what it
  // returned, or { error } when there was no memory for the string. Not
  // ccall: while the program sleeps, ccall would hand back a promise.
  function passString(fn, text) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    if (!at) return { error: 'there is not enough memory' };
    Module.stringToUTF8(text, at, size);
    const result = fn(at);
    Module._free(at);
    return { result: result };
  }

  // Calls a module function with bytes and their length, as passString
  // does with a string.
  function passBytes(fn, bytes) {
    const at = Module._malloc(Math.max(bytes.length, 1));
    if (!at) return { error: 'there is not enough memory' };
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

  // Calls a module function that takes one string and returns a string it
  // made (or null), freed here.
  function callWithString(fn, text) {
    const called = passString(fn, text);
    if (called.error) return called;
    return { text: takeString(called.result) };
  }

  // The chemical name a .DAT file holds, read by the programs' own code:
  // { name } or { error }; null for other files.
  function chemicalName(name) {
    if (!/\.dat$/i.test(name)) return null;
    const stat = Module.FS.stat(folder() + '/' + name);
    const key = name + '\0' + stat.size + '\0' + stat.mtime.getTime();
    if (!chemicalNames.has(key)) {
      const got = callWithString(Module._orbi_chemical_name, folder() + '/' + name);
      if (got.error || got.text === null) return null;
      const text = got.text;
      chemicalNames.set(key, text[0] === '+' ? { name: text.slice(1).trim() } : { error: text.slice(1) });
    }
    return chemicalNames.get(key);
  }

  function showFiles() {
    if (!started) return;
    if (linkOffer) linkOffer.render();
    const rows = names().map(function (name) {
      const li = document.createElement('li');
      const about = document.createElement('div');
      about.className = 'about';
      const label = document.createElement('span');
      label.className = 'name';
      label.textContent = name;
      const size = document.createElement('span');
      size.className = 'size';
      size.textContent = Module.FS.stat(folder() + '/' + name).size + ' bytes';
      about.append(label, size);
      const chemical = chemicalName(name);
      if (chemical) {
        const c = document.createElement('span');
        c.className = chemical.error ? 'chemical error' : 'chemical';
        c.textContent = chemical.error ? 'not readable: ' + chemical.error : chemical.name || '(no name)';
        about.append(c);
      }
      const down = document.createElement('button');
      down.textContent = 'Download';
      down.setAttribute('aria-label', 'Download ' + name);
      down.onclick = function () { download(name); };
      const del = document.createElement('button');
      del.textContent = 'Delete';
      del.setAttribute('aria-label', 'Delete ' + name);
      del.onclick = function () { remove(name); };
      const buttons = document.createElement('div');
      buttons.className = 'buttons';
      buttons.append(down, del);
      if (chemical && !chemical.error && program === 'orbilane' && !embedded) {
        const spin = document.createElement('button');
        spin.textContent = 'Spin in ROTASKOP';
        spin.setAttribute('aria-label', 'Spin ' + name + ' in ROTASKOP');
        spin.onclick = function () { spinInRotaskop(name, spin); };
        buttons.append(spin);
      }
      li.append(about, buttons);
      return li;
    });
    fileList.replaceChildren.apply(fileList, rows);
  }

  // Hands bytes to the browser as a file to save under `name`.
  function offerDownload(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
  }

  function download(name) {
    const bytes = readFile(name);
    if (!bytes) return;
    offerDownload(bytes, name, 'application/octet-stream');
  }

  function remove(name) {
    if (!confirm('Delete ' + name + ' from the folder? It cannot be brought back.')) return;
    try {
      Module.FS.unlink(folder() + '/' + name);
      say(name + ' was deleted.');
    } catch (e) {
      say(name + ' could not be deleted: ' + e, 'error');
    }
    showFiles();
    syncFolder();
  }

  // A file from the person's computer goes into the folder only whole, only
  // as a new name, and only when it is a chemical file the programs read.
  // The name is looked at again when the file is written, after what other
  // tabs kept has come in: the program or another tab may have saved that
  // name while the file was being read, and an upload replaces nothing.
  async function upload(file) {
    const name = String(file.name);
    const refuse = function (why) {
      say(shownName(name) + ' was not brought in: ' + why + ' Nothing was changed.', 'error');
    };
    const taken = function () {
      return names().some(function (n) { return n.toLowerCase() === name.toLowerCase(); });
    };
    const alreadyThere = 'the folder has a file of that name already; delete it first or rename the upload.';
    if (!started) return refuse('the program has not started yet.');
    const odd = name.match(unshowable);
    if (odd) {
      return refuse('its name holds ' + odd.map(codePoint).filter(function (c, i, all) { return all.indexOf(c) === i; })
        .join(', ') + ', which the programs\' file list cannot show.');
    }
    if (!validName(name)) return refuse('that is not a name a file can have here.');
    if (!/\.dat$/i.test(name)) return refuse('only chemical files (.DAT) can be brought in.');
    const limit = Module._orbi_upload_limit();
    if (file.size > limit) return refuse('it is larger than the programs read (' + limit / 1048576 + ' MB).');
    if (taken()) return refuse(alreadyThere);
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      return refuse('it could not be read (' + e + ').');
    }
    const looked = passBytes(Module._orbi_upload_refusal, bytes);
    if (looked.error) return refuse(looked.error + ' to look at it.');
    const why = takeString(looked.result);
    if (why !== null) return refuse('it is not a chemical file: ' + why);
    await syncFolder();
    // The name again, at the moment of writing.
    if (taken()) return refuse(alreadyThere);
    Module.FS.writeFile(folder() + '/' + name, bytes);
    if (keeper && keeper.tracked) keeper.broughtIn(name);
    showFiles();
    const result = await syncFolder();
    // Refused when another tab kept that name first (said by folderSynced).
    if ((result.refused || []).indexOf(name) >= 0) return;
    say(shownName(name) + ' was brought into the folder.');
  }

  uploadInput.addEventListener('change', async function () {
    for (const f of Array.from(uploadInput.files)) await upload(f);
    uploadInput.value = '';
  });
  document.addEventListener('dragover', function (e) {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', function () { document.body.classList.remove('dropping'); });
  document.addEventListener('drop', async function (e) {
    e.preventDefault();
    document.body.classList.remove('dropping');
    for (const f of Array.from(e.dataTransfer.files)) await upload(f);
  });
  // Leaving the page (a closed tab, a phone putting it away) keeps what
  // changed here, as far as the browser lets the last sync finish; coming
  // back brings in what other tabs kept meanwhile.
  document.addEventListener('visibilitychange', function () {
    if (started) syncFolder();
  });
  window.addEventListener('beforeunload', function (e) {
    if (!linkOffer || linkOffer.unkept() === 0) return;
    // The browser asks before it drops what this link's page made.
    e.preventDefault();
    e.returnValue = '';
  });
  canvas.addEventListener('mousedown', function () { canvas.focus(); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.getElementById('restart').addEventListener('click', function () { location.reload(); });

  // Plays a key script (the keys= syntax) into the running program as
  // keys= plays: null when it was taken, else why not.
  function typeKeys(script) {
    if (!started || endedStatus !== null) return 'the program is not running';
    const got = callWithString(Module._orbi_type_keys, script);
    return got.error || got.text;
  }

  function startTutorial() {
    let text;
    try {
      const bytes = Module.FS.readFile('/shipped/ORBI.TUT');
      const converted = passBytes(Module._orbi_cp437_to_utf8, bytes);
      if (converted.error) throw new Error(converted.error);
      text = takeString(converted.result) || '';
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

  // ROTASKOP spins a file in a frame over the page: a module of its own
  // with a folder of its own holding a copy of the file, so nothing it does
  // reaches the running ORBILANE or its folder.
  const spinDialog = document.getElementById('spin');
  const spinFrame = document.getElementById('spin-frame');
  let spinOpener = null;

  function spinInRotaskop(name, opener) {
    spinOpener = opener;
    const query = new URLSearchParams({ spin: name });
    if (params.get('adapter')) query.set('adapter', params.get('adapter'));
    spinFrame.src = 'rotaskop.html?' + query.toString();
    document.getElementById('spin-heading').textContent = 'ROTASKOP: ' + name;
    spinDialog.showModal();
    spinFrame.focus();
  }

  function closeSpin() {
    if (!spinDialog.open) return;
    spinDialog.close();
  }

  if (spinDialog) {
    spinDialog.addEventListener('close', function () {
      spinFrame.src = 'about:blank';
      if (spinOpener && spinOpener.isConnected) spinOpener.focus();
      else canvas.focus();
      spinOpener = null;
    });
    document.getElementById('spin-close').addEventListener('click', closeSpin);
    spinFrame.addEventListener('load', function () {
      // The frame's screen takes the keys at once.
      try {
        const inner = spinFrame.contentDocument && spinFrame.contentDocument.getElementById('screen');
        if (inner) inner.focus();
      } catch (e) { /* not our page */ }
    });
  }

  // In the frame: the file to spin, copied from the page around it.
  function bringSpunFile() {
    let bytes = null;
    try {
      bytes = window.parent.orbilane.read(spinName);
    } catch (e) { /* said below */ }
    if (!bytes || !validName(spinName)) {
      say(spinName + ' could not be had from the page.', 'error');
      return;
    }
    Module.FS.writeFile(folder() + '/' + spinName, bytes);
  }

  // Shift+Tab leaves the screen for the first control after it, so the
  // panels are reached from the keyboard alone (Tab itself is the
  // program's); with none on the page (the spin frame) the browser moves
  // the focus on.
  const focusable = 'button:not([disabled]), a[href], input, summary, [tabindex]:not([tabindex="-1"])';
  document.addEventListener('keydown', function (e) {
    if (e.target !== canvas || e.key !== 'Tab' || !e.shiftKey) return;
    e.stopPropagation();
    const after = Array.from(document.querySelectorAll(focusable)).find(function (el) {
      return el !== canvas && (canvas.compareDocumentPosition(el) & Node.DOCUMENT_POSITION_FOLLOWING) &&
        el.getClientRects().length > 0;
    });
    if (after) {
      e.preventDefault();
      after.focus();
    }
  }, true);

  // The screen as text, for screen readers: the 80 x 25 text after every
  // key (a graphics view says its face and the atoms drawn instead of the
  // picture), and the highlighted row and the prompt line announced when
  // they change.
  const readerLines = document.getElementById('reader-lines');
  const readerView = document.getElementById('reader-view');
  const readerHighlight = document.getElementById('reader-highlight');
  const readerPrompt = document.getElementById('reader-prompt');
  let readerShown = null;

  function paragraph(text) {
    const p = document.createElement('p');
    p.textContent = text;
    return p;
  }

  function showReader() {
    const r = reading || { graphics: false, textShown: true, highlight: '', prompt: '', face: '', atoms: [] };
    // Window frames are drawing, not text: a reader would spell out every
    // line of them. Their titles stay.
    const lines = !r.textShown ? [] : screenText.split('\n').map(function (l) {
      return l.replace(/[\u2500-\u259f]+/g, ' ').replace(/ {2,}/g, '  ').trim();
    }).filter(Boolean);
    const view = [];
    if (r.graphics) {
      view.push(paragraph('Graphics view' + (r.face ? ', face ' + r.face : '') + '.'));
      if (r.atoms.length > 0) {
        view.push(paragraph(r.atoms.length + (r.atoms.length === 1 ? ' atom' : ' atoms') + ' drawn, back to front:'));
        const list = document.createElement('ul');
        list.append.apply(list, r.atoms.map(function (a) {
          const li = document.createElement('li');
          li.textContent = a.symbol + ' ' + a.number;
          return li;
        }));
        view.push(list);
      } else {
        view.push(paragraph('No atoms drawn.'));
      }
    }
    const key = JSON.stringify([lines, r]);
    if (key === readerShown) return;
    readerShown = key;
    readerView.replaceChildren.apply(readerView, view);
    readerLines.replaceChildren.apply(readerLines, lines.map(paragraph));
    const highlight = r.highlight ? 'Highlighted: ' + r.highlight : '';
    if (readerHighlight.textContent !== highlight) readerHighlight.textContent = highlight;
    const prompt = r.prompt ? 'Prompt: ' + r.prompt : '';
    if (readerPrompt.textContent !== prompt) readerPrompt.textContent = prompt;
  }

  // The key strip of a touch screen: each key goes to the program as the
  // same key pressed on the screen would; held down, it repeats as a held
  // key does (the PC's typematic delay, then its rate). Keyboard brings up
  // the device's own keyboard: what is typed there goes to the program key
  // by key, named keys as themselves, characters as typed.
  const touch = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  const keyStrip = document.getElementById('keystrip');
  if (touch) {
    document.body.classList.add('touch');
    keyStrip.hidden = false;
  }
  const typed = document.getElementById('typed');
  const k_repeat_delay_ms = 500;
  const k_repeat_every_ms = 92;  // about 10.9 a second

  function pressKey(key) {
    if (!started || endedStatus !== null || !Module._orbi_press_key) return false;
    return !!passString(Module._orbi_press_key, key).result;
  }

  keyStrip.querySelectorAll('button[data-key]').forEach(function (button) {
    const key = button.dataset.key;
    let timer = null;
    const stop = function () {
      clearTimeout(timer);
      clearInterval(timer);
      timer = null;
    };
    button.addEventListener('pointerdown', function (e) {
      if (e.button !== 0) return;
      stop();
      pressKey(key);
      timer = setTimeout(function () {
        timer = setInterval(function () { pressKey(key); }, k_repeat_every_ms);
      }, k_repeat_delay_ms);
    });
    ['pointerup', 'pointercancel', 'pointerleave'].forEach(function (type) { button.addEventListener(type, stop); });
    // The focus stays where it was (the device's keyboard stays up).
    button.addEventListener('touchstart', function (e) { e.preventDefault(); }, { passive: false });
    button.addEventListener('mousedown', function (e) { e.preventDefault(); });
    // Enter or Space on the focused button (a keyboard beside the touch
    // screen) presses the key once; a tap or a click was taken at
    // pointerdown.
    button.addEventListener('click', function (e) {
      if (e.detail === 0) pressKey(key);
    });
  });

  document.getElementById('keyboard-open').addEventListener('click', function () {
    typed.focus();
  });
  const namedKeys = new Set(['Enter', 'Escape', 'Backspace', 'Tab', 'ArrowUp', 'ArrowDown', 'ArrowLeft',
    'ArrowRight', 'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete']);
  typed.addEventListener('keydown', function (e) {
    if (e.isComposing || e.metaKey || e.ctrlKey || e.altKey) return;
    if (namedKeys.has(e.key) || /^F([1-9]|10)$/.test(e.key)) {
      e.preventDefault();
      pressKey(e.key);
    }
  });
  // Characters come as input, with or without a keydown before them (a
  // soft keyboard often sends none); a composed word goes when it is done.
  const sendTyped = function () {
    const text = typed.value;
    typed.value = '';
    for (const ch of text) pressKey(ch);
  };
  typed.addEventListener('input', function (e) {
    if (!e.isComposing) sendTyped();
  });
  typed.addEventListener('compositionend', sendTyped);

  // Undo and Redo are the host's: the program takes them at its command
  // loop and nowhere else, so the buttons act only while it waits there.
  function showHistory() {
    const running = started && endedStatus === null;
    document.getElementById('undo').disabled = !(running && undoState.atCommand && undoState.canUndo);
    document.getElementById('redo').disabled = !(running && undoState.atCommand && undoState.canRedo);
  }

  function hostAction(which) {
    if (!started || endedStatus !== null || !Module._orbi_host_action) return false;
    const taken = !!Module._orbi_host_action(which === 'redo' ? 1 : 0);
    if (!taken) say((which === 'redo' ? 'Redo' : 'Undo') + ' works when ORBILANE waits for a command.', 'error');
    return taken;
  }
  // A click hands the keyboard back to the screen, which shows what the
  // click did; from the keyboard the focus stays on the button.
  document.getElementById('undo').addEventListener('click', function (e) {
    hostAction('undo');
    if (e.detail > 0) canvas.focus();
  });
  document.getElementById('redo').addEventListener('click', function (e) {
    hostAction('redo');
    if (e.detail > 0) canvas.focus();
  });
  document.getElementById('full-screen').addEventListener('click', toggleFullScreen);

  // Save picture: the module draws the model as the program shows it, in
  // the size and with the options asked for; the browser encodes the PNG.
  // A large model takes seconds, so the module draws it a slice at a time
  // and the page gets the main thread back between slices: it paints the
  // progress note, takes clicks, and the program goes on with its keys
  // (the picture is made from a copy of the model taken at the start).
  // The slices are plain calls into the module that never sleep, which is
  // safe while the program itself sleeps waiting for a key.
  const k_slice_ms = 30;
  let pictureCallback = null;
  let pictureBusy = false;
  Module.orbiHost.picture = function (rgba, w, h) {
    if (pictureCallback) pictureCallback(rgba, w, h);
  };
  const pictureNote = document.createElement('p');
  pictureNote.id = 'picture-progress';
  pictureNote.className = 'note orbilane-only';
  pictureNote.setAttribute('role', 'status');
  pictureNote.hidden = true;
  document.getElementById('picture').after(pictureNote);
  const pictureSave = document.getElementById('picture-save');

  // Resolves once the browser has painted what the page shows now.
  function afterPaint() {
    return new Promise(function (resolve) {
      requestAnimationFrame(function () { setTimeout(resolve, 0); });
    });
  }

  function showPictureProgress(thousandths) {
    pictureNote.textContent = 'Drawing the picture…' +
      (thousandths > 0 ? ' ' + Math.floor(thousandths / 10) + ' %' : '');
  }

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

  // The picture drawn at once, for the printed sheet: the browser lays the
  // page out for print right after beforeprint, so there is no time for
  // slices. A canvas, or null when there is no model to draw or Save
  // picture is drawing one (the module makes one picture at a time).
  function pictureNow(o) {
    if (pictureBusy || !started || endedStatus !== null || !Module._orbi_worksheet_picture) return null;
    const why = takeString(
      Module._orbi_worksheet_picture(o.scale || 1, o.white ? 1 : 0, o.labels ? 1 : 0, o.numbers ? 1 : 0));
    if (why !== null) return null;
    let drawn = null;
    pictureCallback = function (rgba, w, h) { drawn = rgbaCanvas(rgba, w, h); };
    let done = 0;
    while (done >= 0 && done < 1000) done = Module._orbi_worksheet_picture_step(1 << 20);
    pictureCallback = null;
    return drawn;
  }

  function drawPicture(o) {
    return new Promise(function (resolve, reject) {
      if (!started || endedStatus !== null || !Module._orbi_worksheet_picture)
        return reject(new Error('the program is not running'));
      const why = takeString(
        Module._orbi_worksheet_picture(o.scale || 1, o.white ? 1 : 0, o.labels ? 1 : 0, o.numbers ? 1 : 0,
          o.crop ? 1 : 0));
      if (why !== null) return reject(new Error(why));
      let work = 64;
      const slice = function () {
        if (endedStatus !== null) return reject(new Error('the program ended'));
        let drawn = null;
        pictureCallback = function (rgba, w, h) { drawn = rgbaCanvas(rgba, w, h); };
        const began = performance.now();
        const done = Module._orbi_worksheet_picture_step(work);
        const took = performance.now() - began;
        pictureCallback = null;
        if (done === -2) return reject(new Error('there was not enough memory for it'));
        if (done < 0) return reject(new Error('it was not being drawn'));
        if (done < 1000) {
          // Slices of about the same time whatever the model: each next
          // one as much work as fitted in the time.
          work = Math.max(1, Math.min(work * 4, Math.round(work * k_slice_ms / Math.max(took, 1))));
          showPictureProgress(done);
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

  function picture(options) {
    if (pictureBusy) return Promise.reject(new Error('a picture is being drawn'));
    pictureBusy = true;
    pictureSave.disabled = true;
    showPictureProgress(0);
    pictureNote.hidden = false;
    const finish = function () {
      pictureBusy = false;
      pictureSave.disabled = false;
      pictureNote.hidden = true;
    };
    return afterPaint().then(function () { return drawPicture(options || {}); }).then(function (png) {
      finish();
      return png;
    }, function (err) {
      finish();
      throw err;
    });
  }

  // The file the program last read the model from or wrote it to, as it
  // noted it; null before any.
  function modelFile() {
    if (!started || endedStatus !== null || !Module._orbi_model_file) return null;
    return takeString(Module._orbi_model_file());
  }

  function pictureName(options) {
    return window.orbiPictureName.pictureFileName(modelFile(), measurements && measurements.name, options);
  }

  const pictureForm = document.getElementById('picture');
  const pictureOpen = document.getElementById('picture-open');
  function showPictureForm(open) {
    pictureForm.hidden = !open;
    pictureOpen.setAttribute('aria-expanded', String(open));
    if (open) pictureForm.querySelector('input').focus();
    else pictureOpen.focus();
  }
  pictureOpen.addEventListener('click', function () { showPictureForm(pictureForm.hidden); });
  // A white picture is for a worksheet, cropped unless asked otherwise:
  // Crop follows White until it is set by hand.
  let cropSetByHand = false;
  pictureForm.elements.crop.addEventListener('change', function () { cropSetByHand = true; });
  pictureForm.elements.white.addEventListener('change', function () {
    if (!cropSetByHand) pictureForm.elements.crop.checked = pictureForm.elements.white.checked;
  });
  document.getElementById('picture-cancel').addEventListener('click', function () { showPictureForm(false); });
  pictureForm.addEventListener('submit', function (e) {
    e.preventDefault();
    const f = pictureForm.elements;
    const options = {
      scale: Number(f.scale.value), white: f.white.checked, labels: f.labels.checked || f.numbers.checked,
      numbers: f.numbers.checked, crop: f.crop.checked,
    };
    // Named after the model as it was when Save was pressed, as drawn.
    const name = pictureName(options);
    picture(options).then(function (png) {
      offerDownload(png, name, 'image/png');
      say('The picture was saved as ' + name + '.');
      showPictureForm(false);
    }, function (err) {
      say('No picture was saved: ' + err.message + '.', 'error');
    });
  });

  window.orbilane = {
    files: names,
    read: readFile,
    write: writeFile,
    screenText: function () { return screenText; },
    waiting: function () { return started && waiting && syncsInFlight === 0 && endedStatus === null; },
    ended: function () { return endedStatus; },
    sync: syncFolder,
    frames: function () { return Object.assign({}, frameFigures); },
    timing: function () { return Object.assign({}, timing); },
    upload: upload,
    typeKeys: typeKeys,
    tutorialStep: function () { return tutorialPanel ? tutorialPanel.step() : null; },
    measurements: function () { return measurements; },
    picture: picture,
    undo: function () { return hostAction('undo'); },
    redo: function () { return hostAction('redo'); },
    spinEnded: function () { closeSpin(); },
  };
})();
