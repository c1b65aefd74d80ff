/*
 * Asks the session bus three things at once on a detached thread and lets the starting thread
 * collect what has come. Ask opens a private connection, sends the calls without waiting for their
 * replies, then dispatches in short slices and publishes each result under the mutex. Answers
 * sleeps on the condition variable until the accessibility result is there or the thread is
 * finished. The destructor only raises a flag, which the loop reads between slices.
 */
#include "session_questions.h"

#include <condition_variable>
#include <dbus/dbus.h>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

const char kAccessibilityBus[] = "org.a11y.Bus";
const char kAccessibilityPath[] = "/org/a11y/bus";
const char kAccessibilityStatus[] = "org.a11y.Status";
const char kPortal[] = "org.freedesktop.portal.Desktop";
const char kPortalPath[] = "/org/freedesktop/portal/desktop";
const char kSettings[] = "org.freedesktop.portal.Settings";
const char kAppearance[] = "org.freedesktop.appearance";
const char kColorScheme[] = "color-scheme";
// A portal that is being started may take a while.
constexpr int kReplyTimeoutMs = 5000;
// How long one wait for the bus lasts before the thread looks whether it
// is still wanted.
constexpr int kWaitSliceMs = 10;

// Takes over the message and releases it in every case. The result is null when there was no
// message or the call could not be sent; the other functions here accept that null.
DBusPendingCall* Send(DBusConnection* bus, DBusMessage* message, bool startService)
{
    DBusPendingCall* pending = nullptr;
    if (message) {
        dbus_message_set_auto_start(message, startService);
        dbus_connection_send_with_reply(bus, message, &pending, kReplyTimeoutMs);
        dbus_message_unref(message);
    }
    return pending;
}

// Asked of a launcher that runs: none is started for the question.
DBusPendingCall* AskAccessibilityStatus(DBusConnection* bus, const char* property)
{
    DBusMessage* get =
        dbus_message_new_method_call(kAccessibilityBus, kAccessibilityPath, DBUS_INTERFACE_PROPERTIES, "Get");
    const char* interface = kAccessibilityStatus;
    if (get)
        dbus_message_append_args(get, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &property, DBUS_TYPE_INVALID);
    return Send(bus, get, false);
}

// A portal that is not running is started, as by any program that asks it.
DBusPendingCall* AskColorScheme(DBusConnection* bus)
{
    DBusMessage* read = dbus_message_new_method_call(kPortal, kPortalPath, kSettings, "Read");
    const char *group = kAppearance, *key = kColorScheme;
    if (read)
        dbus_message_append_args(read, DBUS_TYPE_STRING, &group, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
    return Send(bus, read, true);
}

// A call that was not sent counts as completed, so the loop in Ask does not wait for a reply that
// cannot come.
bool Completed(DBusPendingCall* pending)
{
    return !pending || dbus_pending_call_get_completed(pending);
}

// The answer's value of that type, inside however many variants: portals
// wrap theirs in one more than they declare. Nothing for an error.
template <typename Value>
std::optional<Value> AnswerOf(DBusPendingCall* pending, int type)
{
    // Stealing takes the reply out of the pending call, so each call's answer can be read once;
    // the reply is then this function's to release.
    DBusMessage* reply = pending ? dbus_pending_call_steal_reply(pending) : nullptr;
    std::optional<Value> value;
    DBusMessageIter at;
    if (reply && dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN && dbus_message_iter_init(reply, &at)) {
        // A reply holding variant(variant(uint32 1)) goes round twice and leaves the iterator on
        // the 1.
        while (dbus_message_iter_get_arg_type(&at) == DBUS_TYPE_VARIANT) {
            DBusMessageIter inner;
            dbus_message_iter_recurse(&at, &inner);
            at = inner;
        }
        if (dbus_message_iter_get_arg_type(&at) == type) {
            Value basic{};
            dbus_message_iter_get_basic(&at, &basic);
            value = basic;
        }
    }
    if (reply)
        dbus_message_unref(reply);
    return value;
}

// Cancelling first means that a reply arriving later is dropped; the reference is released whether
// or not the call was completed.
void Forget(DBusPendingCall* pending)
{
    if (pending) {
        dbus_pending_call_cancel(pending);
        dbus_pending_call_unref(pending);
    }
}

}  // namespace

