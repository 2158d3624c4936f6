/*
 * Turns DOM events, timer ticks and requests from the page into numbered entries of one JS queue,
 * which C++ takes in order. Listen, StartTimer and AnswerRequests draw their numbers from one
 * counter and keep their handlers in one map under them. RunQueued empties the queue without
 * waiting; RunUntil suspends the program until an entry comes.
 */
#include "WebBackend.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

#include <map>
#include <utility>

// The queue lives on the JS side, where the listeners are. Every promise the
// loop awaits is resolved, never rejected: a rejected one would never resume.

EM_JS(void, halvex_listen, (int targetHandle, const char* typeName, int id, int how), {
    var target = JsValues.toValue(targetHandle);
    var type = UTF8ToString(typeName);
    var events = Module.halvexEvents || (Module.halvexEvents = {queue: [], wake: null, listeners: {}, timers: {}});
    var isButtonOrLink = function(element) {
        return element instanceof HTMLButtonElement || element.getAttribute("role") === "link";
    };
    var listener = function(event) {
        if (how === 2) {
            // Enter on a button or link is left to that element, which answers it itself; queueing
            // it here as well would also click the default button.
            if (event.key === "Enter" && !isButtonOrLink(event.target)) {
                event.preventDefault();
            } else if (event.key === "Escape" && event.currentTarget.halvexCancel) {
                // The flag sits on the element listened to, hence currentTarget; target is the
                // element inside it that has the focus.
                event.preventDefault();
            } else {
                return;
            }
        } else if (how === 3) {
            if (event.key !== "Enter") return;
            event.preventDefault();
        } else if (how === 1) {
            event.preventDefault();
        } else if (how === 4) {
            // A press on a control, or on something inside one, must move the focus as usual.
            // Elsewhere, preventing the default leaves the focus where it is.
            if (event.target.closest("button, input, [role=link]")) return;
            event.preventDefault();
        }
        events.queue.push({id: id, event: event});
        // Cleared before the call, so one wait is woken once. With nobody waiting, the entry just
        // stays in the queue.
        if (events.wake) {
            var wake = events.wake;
            events.wake = null;
            wake();
        }
    };
    target.addEventListener(type, listener);
    events.listeners[id] = {target: target, type: type, listener: listener};
});

EM_JS(void, halvex_answer_requests, (const char* name, int id), {
    var events = Module.halvexEvents || (Module.halvexEvents = {queue: [], wake: null, listeners: {}, timers: {}});
    events.answerers = events.answerers || {};
    events.answerers[UTF8ToString(name)] = id;
    Module.halvexRequest = Module.halvexRequest || function(request, argument) {
        return new Promise(function(resolve) {
            var answerer = events.answerers[request];
            // A name nobody answers resolves at once with undefined, so the page does not wait for
            // ever.
            if (!answerer) {
                resolve(undefined);
                return;
            }
            events.queue.push({id: answerer, event: {argument: argument, resolve: resolve}});
            if (events.wake) {
                var wake = events.wake;
                events.wake = null;
                wake();
            }
        });
    };
});

// Entries already queued under this number stay there; RunHandler drops them once the handler is
// erased. A number with no listener is ignored.
EM_JS(void, halvex_unlisten, (int id), {
    var events = Module.halvexEvents;
    var entry = events && events.listeners[id];
    if (!entry) return;
    entry.target.removeEventListener(entry.type, entry.listener);
    delete events.listeners[id];
});

EM_JS(void, halvex_start_timer, (int id, int milliseconds), {
    var events = Module.halvexEvents || (Module.halvexEvents = {queue: [], wake: null, listeners: {}, timers: {}});
    events.timers[id] = setInterval(function() {
        events.queue.push({id: id, event: null});
        if (events.wake) {
            var wake = events.wake;
            events.wake = null;
            wake();
        }
    }, milliseconds);
});

EM_JS(void, halvex_stop_timer, (int id), {
    var events = Module.halvexEvents;
    if (!events || !(id in events.timers)) return;
    clearInterval(events.timers[id]);
    delete events.timers[id];
});

// The next queued event's handler number, 0 when none is queued; its event
// waits in Module.halvexEvents.current.
EM_JS(int, halvex_take, (), {
    var events = Module.halvexEvents;
    if (!events || !events.queue.length) return 0;
    var next = events.queue.shift();
    events.current = next.event;
    return next.id;
});

EM_ASYNC_JS(int, halvex_wait, (), {
    var events = Module.halvexEvents || (Module.halvexEvents = {queue: [], wake: null, listeners: {}, timers: {}});
    while (!events.queue.length) {
        // No event can slip in between the length check and the setting of wake, as no other
        // script runs in between. The loop checks again after waking.
        await new Promise(function(resolve) { events.wake = resolve; });
    }
    var next = events.queue.shift();
    events.current = next.event;
    return next.id;
});

EM_JS(int, halvex_current_event, (), {
    return JsValues.toHandle(Module.halvexEvents.current);
});

namespace fw {
namespace {

std::map<int, std::function<void(const JsValue&)>>& Handlers()
{
    static std::map<int, std::function<void(const JsValue&)>> handlers;
    return handlers;
}

int NextId()
{
    static int id = 0;
    // Numbers start at 1, since 0 from halvex_take means an empty queue.
    return ++id;
}

void RunHandler(int id)
{
    const auto found = Handlers().find(id);
    if (found == Handlers().end())
        return;  // stopped after its event was queued
    // Fetched before the handler runs: a handler that waits in RunUntil itself makes later events
    // current.
    JsValue event = JsValue::TakeOwnership(halvex_current_event());
    // A copy: the handler may end its own listening.
    const auto handler = found->second;
    handler(event);
}

}  // namespace

int Listen(const JsValue& target, const char* type, Listening how, EventHandler handler)
{
    const int id = NextId();
    Handlers()[id] = std::move(handler);
    halvex_listen(target.AsHandle(), type, id, static_cast<int>(how));
    return id;
}

void Unlisten(int id)
{
    halvex_unlisten(id);
    Handlers().erase(id);
}

int StartTimer(int milliseconds, std::function<void()> handler)
{
    const int id = NextId();
    Handlers()[id] = [handler = std::move(handler)](const JsValue&) { handler(); };
    halvex_start_timer(id, milliseconds);
    return id;
}

void StopTimer(int id)
{
    halvex_stop_timer(id);
    Handlers().erase(id);
}

void AnswerRequests(const std::string& name, std::function<JsValue(const JsValue& argument)> handler)
{
    const int id = NextId();
    Handlers()[id] = [handler = std::move(handler)](const JsValue& request) {
        request.Call<void>("resolve", handler(request["argument"]));
    };
    halvex_answer_requests(name.c_str(), id);
}

void RunQueued()
{
    // The queue is looked at anew each turn, so entries added while the handlers run are handled
    // in the same call.
    while (const int id = halvex_take())
        RunHandler(id);
}

void RunUntil(const std::function<bool()>& done)
{
    // The condition is checked before the first wait and after each handler. If the second of
    // three queued entries fulfils it, the third stays for the next loop.
    while (!done())
        RunHandler(halvex_wait());
}

}  // namespace fw
