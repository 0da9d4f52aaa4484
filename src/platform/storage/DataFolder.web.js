// The browser build's data folder: IndexedDB under an in-memory folder. It is loaded before main()
// starts, so the game never reads a folder that is still empty, and copied back after each save
// (DataSync::AfterSave) and whenever the page is hidden or closed. One copy runs at a time; a
// request made meanwhile runs once the copy ends.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  var folder = "/cubrix";
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  ENV["CUBRIX_DATA_DIR"] = folder;

  addRunDependency("cubrix-data");
  FS.syncfs(true, function (error) {
    if (error) err("The saved worlds could not be read from the browser's storage: " + error);
    removeRunDependency("cubrix-data");
  });

  var copying = false;
  var again = false;
  var copies = 0;
  function sync() {
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) err("The data folder could not be copied to the browser's storage: " + error);
      else ++copies;
      if (again) {
        again = false;
        sync();
      }
    });
  }
  Module["cubrixSyncData"] = sync;
  // For the page's tests: copies finished, and whether one is still running or asked for.
  Module["cubrixDataCopies"] = function () { return copies; };
  Module["cubrixDataSettled"] = function () { return !copying && !again; };

  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") sync();
  });
  window.addEventListener("pagehide", sync);
});
