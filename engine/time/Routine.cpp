#include "engine/time/Routine.h"
#include "engine/time/Clock.h"
#include "engine/time/RoutineScheduler.h"
#include <algorithm>

namespace mk {
namespace {
// A little slack so that 12 frames of 1/60 s count as the 0.2 s they are.
constexpr double kTimeSlack = 1e-6;

RoutineTask& taskOf(Routine::Handle h) {
    return *h.promise().task;
}

void suspendOn(Routine::Handle h, WaitCondition condition) {
    RoutineTask& task = taskOf(h);
    const Clock& clock = RoutineScheduler::current()->clock();
    condition.afterFrame = clock.frameCount();
    task.leaf = h;
    task.wait = std::move(condition);
}
} // namespace

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        p.task->leaf = Handle::from_address(p.continuation.address());
        return p.continuation;
    }
    p.task->finished = true;
    p.task->exception = p.exception;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    child.task->leaf = handle_;
    return handle_;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    suspendOn(h, WaitCondition{WaitCondition::Kind::Frames, 0, 0, {}});
}

void Wait::await_suspend(Routine::Handle h) const {
    double until = RoutineScheduler::current()->clock().time() + double(seconds);
    suspendOn(h, WaitCondition{WaitCondition::Kind::Seconds, 0, until, {}});
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    suspendOn(h, WaitCondition{WaitCondition::Kind::Until, 0, 0, predicate});
}

// ---- scheduler -------------------------------------------------------------------------------

RoutineScheduler*& RoutineScheduler::current() {
    static RoutineScheduler* scheduler = nullptr;
    return scheduler;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_)
        if (t->top) t->top.destroy();
    if (current() == this) current() = nullptr;
}

RoutineHandle RoutineScheduler::start(Routine routine, AnchorPtr owner, const void* ownerKey) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->top = routine.release();
    task->leaf = task->top;
    task->owner = std::move(owner);
    task->ownerKey = ownerKey;
    task->top.promise().task = task.get();
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    RoutineHandle handle{ref.id};
    runStep(ref);
    return handle; // stays valid to ask about and to stop, even once the routine has ended
}

void RoutineScheduler::runStep(RoutineTask& task) {
    RoutineScheduler* previous = current();
    current() = this;
    ++depth_;
    task.wait = {};
    Routine::Handle leaf = task.leaf;
    task.running = true;
    leaf.resume();
    task.running = false;
    --depth_;
    current() = previous;
    if (task.stopRequested && !task.finished) {
        task.top.destroy();
        task.top = {};
        task.finished = true;
        if (depth_ == 0) sweep();
        return;
    }
    if (task.finished) {
        std::exception_ptr ex = task.exception;
        task.top.destroy();
        task.top = {};
        if (depth_ == 0) sweep();
        if (ex) std::rethrow_exception(ex);
    }
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id && t->top) end(*t);
    if (depth_ == 0) sweep();
}

void RoutineScheduler::stopAllOf(const void* ownerKey) {
    for (auto& t : tasks_)
        if (t->ownerKey == ownerKey && t->top) end(*t);
    if (depth_ == 0) sweep();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    for (const auto& t : tasks_)
        if (t->id == handle.id) return t->top && !t->finished && !t->stopRequested;
    return false;
}

std::size_t RoutineScheduler::runningCount() const {
    return std::size_t(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->top && !t->finished; }));
}

void RoutineScheduler::resumeDue() {
    // Walk by id so routines started during this pass wait for the next frame.
    std::uint64_t lastId = nextId_ - 1;
    std::uint64_t frame = clock_.frameCount();
    double now = clock_.time();
    ++depth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->id > lastId || !task->top || task->finished) continue;
        if (task->owner && !task->owner->alive) {
            end(*task);
            continue;
        }
        const WaitCondition& w = task->wait;
        if (frame <= w.afterFrame) continue;
        bool due = true;
        if (w.kind == WaitCondition::Kind::Seconds)
            due = now + kTimeSlack >= w.untilTime;
        else if (w.kind == WaitCondition::Kind::Until)
            due = !w.predicate || w.predicate();
        if (!due || !task->top || task->finished) continue;
        try {
            runStep(*task);
        } catch (...) {
            --depth_;
            sweep();
            throw;
        }
    }
    --depth_;
    sweep();
}

void RoutineScheduler::end(RoutineTask& t) {
    if (t.running) {
        t.stopRequested = true; // a routine cannot be torn down while it runs
        return;
    }
    t.top.destroy();
    t.top = {};
    t.finished = true;
}

void RoutineScheduler::sweep() {
    if (depth_ != 0) return;
    std::erase_if(tasks_, [](const auto& t) { return !t->top || t->finished; });
}

} // namespace mk
