#pragma once
// The folder of the files the game ships (tables, generated pictures and sounds, the font), found at
// run time so that the program runs from wherever it is installed or unpacked: the folder set by the
// program (its --assets flag), else "assets" next to the executable, else the install prefix's
// "share/cubrix" beside the executable's "bin". Nothing is compiled in as an absolute path.
// Every shipped file is read through SDL's file streams, which on a phone also reach into the app's
// package, where no file path does.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cubrix {

class AssetFolder {
public:
    static constexpr const char* InstallFolder = "share/cubrix";
    static constexpr const char* FontFile = "fonts/DejaVuSans.ttf";

    // Empty goes back to the search.
    static void SetPath(std::string path);
    // The chosen folder; empty when none of the candidates exists.
    static const std::string& Path();
    // Where the folder is looked for, in order.
    static std::vector<std::string> Candidates();
    // `relative` inside the folder.
    static std::string File(std::string_view relative);
    static std::string FontPath() { return File(FontFile); }
    // The whole of a shipped file named by its path (as File gives it), or none when it is missing
    // or cannot be read; the caller says what was missing.
    static std::optional<std::string> ReadFile(const std::string& path);
    static std::optional<std::string> Read(std::string_view relative) { return ReadFile(File(relative)); }
};

}  // namespace Cubrix
