// The page's side of the browser host: the data directory in IndexedDB and the page's life
// cycle. Runs before the game's code; `Module` is the page's game module.

// The saved progress is read from IndexedDB before main() runs, so the game opens its store
// on the files of the last visit.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (error) {
    if (error) {
      console.error('saved progress: cannot read IndexedDB (' + error + '); this visit starts afresh');
    }
    removeRunDependency('saved-progress');
  });
});

// Writing the data directory through to IndexedDB. A write started while one runs is made
// once that one ends, so writes never overlap and the last one always holds the newest state.
var qfSaving = { running: false, again: false, written: 0, failed: 0 };
Module.qfSaveProgress = function () {
  if (qfSaving.running) {
    qfSaving.again = true;
    return;
  }
  qfSaving.running = true;
  FS.syncfs(false, function (error) {
    qfSaving.running = false;
    if (error) {
      qfSaving.failed++;
      console.error('saved progress: cannot write to IndexedDB: ' + error);
    } else {
      qfSaving.written++;
    }
    if (qfSaving.again) {
      qfSaving.again = false;
      Module.qfSaveProgress();
    }
  });
};
// Writes that reached IndexedDB so far, and whether one is under way (for the page's tests).
Module.qfSavedWrites = function () { return { written: qfSaving.written, running: qfSaving.running || qfSaving.again }; };

// A hidden page gets no animation frames: the game is told at once (a level pauses, the
// store commits) and the progress written through.
function qfTellHidden(hidden) {
  if (Module.calledRun) Module._qf_page_hidden(hidden ? 1 : 0);
}
document.addEventListener('visibilitychange', function () { qfTellHidden(document.hidden); });
window.addEventListener('pagehide', function () { qfTellHidden(true); });

Module.qfShowProblem = Module.qfShowProblem || function (text) { console.error(text); };
Module.qfGameEnded = Module.qfGameEnded || function () {};