// What the asking thread and the start share.
struct SessionQuestions::Shared
{
    std::mutex mutex;
    std::condition_variable accessibilityAnswered;
    SessionAnswers answers;
    bool accessibilityKnown = false;
    bool done = false;  // answered, or given up: nothing more comes
    bool stop = false;

    void Ask(const std::string& address);
    bool Stopped()
    {
        const std::lock_guard lock(mutex);
        return stop;
    }
};

SessionQuestions::SessionQuestions(const std::string& address) : shared_(std::make_shared<Shared>())
{
    try {
        // The thread holds its own reference to the shared state and its own copy of the address,
        // so both outlive this object if need be.
        std::thread([shared = shared_, address] { shared->Ask(address); }).detach();
    } catch (const std::system_error&) {
        // Set without the lock, as no other thread exists to see it. Answers then returns at once
        // instead of waiting out its time.
        shared_->done = true;  // no thread to be had: nothing is asked
    }
}

SessionQuestions::~SessionQuestions()
{
    const std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
}

std::optional<SessionAnswers> SessionQuestions::Answers(std::chrono::milliseconds wait)
{
    std::unique_lock lock(shared_->mutex);
    // The mutex is released during the wait, so the thread can publish. A thread that finishes
    // without an accessibility result ends the wait early, and the caller gets nothing.
    shared_->accessibilityAnswered.wait_for(lock, wait,
                                            [this] { return shared_->accessibilityKnown || shared_->done; });
    if (!shared_->accessibilityKnown)
        return std::nullopt;
    return shared_->answers;
}

void SessionQuestions::Shared::Ask(const std::string& address)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error);
    if (bus && !dbus_bus_register(bus, &error)) {
        // A private connection has to be closed before its last reference is dropped.
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
        bus = nullptr;
    }
    dbus_error_free(&error);
    if (bus) {
        DBusPendingCall* enabled = AskAccessibilityStatus(bus, "IsEnabled");
        DBusPendingCall* screenReader = AskAccessibilityStatus(bus, "ScreenReaderEnabled");
        DBusPendingCall* scheme = AskColorScheme(bus);
        bool accessibilityTold = false;
        for (;;) {
            if (!accessibilityTold && Completed(enabled) && Completed(screenReader)) {
                const std::optional<dbus_bool_t> on = AnswerOf<dbus_bool_t>(enabled, DBUS_TYPE_BOOLEAN);
                const std::optional<dbus_bool_t> reading = AnswerOf<dbus_bool_t>(screenReader, DBUS_TYPE_BOOLEAN);
                const std::lock_guard lock(mutex);
                // Tests whether either reply held a value, not what it was: IsEnabled answering
                // false and ScreenReaderEnabled failing give accessibilityBus true and
                // assistiveTechnology false.
                answers.accessibilityBus = on || reading;
                answers.assistiveTechnology = on.value_or(false) || reading.value_or(false);
                accessibilityKnown = accessibilityTold = true;
                accessibilityAnswered.notify_all();
            }
            // Looked at only after the accessibility result is out, even if the portal was
            // quicker. Nobody is notified, because Answers does not wait for the scheme.
            if (accessibilityTold && Completed(scheme)) {
                const std::optional<dbus_uint32_t> value = AnswerOf<dbus_uint32_t>(scheme, DBUS_TYPE_UINT32);
                const std::lock_guard lock(mutex);
                answers.colorScheme = value;
                break;
            }
            // Until the start has no more use for answers, or the bus has gone.
            if (Stopped() || !dbus_connection_read_write_dispatch(bus, kWaitSliceMs))
                break;
        }
        for (DBusPendingCall* pending : {enabled, screenReader, scheme})
            Forget(pending);
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
    // Reached also when the connection failed, so that a waiting caller is woken rather than left
    // to its timeout.
    const std::lock_guard lock(mutex);
    done = true;
    accessibilityAnswered.notify_all();
}
