#pragma once
// Keeps the data folder in the platform's lasting storage. On a desktop every write already is
// there (written whole, flushed and renamed). In the browser the folder lives in memory over the
// page's IndexedDB: it is loaded before main() starts, and a sync copies its changed files back,
// each file whole and all of them in one transaction, so a tab closed during a save or a sync
// keeps the previous copy of every file. The page syncs by itself when it is hidden.
//
//   Engine::ReportSave(written);   // ends with DataSync::AfterSave()

namespace Cubrix {

class DataSync {
public:
    // After the game saved what it must not lose; returns at once, the copy runs on its own.
    static void AfterSave();
};

}  // namespace Cubrix
