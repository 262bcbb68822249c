// The programs' current folder, set up before the program starts: a folder
// in the module's memory that the page fills first when it gives
// Module.orbiLoadFolder (web/kept_folder.js: the kept folder, or a copy of
// it for a link's keys), or a scratch folder kept nowhere when it does not
// (a fresh start, the spin frame). Either way it holds the shipped
// ORBI.DOC and ORBI.TUT, written anew at every start where they differ,
// so they match the programs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/orbilane';
  FS.mkdir(dir);
  FS.chdir(dir);
  addOnPreMain(function () {
    ['ORBI.DOC', 'ORBI.TUT'].forEach(function (name) {
      var shipped = FS.readFile('/shipped/' + name);
      var there = null;
      try {
        there = FS.readFile(dir + '/' + name);
      } catch (e) { /* not there yet */ }
      var same = there !== null && there.length === shipped.length && there.every(function (b, i) { return b === shipped[i]; });
      if (!same) FS.writeFile(dir + '/' + name, shipped);
    });
  });
  if (!Module.orbiLoadFolder) return;
  addRunDependency('orbi-folder');
  Module.orbiLoadFolder(FS, dir).then(null, function (err) {
    // The folder still works without IndexedDB (a private window may
    // refuse it); the page says its files will not last.
    Module.orbiFolderNotKept = String((err && (err.message || err.name)) || err);
  }).then(function () {
    removeRunDependency('orbi-folder');
  });
});
Module.orbiFolder = '/orbilane';
