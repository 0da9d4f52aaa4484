#pragma once
// A list of listeners that a widget calls, e.g. a button's click or a slider's value change.
// Listeners are plain std::function values, so copies of a widget keep them.

#include <functional>
#include <vector>

namespace Cubrix {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) const {
        // A listener may add or remove listeners; call the ones present when the event fired.
        const std::vector<Listener> listeners = m_listeners;
        for (const Listener& listener : listeners) listener(args...);
    }

private:
    std::vector<Listener> m_listeners;
};

}  // namespace Cubrix
