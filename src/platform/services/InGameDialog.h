#pragma once
// A small dialog over the game: a title, a message and a row of buttons. It stays across scene loads
// and closes when a button is pressed; `onChoice` gets that button's index.
//
//   InGameDialog::Show("Quarrydale", "Enjoying the game?", {"Later", "Rate now"},
//                      [](int choice) { if (choice == 1) ...; });

#include <functional>
#include <string>
#include <vector>

namespace Cubrix {

class GameObject;

class InGameDialog {
public:
    static constexpr const char* kName = "ServiceDialog";

    static GameObject& Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                            std::function<void(int choice)> onChoice);
};

}  // namespace Cubrix
