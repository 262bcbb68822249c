// Where the kept folder lives in the browser: its IndexedDB database, and
// the record each file is kept as. The database is the one emscripten's
// IDBFS made for the folder, so the folders students already have are read
// and written as they are: named after the folder's path, version 21,
// object store FILE_DATA, each file under its absolute path as
// { timestamp: Date, mode, contents } (the contents a Uint8Array or an
// Int8Array; a directory as { timestamp, mode }), with an index on
// timestamp. The rules by which tabs share it are kept_folder.js's.
(function (page) {
  'use strict';

  const k_db_version = 21;
  const k_store = 'FILE_DATA';
  const k_file_type = 0o170000;
  const k_regular_file = 0o100000;

  function isFileMode(mode) {
    return (mode & k_file_type) === k_regular_file;
  }

  // Opens (and on first use makes) the folder's database.
  function openDatabase(name) {
    return new Promise(function (resolve, reject) {
      let request;
      try {
        request = indexedDB.open(name, k_db_version);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = function () {
        const db = request.result;
        const store = db.objectStoreNames.contains(k_store) ? request.transaction.objectStore(k_store)
          : db.createObjectStore(k_store);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function (e) {
        e.preventDefault();
        reject(request.error);
      };
    });
  }

  // A file's key: its absolute path.
  function keyOf(dir, name) {
    return dir + '/' + name;
  }

  // The name of a kept file's key, or null for a key that is no file of
  // the folder (one in a subfolder, or a save in progress).
  function nameOf(dir, key) {
    const prefix = dir + '/';
    if (typeof key !== 'string' || !key.startsWith(prefix)) return null;
    const name = key.slice(prefix.length);
    if (!name || name.indexOf('/') >= 0 || name[0] === '.') return null;
    return name;
  }

  // A record's version as milliseconds; `timestamp` a record's, or a key
  // of the timestamp index.
  function stampOf(timestamp) {
    return timestamp instanceof Date ? timestamp.getTime() : Number(timestamp);
  }

  // A kept record's bytes. IDBFS kept what the program wrote as an
  // Int8Array (a copy of the module's memory), what the page wrote as a
  // Uint8Array: the same bytes.
  function contentsOf(record) {
    const c = record.contents || [];
    return ArrayBuffer.isView(c) ? new Uint8Array(c.buffer, c.byteOffset, c.byteLength) : new Uint8Array(c);
  }

  function record(stamp, mode, bytes) {
    return { timestamp: new Date(stamp), mode: mode, contents: bytes };
  }

  page.keptFolderStore = {
    storeName: k_store,
    isFileMode: isFileMode,
    openDatabase: openDatabase,
    keyOf: keyOf,
    nameOf: nameOf,
    stampOf: stampOf,
    contentsOf: contentsOf,
    record: record,
  };
})(window.orbiPage = window.orbiPage || {});
