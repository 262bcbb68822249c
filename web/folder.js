// The programs' current folder, set up before the program starts: kept in
// the browser's IndexedDB across reloads, or, when the page asks for a
// fresh start (Module.orbiFresh), a scratch folder that is kept nowhere and
// leaves the kept one untouched. Either way it holds the shipped ORBI.DOC
// and ORBI.TUT, written anew at every start so they match the programs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/orbilane';
  FS.mkdir(dir);
  if (!Module.orbiFresh) FS.mount(IDBFS, {}, dir);
  FS.chdir(dir);
  addOnPreMain(function () {
    ['ORBI.DOC', 'ORBI.TUT'].forEach(function (name) {
      FS.writeFile(dir + '/' + name, FS.readFile('/shipped/' + name));
    });
  });
  if (Module.orbiFresh) return;
  addRunDependency('orbi-folder');
  FS.syncfs(true, function (err) {
    // The folder still works without IndexedDB (a private window may
    // refuse it); the page says its files will not last.
    if (err) Module.orbiFolderNotKept = String(err);
    removeRunDependency('orbi-folder');
  });
});
Module.orbiFolder = '/orbilane';
