// The programs' folder as the page sees it: its files, read and written
// by name, and kept in the browser through a KeptFolder (kept_folder.js)
// when the browser keeps one. A sync failure is said once (and its end),
// with everything still in memory to be kept by the next sync that works.
(function (page) {
  'use strict';

  // `Module`: the module, whose FS and orbiFolder hold the files; `run`:
  // { started, ended } of the program; `say(text, kind)`: a message;
  // `changed()`: the folder's list may have changed (the Files panel).
  function PageFolder(Module, run, say, changed) {
    const names = page.fileNames;
    // The kept folder (or a link's copy of it), once read.
    let keeper = null;
    let syncsInFlight = 0;
    // Why the last sync failed, while no later one succeeded.
    let keepFailure = null;

    function path(name) {
      return Module.orbiFolder + '/' + name;
    }

    // Reads the kept folder into the module's folder before the program
    // starts (web/folder.js). `tracked`: false for a link's copy.
    this.load = function (FS, dir, tracked) {
      keeper = new window.OrbiKeptFolder(FS, dir, {
        say: say,
        tracked: tracked,
        wake: function () { if (run.started) sync(); },
        synced: synced,
      });
      return keeper.load().then(null, function (err) {
        keeper = null;
        throw err;
      });
    };

    // The KeptFolder, or null when the browser keeps none.
    this.keeper = function () { return keeper; };

    // Keeps what changed in the folder and brings in what other tabs kept
    // (kept_folder.js: one sync at a time, requests during one share the
    // next); settles when that is done, whether it worked or not. A
    // browser that refused the folder at the start is not asked again; a
    // link's copy keeps nothing by itself.
    function sync() {
      if (!keeper || !keeper.tracked || Module.orbiFolderNotKept) {
        changed();
        return Promise.resolve({ refused: [] });
      }
      syncsInFlight += 1;
      return keeper.sync().then(function (result) {
        syncsInFlight -= 1;
        return result;
      });
    }
    this.sync = sync;

    this.syncing = function () { return syncsInFlight > 0; };

    function synced(result) {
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
        say(names.shown(name) + ' was not brought in: another tab kept a file of that name first; this folder ' +
            'now holds that one. Nothing was changed.', 'error');
      }
      changed();
    }

    this.path = path;

    // The folder's files, sorted; none before the program starts.
    this.names = function () {
      if (!run.started) return [];
      return Module.FS.readdir(Module.orbiFolder).filter(function (n) {
        if (n[0] === '.') return false;
        try {
          return Module.FS.isFile(Module.FS.stat(path(n)).mode);
        } catch (e) {
          return false;
        }
      }).sort();
    };

    this.stat = function (name) {
      return Module.FS.stat(path(name));
    };

    this.read = function (name) {
      if (!run.started || !names.valid(name)) return null;
      try {
        return Module.FS.readFile(path(name));
      } catch (e) {
        return null;
      }
    };

    // Writes a file and keeps it (the promise of sync).
    this.write = function (name, bytes) {
      if (!run.started) throw new Error('the program has not started yet');
      if (!names.valid(name)) throw new Error('not a file name: ' + name);
      Module.FS.writeFile(path(name), bytes);
      changed();
      return sync();
    };

    // A file brought in from the person's computer: written, not yet kept;
    // kept only as a new name (KeptFolder.broughtIn).
    this.bringIn = function (name, bytes) {
      Module.FS.writeFile(path(name), bytes);
      if (keeper && keeper.tracked) keeper.broughtIn(name);
      changed();
    };

    // Deletes a file and says so; kept at the sync.
    this.remove = function (name) {
      try {
        Module.FS.unlink(path(name));
        say(name + ' was deleted.');
      } catch (e) {
        say(name + ' could not be deleted: ' + e, 'error');
      }
      changed();
      sync();
    };

    // Leaving the page (a closed tab, a phone putting it away) keeps what
    // changed here, as far as the browser lets the last sync finish;
    // coming back brings in what other tabs kept meanwhile.
    document.addEventListener('visibilitychange', function () {
      if (run.started) sync();
    });
  }

  page.PageFolder = PageFolder;
})(window.orbiPage = window.orbiPage || {});
