#pragma once
// A component that writes every lifecycle call it gets into a shared list, for order checks.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace Cubrix::Testing {

class EventLog {
public:
    std::vector<std::string> events;
    void Add(const std::string& who, const std::string& what) { events.push_back(who + "." + what); }
    // The events of one object, in order.
    std::vector<std::string> Of(const std::string& who) const {
        std::vector<std::string> result;
        for (const std::string& event : events)
            if (event.rfind(who + ".", 0) == 0) result.push_back(event.substr(who.size() + 1));
        return result;
    }
};

// Takes its log in the constructor so that the awake and enable calls are logged too.
class Recorder : public Component {
public:
    explicit Recorder(EventLog& log) : m_log(&log) {}

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void EndOfFrame() override { Add("EndOfFrame"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

protected:
    void Add(const std::string& what) { m_log->Add(name(), what); }

private:
    EventLog* m_log;
};

}  // namespace Cubrix::Testing
