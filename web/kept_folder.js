// The programs' kept folder and the rules by which tabs share it: its files
// live in the page's memory, where the program reads and writes them, and
// are kept in the browser's IndexedDB file by file (kept_folder_store.js:
// the database and its records). A sync writes only the files this page
// changed since it last knew the kept folder and deletes only those it
// deleted; it brings in what other tabs kept or deleted meanwhile. It never
// writes a whole folder, so a tab holding an older copy cannot undo another
// tab's saves.
//
// The timestamp is the file's version: every write makes it later than the
// one it replaces, so a timestamp other than the one this page last knew
// means another tab wrote the file. Two tabs saving one name: the later
// save is kept. A tab whose save is older than the kept one takes the kept
// one into its folder and says so; a tab whose own save another tab
// replaced with a later one says so when it brings that one in. A delete
// removes only the version this page knew: a file another tab saved since
// comes back, and the page says so. Tabs tell each other of every write on
// a BroadcastChannel, and the page looks again at every sync.
//
// A page that only copies the kept folder (a link's keys play in a copy,
// see link_offer.js) is not tracked: its syncs do nothing, and it keeps a
// file only when asked, one at a time (keep).
(function (page) {
  'use strict';

  const store = page.keptFolderStore;
  const k_store = store.storeName;
  const isFileMode = store.isFileMode;

  // What went wrong, as the page tells it.
  function reason(e) {
    if (!e) return 'the browser gave no reason';
    if (e.name && e.message) return e.name + ': ' + e.message;
    return String(e.message || e.name || e);
  }

  function sameBytes(a, b) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function lower(name) {
    return name.toLowerCase();
  }

  // What this page last knew of a file: the stat of its copy in memory (the
  // program's atomic save makes a new node, so the node number changes
  // with every save) and the kept version it matches.
  function entry(st, stamp, mine) {
    return { ino: st.ino, size: st.size, mtime: st.mtime.getTime(), stamp: stamp, mine: mine };
  }

  function same(known, st) {
    return !!known && !!st && known.ino === st.ino && known.size === st.size && known.mtime === st.mtime.getTime();
  }

  // `FS`: the module's file system; `dir`: the folder's absolute path.
  // options.say(text, kind): tells the person. options.tracked: false for a
  // page that only copies the kept folder. options.wake(): another tab
  // wrote the folder (the page syncs). options.synced(result): after every
  // sync, with { error } when it failed, { refused: [names] } for files
  // brought in here that another tab's file of that name kept out, and
  // { pulled } when files came in from other tabs.
  function KeptFolder(FS, dir, options) {
    this.FS = FS;
    this.dir = dir;
    this.say = options.say;
    this.tracked = options.tracked !== false;
    this.wake = options.wake || function () {};
    this.synced = options.synced || function () {};
    // name -> entry, for every file of the folder this page knows is kept.
    this.known = new Map();
    // Lower-case names the kept folder held when last looked at.
    this.keptNames = new Set();
    // Files brought in here (uploads), name -> node number: kept only as a
    // new name, never over a file another tab kept.
    this.uploads = new Map();
    // Kept records that are not files (a directory IDBFS kept): left alone.
    this.ignored = new Set();
    this.db = null;
    this.tab = Math.random().toString(36).slice(2) + Date.now().toString(36);
    this.channel = null;
    this.queued = null;
    this.last = Promise.resolve();
  }

  KeptFolder.prototype.path = function (name) {
    return this.dir + '/' + name;
  };

  KeptFolder.prototype.key = function (name) {
    return store.keyOf(this.dir, name);
  };

  KeptFolder.prototype.nameOf = function (key) {
    return store.nameOf(this.dir, key);
  };

  KeptFolder.prototype.statOf = function (name) {
    try {
      const st = this.FS.stat(this.path(name));
      return this.FS.isFile(st.mode) ? st : null;
    } catch (e) {
      return null;
    }
  };

  // The folder's files in memory, name -> stat. Names starting with a dot
  // (a save in progress) are no files of the folder.
  KeptFolder.prototype.scan = function () {
    const out = new Map();
    for (const name of this.FS.readdir(this.dir)) {
      if (name[0] === '.') continue;
      const st = this.statOf(name);
      if (st) out.set(name, st);
    }
    return out;
  };

  // The database, opened again when the browser closed it.
  KeptFolder.prototype.database = function () {
    const self = this;
    if (this.db) return Promise.resolve(this.db);
    return store.openDatabase(this.dir).then(function (db) {
      // Another page deleting or upgrading the database: let it.
      db.onversionchange = function () {
        db.close();
        if (self.db === db) self.db = null;
      };
      db.onclose = function () {
        if (self.db === db) self.db = null;
      };
      self.db = db;
      return db;
    });
  };

  // Reads the kept folder into memory, before the program starts. Rejects
  // when the browser keeps nothing (then the folder is the page's alone).
  KeptFolder.prototype.load = function () {
    const self = this;
    return this.database().then(function (db) {
      return new Promise(function (resolve, reject) {
        const tx = db.transaction([k_store], 'readonly');
        const records = [];
        const cursor = tx.objectStore(k_store).openCursor();
        cursor.onsuccess = function () {
          const c = cursor.result;
          if (!c) return;
          const name = self.nameOf(c.key);
          if (name !== null) {
            self.keptNames.add(lower(name));
            if (c.value && isFileMode(c.value.mode)) records.push([name, c.value]);
            else self.ignored.add(name);
          }
          c.continue();
        };
        tx.oncomplete = function () {
          for (const [name, record] of records) self.bringIn(name, record);
          resolve();
        };
        tx.onabort = function () { reject(tx.error || new Error('the browser stopped reading the folder')); };
      });
    }).then(function () {
      if (typeof BroadcastChannel === 'undefined') return;
      self.channel = new BroadcastChannel('orbilane-folder:' + self.dir);
      if (self.tracked) {
        self.channel.onmessage = function (e) {
          if (e.data && e.data.from !== self.tab) self.wake();
        };
      }
    });
  };

  // Puts a kept record into memory as the version this page knows.
  KeptFolder.prototype.bringIn = function (name, record) {
    const path = this.path(name);
    const stamp = store.stampOf(record.timestamp) || 0;
    this.FS.writeFile(path, store.contentsOf(record));
    this.FS.utime(path, stamp, stamp);
    this.known.set(name, entry(this.FS.stat(path), stamp, false));
  };

  // Tells the other tabs that the kept folder changed.
  KeptFolder.prototype.tell = function () {
    if (!this.channel) return;
    try {
      this.channel.postMessage({ from: this.tab });
    } catch (e) { /* they look again at their next sync */ }
  };

  // A file brought in here under `name`: kept only while no file of that
  // name (in any letter case) is kept.
  KeptFolder.prototype.broughtIn = function (name) {
    const st = this.statOf(name);
    if (st) this.uploads.set(name, st.ino);
  };

  // Keeps what changed here and brings in what changed elsewhere; one sync
  // at a time, and requests made while one waits to start share it. The
  // promise always settles, with what options.synced is given.
  KeptFolder.prototype.sync = function () {
    const self = this;
    if (this.queued) return this.queued;
    const next = this.last.then(function () {
      if (self.queued === next) self.queued = null;
      return self.reconcile();
    }).catch(function (e) {
      return { error: e, refused: [] };
    }).then(function (result) {
      try {
        self.synced(result);
      } catch (e) { /* the page's business */ }
      return result;
    });
    this.queued = next;
    this.last = next;
    return next;
  };

  KeptFolder.prototype.reconcile = function () {
    const self = this;
    const FS = this.FS;
    if (!this.tracked) return Promise.resolve({ refused: [] });
    // What changed here since the kept folder was last known, with the
    // bytes as they are now: the program may change them during the sync,
    // and the next sync keeps that.
    const local = this.scan();
    const changed = new Map();
    for (const [name, st] of local) {
      if (!same(this.known.get(name), st)) changed.set(name, { st: st, bytes: FS.readFile(this.path(name)) });
    }
    for (const [name, ino] of this.uploads) {
      const st = local.get(name);
      if (!st || st.ino !== ino) this.uploads.delete(name);
    }
    return this.database().then(function (db) {
      return new Promise(function (resolve) { self.reconcileIn(db, local, changed, resolve); });
    }, function (e) {
      return { error: e, refused: [] };
    });
  };

  KeptFolder.prototype.reconcileIn = function (db, local, changed, resolve) {
    const self = this;
    const FS = this.FS;
    const result = { refused: [], pulled: false };
    // Applied once the writes are kept.
    const afterwards = [];
    const notes = [];
    let failure = null;
    let wrote = false;
    let tx;
    // Looking costs no write lock when nothing here changed.
    let deletedHere = false;
    for (const name of this.known.keys()) if (!local.has(name)) deletedHere = true;
    try {
      tx = db.transaction([k_store], changed.size > 0 || deletedHere ? 'readwrite' : 'readonly');
    } catch (e) {
      // A database the browser closed is opened again next time.
      if (e && e.name === 'InvalidStateError' && this.db === db) this.db = null;
      resolve({ error: e, refused: [] });
      return;
    }
    const files = tx.objectStore(k_store);
    const guarded = function (fn) {
      return function () {
        try {
          fn();
        } catch (e) {
          failure = failure || e;
          try {
            tx.abort();
          } catch (x) { /* already over */ }
        }
      };
    };
    const finish = function () {
      for (const [text, kind] of notes) self.say(text, kind);
    };
    tx.oncomplete = function () {
      for (const f of afterwards) f();
      finish();
      if (wrote) self.tell();
      resolve(result);
    };
    // A failed write (a full disk, a quota) aborts the transaction: what
    // was to be written stays unknown to the kept folder, so the next sync
    // writes it again; nothing in memory is lost.
    tx.onabort = function () {
      finish();
      result.error = failure || tx.error || new DOMException('the browser stopped the write', 'AbortError');
      resolve(result);
    };

    // Whether a file in memory is still as the decision about it saw it
    // (null: absent): the program may have saved it meanwhile.
    const unchanged = function (name, seen) {
      const st = self.statOf(name);
      if (!seen) return st === null;
      return st !== null && st.ino === seen.ino && st.size === seen.size && st.mtime.getTime() === seen.mtime.getTime();
    };

    const put = function (name, mine, R, K) {
      // Later than the version it replaces and than the one this page knew.
      let stamp = mine.st.mtime.getTime();
      if (R !== undefined) stamp = Math.max(stamp, R + 1);
      if (K !== undefined) stamp = Math.max(stamp, K + 1);
      files.put(store.record(stamp, mine.st.mode, mine.bytes), self.key(name));
      wrote = true;
      afterwards.push(function () {
        self.known.set(name, entry(mine.st, stamp, true));
        self.keptNames.add(lower(name));
        if (self.uploads.get(name) === mine.st.ino) self.uploads.delete(name);
      });
    };

    const remove = function (name) {
      files.delete(self.key(name));
      wrote = true;
      afterwards.push(function () {
        self.known.delete(name);
        self.keptNames.delete(lower(name));
      });
    };

    // Brings the kept `name` into memory when the file there is still as
    // `seen` (null: absent); `why` says what the person is told when it
    // replaces bytes of their own.
    const pull = function (name, seen, why) {
      const request = files.get(self.key(name));
      request.onsuccess = guarded(function () {
        const record = request.result;
        if (!record || !isFileMode(record.mode)) {
          if (record) self.ignored.add(name);
          return;
        }
        if (!unchanged(name, seen)) return;
        const before = seen ? FS.readFile(self.path(name)) : null;
        self.bringIn(name, record);
        self.keptNames.add(lower(name));
        result.pulled = true;
        if (!why) return;
        const now = FS.readFile(self.path(name));
        if (why === 'restored') notes.push([name + ' was deleted here, but another tab saved it since: that file is kept, and it is back in this folder.', 'error']);
        else if (before && sameBytes(before, now)) return;
        else if (why === 'lost') notes.push([name + ' was saved in another tab after this tab saved it: the later save is kept, and this tab\'s folder now holds it.', 'error']);
        else if (why === 'replaced') notes.push([name + ', saved in this tab, was replaced by a later save in another tab: the later save is kept, and this tab\'s folder now holds it.', 'error']);
      });
    };

    // Another tab deleted what this page had unchanged.
    const dropLocal = function (name, seen) {
      if (unchanged(name, seen)) {
        FS.unlink(self.path(name));
        result.pulled = true;
        notes.push([name + ' was deleted in another tab.', 'note']);
      }
      self.known.delete(name);
    };

    const remote = new Map();
    const cursor = files.index('timestamp').openKeyCursor();
    cursor.onsuccess = guarded(function () {
      const c = cursor.result;
      if (c) {
        const name = self.nameOf(c.primaryKey);
        if (name !== null) remote.set(name, store.stampOf(c.key));
        c.continue();
        return;
      }
      self.keptNames = new Set(Array.from(remote.keys(), lower));
      const names = new Set([...changed.keys(), ...self.known.keys(), ...remote.keys()]);
      for (const name of names) {
        if (self.ignored.has(name)) continue;
        const known = self.known.get(name);
        const K = known ? known.stamp : undefined;
        const R = remote.get(name);
        const mine = changed.get(name);
        if (mine) {
          if (self.uploads.get(name) === mine.st.ino) {
            const taken = Array.from(remote.keys()).filter(function (n) { return lower(n) === lower(name); });
            if (taken.length === 0) {
              put(name, mine, R, K);
              continue;
            }
            // Another tab kept that name first: the upload goes, the kept
            // file comes in.
            self.uploads.delete(name);
            result.refused.push(name);
            if (unchanged(name, mine.st)) FS.unlink(self.path(name));
            if (taken.includes(name)) pull(name, null, null);
            continue;
          }
          const L = mine.st.mtime.getTime();
          if (R !== undefined && R !== K && R > L) pull(name, mine.st, 'lost');
          else put(name, mine, R, K);
        } else if (!local.has(name)) {
          if (known && R === K) remove(name);
          else if (R !== undefined) pull(name, null, known ? 'restored' : null);
          else self.known.delete(name);
        } else if (R === undefined) {
          dropLocal(name, local.get(name));
        } else if (R !== K) {
          pull(name, local.get(name), known && known.mine ? 'replaced' : null);
        }
      }
    });
  };

  // A link's copy: the files made or changed here that the kept folder does
  // not have as they are here, each { name, replaces } where `replaces`
  // names the kept file (any letter case) keeping it would replace, if any.
  KeptFolder.prototype.pending = function () {
    const self = this;
    const out = [];
    for (const [name, st] of this.scan()) {
      if (same(this.known.get(name), st)) continue;
      out.push({ name: name, replaces: this.keptNames.has(lower(name)) });
    }
    return out.sort(function (a, b) { return a.name < b.name ? -1 : a.name > b.name ? 1 : 0; });
  };

  // The files in memory now taken as they are (the shipped documents the
  // page writes at every start): not offered for keeping.
  KeptFolder.prototype.adopt = function (names) {
    for (const name of names) {
      const st = this.statOf(name);
      const known = this.known.get(name);
      if (st) this.known.set(name, entry(st, known ? known.stamp : undefined, false));
    }
  };

  // Keeps the file `name` of this page's folder. Unless `replace`, only
  // when the kept folder has no file of that name in any letter case; with
  // `replace`, the kept one (in whatever letter case) is replaced. Settles
  // with { kept: true }, { exists: keptName }, or { error }.
  KeptFolder.prototype.keep = function (name, replace) {
    const self = this;
    const st = this.statOf(name);
    if (!st) return Promise.resolve({ error: new Error('it is no longer in this page\'s folder') });
    const bytes = this.FS.readFile(this.path(name));
    return this.database().then(function (db) {
      return new Promise(function (resolve) {
        let tx;
        try {
          tx = db.transaction([k_store], 'readwrite');
        } catch (e) {
          if (e && e.name === 'InvalidStateError' && self.db === db) self.db = null;
          resolve({ error: e });
          return;
        }
        const files = tx.objectStore(k_store);
        let answer = { kept: true };
        let failure = null;
        let stamp = 0;
        const keys = files.getAllKeys();
        keys.onsuccess = function () {
          try {
            const taken = keys.result.map(function (k) { return self.nameOf(k); })
              .filter(function (n) { return n !== null && lower(n) === lower(name); });
            if (taken.length > 0 && !replace) {
              self.keptNames.add(lower(name));
              answer = { exists: taken[0] };
              return;
            }
            const current = files.get(self.key(name));
            current.onsuccess = function () {
              try {
                const R = current.result && current.result.timestamp instanceof Date ? store.stampOf(current.result.timestamp) : -Infinity;
                stamp = Math.max(Date.now(), R + 1);
                for (const n of taken) if (n !== name) files.delete(self.key(n));
                files.put(store.record(stamp, st.mode, bytes), self.key(name));
              } catch (e) {
                failure = e;
                tx.abort();
              }
            };
          } catch (e) {
            failure = e;
            tx.abort();
          }
        };
        tx.oncomplete = function () {
          if (answer.kept) {
            self.known.set(name, entry(st, stamp, true));
            self.keptNames.add(lower(name));
            self.tell();
          }
          resolve(answer);
        };
        tx.onabort = function () {
          resolve({ error: failure || tx.error || new DOMException('the browser stopped the write', 'AbortError') });
        };
      });
    }, function (e) {
      return { error: e };
    });
  };

  KeptFolder.reason = reason;
  window.OrbiKeptFolder = KeptFolder;
})(window.orbiPage = window.orbiPage || {});
