// The page around the emulated PC: starts the program the page names,
// draws the frames the backend hands over, keeps the folder in the browser
// and shows it (upload, download, delete), and offers window.orbilane to
// scripts and tests. The PC itself and everything it shows are the
// program's; nothing here changes a screen, a key or a saved byte.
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

  let image = null;
  let screenText = '';
  let waiting = false;
  let started = false;
  let endedStatus = null;
  let syncing = null;
  let syncAgain = false;
  const frameFigures = { frames: 0, workMs: 0, maxWorkMs: 0 };
  // When the program started and when it first waited for a key: how long
  // a keys= script took, for the page's benchmark.
  const timing = { startedMs: null, firstWaitMs: null };

  function say(text, kind) {
    const p = document.createElement('p');
    p.textContent = text;
    p.className = kind || 'note';
    messages.prepend(p);
    while (messages.childElementCount > 6) messages.lastElementChild.remove();
  }

  const args = [program];
  if (params.get('adapter')) args.push('--adapter', params.get('adapter'));
  if (params.has('keys')) args.push('--keys-text', params.get('keys'));

  const Module = {
    arguments: args,
    canvas: canvas,
    orbiFresh: params.has('fresh'),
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
      screenText: function (text) { screenText = text; },
      waiting: function (now) {
        waiting = now;
        if (now && timing.firstWaitMs === null) timing.firstWaitMs = performance.now();
        // The program has finished what it was given: whatever it wrote
        // is made to last, and the folder's list is brought up to date.
        if (now) {
          syncFolder();
          showFiles();
        }
      },
      fullScreen: function () {
        // The screen's frame goes full screen, so the screen keeps its 4:3.
        const frame = canvas.parentElement;
        if (document.fullscreenElement) document.exitFullscreen();
        else if (frame.requestFullscreen) frame.requestFullscreen();
      },
      frame: function (workMs) {
        frameFigures.frames += 1;
        frameFigures.workMs += workMs;
        frameFigures.maxWorkMs = Math.max(frameFigures.maxWorkMs, workMs);
      },
      ended: function (name, status) {
        endedStatus = status;
        waiting = false;
        syncFolder();
        showFiles();
        document.getElementById('ended').hidden = false;
        document.getElementById('ended-text').textContent =
          title + ' has ended' + (status ? ' (status ' + status + ')' : '') + '.';
      },
    },
    onRuntimeInitialized: function () {
      started = true;
      timing.startedMs = performance.now();
      canvas.focus();
      if (Module.orbiFolderNotKept)
        say('This browser does not keep the folder (' + Module.orbiFolderNotKept +
            '): its files last until the page is closed.', 'error');
      if (Module.orbiFresh) say('A fresh folder: its files last until the page is closed.', 'note');
      showFiles();
    },
  };
  window.Module = Module;

  function folder() { return Module.orbiFolder; }

  // One sync at a time; a request during one runs once more after it.
  // A browser that refused the folder at the start is not asked again.
  function syncFolder() {
    if (Module.orbiFolderNotKept) return Promise.resolve();
    if (syncing) {
      syncAgain = true;
      return syncing;
    }
    syncing = new Promise(function (resolve) {
      Module.FS.syncfs(false, function (err) {
        if (err) say('The folder could not be kept: ' + err, 'error');
        resolve();
      });
    }).then(function () {
      syncing = null;
      if (syncAgain) {
        syncAgain = false;
        return syncFolder();
      }
    });
    return syncing;
  }

  function validName(name) {
    return typeof name === 'string' && name.length > 0 && name.length <= 255 &&
      name.indexOf('/') < 0 && name[0] !== '.' && name.indexOf('\0') < 0;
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

  function showFiles() {
    if (!started) return;
    const rows = names().map(function (name) {
      const li = document.createElement('li');
      const label = document.createElement('span');
      label.className = 'name';
      label.textContent = name;
      const size = document.createElement('span');
      size.className = 'size';
      size.textContent = Module.FS.stat(folder() + '/' + name).size + ' bytes';
      const down = document.createElement('button');
      down.textContent = 'Download';
      down.setAttribute('aria-label', 'Download ' + name);
      down.onclick = function () { download(name); };
      const del = document.createElement('button');
      del.textContent = 'Delete';
      del.setAttribute('aria-label', 'Delete ' + name);
      del.onclick = function () { remove(name); };
      li.append(label, size, down, del);
      return li;
    });
    fileList.replaceChildren.apply(fileList, rows);
  }

  function download(name) {
    const bytes = readFile(name);
    if (!bytes) return;
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 1000);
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
  async function upload(file) {
    const name = file.name;
    const refuse = function (why) { say(name + ' was not brought in: ' + why + ' Nothing was changed.', 'error'); };
    if (!started) return refuse('the program has not started yet.');
    if (!validName(name)) return refuse('that is not a name a file can have here.');
    if (!/\.dat$/i.test(name)) return refuse('only chemical files (.DAT) can be brought in.');
    const limit = Module._orbi_upload_limit();
    if (file.size > limit) return refuse('it is larger than the programs read (' + limit / 1048576 + ' MB).');
    if (names().some(function (n) { return n.toLowerCase() === name.toLowerCase(); }))
      return refuse('the folder has a file of that name already; delete it first or rename the upload.');
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (e) {
      return refuse('it could not be read (' + e + ').');
    }
    const at = Module._malloc(Math.max(bytes.length, 1));
    if (!at) return refuse('there is not enough memory to look at it.');
    Module.HEAPU8.set(bytes, at);
    const why = Module._orbi_upload_refusal(at, bytes.length);
    Module._free(at);
    if (why) {
      const text = Module.UTF8ToString(why);
      Module._free(why);
      return refuse('it is not a chemical file: ' + text);
    }
    await writeFile(name, bytes);
    say(name + ' was brought into the folder.');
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
  // Leaving the page (a closed tab, a phone putting it away) keeps what is
  // there, as far as the browser lets the last sync finish.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && started) syncFolder();
  });
  canvas.addEventListener('mousedown', function () { canvas.focus(); });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.getElementById('restart').addEventListener('click', function () { location.reload(); });

  window.orbilane = {
    files: names,
    read: readFile,
    write: writeFile,
    screenText: function () { return screenText; },
    waiting: function () { return started && waiting && !syncing && endedStatus === null; },
    ended: function () { return endedStatus; },
    sync: syncFolder,
    frames: function () { return Object.assign({}, frameFigures); },
    timing: function () { return Object.assign({}, timing); },
    upload: upload,
  };
})();
