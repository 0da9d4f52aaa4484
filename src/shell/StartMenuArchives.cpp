// The start menu's world archives: export the chosen world to a .zip in the documents folder (and on
// through the share sheet), import one from there or dropped on the window. Each ends in a message
// the player sees.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/input/Input.h"
#include "platform/services/InGameDialog.h"
#include "platform/services/Services.h"
#include "platform/services/ShareSheet.h"
#include "platform/storage/Storage.h"
#include "shell/StartMenu.h"
#include "world/WorldArchive.h"

namespace Cubrix {

namespace {
// The heading shared by the dialogs of export and import alike.
constexpr const char* ArchiveTitle = "World archive";
// Caps how many archives the import dialog offers as buttons: with five in the folder, the two
// oldest get none and can still be dropped on the window.
constexpr size_t ImportChoices = 3;

// A message with nothing to decide: the single OK button leads to an empty callback.
void Tell(const std::string& message) { InGameDialog::Show(ArchiveTitle, message, {"OK"}, [](int) {}); }

// The newest archives in the documents folder, newest first.
std::vector<std::filesystem::path> ArchivesInDocuments() {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    std::error_code error;
    // The error_code overloads report failures without throwing. A folder that cannot be opened
    // gives an empty list, and increment sets or clears the error at each step, so a failed step
    // ends the scan with what was found so far.
    for (fs::directory_iterator it(Storage::DocumentsFolder(), error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != WorldArchive::Extension || !it->is_regular_file(error)) continue;
        // If the time cannot be read, last_write_time returns the smallest file time, which puts
        // that archive at the end of the sorted list.
        found.emplace_back(it->last_write_time(error), it->path());
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> newest;
    for (size_t i = 0; i < found.size() && i < ImportChoices; ++i) newest.push_back(found[i].second);
    return newest;
}
}  // namespace

void StartMenu::ImportDroppedWorlds() {
    // Each path goes through ImportWorld's own extension check, so a dropped file of another kind
    // is answered with a message.
    for (const std::string& path : Input::droppedFiles()) ImportWorld(path);
}

void StartMenu::ExportSelectedWorld() {
    if (!m_selectedBtnWorld) return;
    const std::optional<std::string> world = WorldOfButton(*m_selectedBtnWorld);
    if (!world) return;
    const WorldArchive::Result result = WorldArchive::Export(*world, WorldArchive::DefaultExportPath(*world));
    if (!result.ok) {
        // On failure the result's message is a fragment set inside a sentence that adds its own
        // full stop; on success the message is shown as it stands.
        Tell("The world was not exported: " + result.message + ".");
        return;
    }
    // The archive can go on from here to wherever the share sheet offers.
    InGameDialog::Show(ArchiveTitle, result.message, {"OK", "Share"}, [archive = result.path, name = *world](int choice) {
        // Choices count the buttons from 0, so OK is 0 and Share is 1. The path and name are
        // captured by value because the function's locals may be gone when the answer comes.
        if (choice != 1) return;
        ShareRequest request;
        request.AddFile(archive);
        request.SetSubject("Quarrydale: " + name);
        request.SetText("My Quarrydale world \"" + name + "\". Drop the .zip on Quarrydale's window to play it.");
        Services::Sharing().Show(request);
    });
}

void StartMenu::AskImportWorld() {
    const std::vector<std::filesystem::path> archives = ArchivesInDocuments();
    if (archives.empty()) {
        Tell("No world archives (.zip) in " + Storage::DocumentsFolder() + ".\nDrop one on the window to import it.");
        return;
    }
    // Cancel takes index 0, which shifts the archives by one: choice 2 imports archives[1]. The
    // callback keeps its own copy of the list, so files added meanwhile cannot change what a
    // button means.
    std::vector<std::string> buttons{"Cancel"};
    for (const auto& archive : archives) buttons.push_back(archive.stem().string());
    InGameDialog::Show(ArchiveTitle, "Import which world?\nOr drop a world's .zip on the window.", buttons,
                       [menu = Ref<StartMenu>(this), archives](int choice) {
                           if (menu && choice >= 1 && static_cast<size_t>(choice) <= archives.size())
                               menu->ImportWorld(archives[static_cast<size_t>(choice) - 1].string());
                       });
}

void StartMenu::ImportWorld(const std::string& archivePath) {
    if (std::filesystem::path(archivePath).extension() != WorldArchive::Extension) {
        Tell("Only a world archive (.zip) can be imported.");
        return;
    }
    const WorldArchive::Result result = WorldArchive::Import(archivePath);
    if (!result.ok) {
        Tell("The world was not imported: " + result.message + ".");
        return;
    }
    // Comes before the message, which tells the player that the world is already in the list.
    InitializeWorlds();
    Tell(result.message + ". It is in your worlds list.");
}

}  // namespace Cubrix
