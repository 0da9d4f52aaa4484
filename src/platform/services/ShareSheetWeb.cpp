/*
 * Hands the files of a share request to the browser one at a time. Show() picks a name for each
 * and calls the script, which wraps the bytes in a File and offers it to the share sheet, or
 * downloads it where files cannot be shared. Sharing ends after the call has returned, and its
 * outcome is not reported back to C++.
 */
#include "platform/services/ShareSheetWeb.h"

#include <emscripten.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/ShareSheetDesktop.h"

namespace Cubrix {

namespace {
// The pointers are only good during the call, so every string is converted before the asynchronous
// share starts.
EM_JS(void, ShareOrDownload, (const char* path, const char* name, const char* subject, const char* text), {
    let file;
    try {
        file = new File([FS.readFile(UTF8ToString(path))], UTF8ToString(name), {type : "image/png"});
    } catch (error) {
        err("The picture to share could not be read: " + error);
        return;
    }
    const download = () => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(file);
        link.download = file.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    };
    const shared = {files : [file], title : UTF8ToString(subject), text : UTF8ToString(text)};
    if (!navigator.canShare || !navigator.canShare(shared)) {
        download();
        return;
    }
    navigator.share(shared).catch((error) => {
        if (error.name !== "AbortError") download();
    });
});
}  // namespace

void ShareSheetWeb::Show(const ShareRequest& request) {
    const DateTime now = DateTime::Now();
    for (const std::string& file : request.files()) {
        // extension() keeps the dot: "a/shot.png" passes ".png".
        const std::string name = ShareSheetDesktop::FileNameFor(now, std::filesystem::path(file).extension().string());
        ShareOrDownload(file.c_str(), name.c_str(), request.subject().c_str(), request.text().c_str());
        Log::Info("Handed the shared picture to the browser as " + name);
    }
}

}  // namespace Cubrix
