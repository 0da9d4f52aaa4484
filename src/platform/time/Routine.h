#pragma once
// Routines: C++20 coroutines that run in steps on the main thread, one wait per step.
//
//   Routine Door::IE_Open() {
//       co_await WaitForSeconds(0.5f);
//       co_await NextFrame();
//       co_await IE_Swing();          // runs another routine inline and waits for its end
//   }
//   StartCoroutine(IE_Open());

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/time/Coroutine.h"

namespace Cubrix {

class Component;
struct RoutineRecord;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine inside another runs it as part of the caller and resumes the caller at its end.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept;
    void await_resume() const noexcept {}

    Handle release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle m_handle;
};

enum class WaitKind { None, NextFrame, EndOfFrame, FixedUpdate, Seconds, SecondsRealtime, OtherRoutine };

// The running state of one started routine (its root frame and the innermost frame that waits).
struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
    uint64_t id = 0;
    Ref<Component> owner;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    std::vector<std::shared_ptr<RoutineRecord>> waiters;
};

// A started routine: ask whether it still runs, stop it, or co_await its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineRecord> record) : m_record(std::move(record)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<RoutineRecord>& record() const { return m_record; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineRecord> m_record;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}
};

// Game time: scaled, stops while the game is paused.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle caller);
    void await_resume() const noexcept {}
};

}  // namespace Cubrix
