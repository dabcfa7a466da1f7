/*
 * Holds the run of a windowed program: windows built on demand, event handlers run through one
 * dispatcher, and keys, message boxes and time served from the same object. form makes a window
 * from its registered factory and fires Load; an unloaded window moves to graveyard_ and is freed
 * by collect once stackDepth_ is back to 0. catchDepth_ tells dispatch whether an outer handler
 * will receive a failure. sendKeys merely queues keystrokes, and settle delivers them, so a settle
 * has to follow.
 */
#include "platform/ui/application.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>

#include "platform/os/os.h"
#include "platform/ui/utf8.h"

namespace velk::ui {

namespace {

// Local wall-clock time counted as if it were epoch time, so that fromEpochMillis in now() gives
// back the local date. DateTime is filled to whole seconds, so the milliseconds are added from the
// system clock.
long long realMillis() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const std::tm local = os::localTime(secs);
    const DateTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return regional::toEpochMillis(t) + ms;
}

}  // namespace

std::vector<int> answersOf(int buttons) {
    switch (buttons) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    // A plain OK box and unknown numbers land here, so the list is never empty and front() in
    // messageBox has something to return.
    default: return {vbOK};
    }
}

// ---------------------------------------------------------------- headless front end

int HeadlessFrontend::messageBox(const Message& m) {
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    const auto choices = answersOf(m.buttons);
    // The default button counts from 1. Button 3 of a Yes/No box gives i = 2, past the two
    // choices, so the first button answers.
    const size_t i = static_cast<size_t>(m.defaultButton - 1);
    return i < choices.size() ? choices[i] : choices.front();
}

void HeadlessFrontend::runModal(Form& f) {
    auto it = modalScripts.find(f.name());
    if (it == modalScripts.end() || it->second.empty())
        throw ScriptError("the modal window " + f.name() +
                          " opened without a script (robot.onModal)");
    // Taken off the queue before it runs, because the script may open the same window again and
    // must then meet the next script.
    auto script = std::move(it->second.front());
    it->second.pop_front();
    script();
    if (!f.unloaded() && f.visible())
        throw ScriptError("the modal window " + f.name() + " is still open after its script");
}

// ---------------------------------------------------------------- Application

Application::Application()
    : frontend_(std::make_unique<HeadlessFrontend>()),
      manualMs_(regional::toEpochMillis(DateTime{2000, 1, 1, 10, 0, 0})) {}

// Popping one window at a time destroys them newest first, an order that vector::clear does not
// promise.
Application::~Application() {
    // Windows first: they refer to the services (module Connect).
    zOrder_.clear();
    modalStack_.clear();
    while (!forms_.empty()) forms_.pop_back();
    graveyard_.clear();
    services_.clear();
}

void Application::registerWindow(std::string name, Factory factory, std::type_index type) {
    // Registering a name again replaces its factory; a window already loaded under that name stays
    // as it is.
    registry_.insert_or_assign(std::move(name), Entry{std::move(factory), type});
}

bool Application::isRegistered(std::string_view name) const {
    return registry_.find(name) != registry_.end();
}

std::vector<std::string> Application::windowNames() const {
    std::vector<std::string> out;
    for (const auto& [name, e] : registry_) out.push_back(name);
    return out;
}

std::string Application::nameOf(std::type_index type) const {
    for (const auto& [name, e] : registry_)
        if (e.type == type) return name;
    throw ScriptError(std::string("no window is registered for type ") + type.name());
}

Form* Application::find(std::string_view name) const {
    for (const auto& f : forms_)
        if (f->name() == name && !f->unloaded()) return f.get();
    return nullptr;
}

Form& Application::form(std::string_view name) {
    if (Form* f = find(name)) return *f;
    auto it = registry_.find(name);
    if (it == registry_.end()) throw ScriptError("no window is registered as " + std::string(name));
    // Opening a window after end() starts the run again, so running() can become true once more.
    ended_ = false;
    std::unique_ptr<Form> made = it->second.factory(*this);
    Form& f = *made;
    // Listed before Load fires, so a Load handler that asks for this window by name finds it and
    // does not build a second one.
    forms_.push_back(std::move(made));
    everLoaded_ = true;
    ++stackDepth_;  // Load may unload the window; it lives until the caller is done with it
    struct Guard { int& d; ~Guard() { --d; } } guard{stackDepth_};
    f.fire(f.Load);
    return f;
}

std::vector<Form*> Application::forms() const {
    std::vector<Form*> out;
    for (const auto& f : forms_)
        if (!f->unloaded()) out.push_back(f.get());
    return out;
}

Form* Application::modalForm() const {
    for (auto it = modalStack_.rbegin(); it != modalStack_.rend(); ++it)
        if ((*it)->visible() && !(*it)->unloaded()) return *it;
    return nullptr;
}

// An open modal window comes before the z-order, so it gets the keys even when another window was
// brought to the front.
Form* Application::activeForm() const {
    if (Form* m = modalForm()) return m;
    for (Form* f : zOrder_)
        if (f->visible() && !f->unloaded()) return f;
    return nullptr;
}

void Application::activate(Form& f) {
    if (!f.visible() || f.unloaded()) return;
    if (!zOrder_.empty() && zOrder_.front() == &f) return;
    Form* previous = zOrder_.empty() ? nullptr : zOrder_.front();
    // The order is changed before the events fire, so both handlers already see f as the front
    // window. Activating the front window again returns above and fires nothing.
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
    zOrder_.insert(zOrder_.begin(), &f);
    if (previous) previous->fire(previous->Deactivate);
    f.fire(f.Activate);
}

void Application::formUnloaded(Form& f) {
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), &f), zOrder_.end());
    frontend_->formClosed(f);
    auto it = std::find_if(forms_.begin(), forms_.end(),
                           [&](const std::unique_ptr<Form>& p) { return p.get() == &f; });
    if (it != forms_.end()) {
        // Moved, not destroyed: the unloading may have been asked for by one of the window's own
        // handlers, which still has to return into a live object.
        graveyard_.push_back(std::move(*it));
        forms_.erase(it);
    }
    if (forms_.empty()) frontend_->quit();
}

void Application::collect() {
    // At any other depth a handler is still running, and freeing its window would pull the object
    // from under it.
    if (stackDepth_ == 0) graveyard_.clear();
}

int Application::msgBox(const std::string& text, int style, std::optional<std::string> t) {
    Message m;
    m.text = text;
    m.title = t ? *t : title;
    // The style packs three choices: the low three bits the buttons, bits 4 to 6 the icon, bits 8
    // and 9 the default button. Style 0x134 gives buttons 4 (vbYesNo), icon 0x30 and default
    // button 1 + 1 = 2.
    m.buttons = style & 7;
    m.icon = style & 0x70;
    m.defaultButton = ((style >> 8) & 3) + 1;
    if (Form* f = activeForm()) m.window = f->name();
    const int answer = frontend_->messageBox(m);
    const auto choices = answersOf(m.buttons);
    // Catches a queued test answer that does not fit the box, such as vbOK for a Yes/No question.
    // The throw comes before the box is recorded in messages_.
    if (std::find(choices.begin(), choices.end(), answer) == choices.end())
        throw ScriptError("the answer " + std::to_string(answer) + " is not a button of \"" +
                          text + "\"");
    m.answer = answer;
    messages_.push_back(std::move(m));
    return answer;
}

void Application::beep() {
    beeps_.push_back(messages_.size());
    frontend_->beep();
}

void Application::reportFailure(const std::string& description) {
    // The open transaction goes first, so the message box never waits on a locked database.
    if (onFailure) {
        // A failure of the hook is dropped, so that the first failure is still the one shown.
        try {
            onFailure();
        } catch (const std::exception&) {
        }
    }
    msgBox(description.empty() ? "Unknown error" : description, vbCritical);
}

void Application::dispatch(const std::function<void()>& handler) {
    // Raises both counters for the length of a scope and lowers them on a throw as well; a count
    // left too high would stop collect from ever freeing windows.
    struct Depth {
        int& a;
        int& b;
        Depth(int& x, int& y) : a(x), b(y) { ++a; ++b; }
        ~Depth() { --a; --b; }
    };
    if (catchDepth_ > 0) {  // nested: the failure belongs to the handler that caused it
        Depth d(catchDepth_, stackDepth_);
        handler();
        return;
    }
    std::string failure;
    bool failed = false;
    {
        // This block ends before reportFailure is called, so catchDepth_ is 0 again while the box
        // is open, and handlers that run meanwhile get a catching level of their own.
        Depth d(catchDepth_, stackDepth_);
        try {
            handler();
        } catch (const ScriptError&) {
            throw;
        } catch (const std::exception& e) {
            failed = true;
            failure = e.what();
        } catch (...) {
            // Nothing is known about such a failure, so the description stays empty and
            // reportFailure shows "Unknown error".
            failed = true;
        }
    }
    if (failed) reportFailure(failure);
}

void Application::settle() {
    while (!keyQueue_.empty()) {
        // Copied out and popped before it is sent, since a handler may queue more keys or come
        // back here. The active window is looked up for each key, so when one key closes a window
        // the next goes to the window behind it; with no active window the key is dropped.
        auto [code, shift, ascii] = keyQueue_.front();
        keyQueue_.pop_front();
        if (Form* f = activeForm()) f->keystroke(code, shift, ascii);
    }
    collect();
    frontend_->changed();
}

void Application::sendKeys(std::string_view keys) {
    static const std::pair<const char*, int> named[] = {
        {"TAB", vbKeyTab},       {"ENTER", vbKeyReturn}, {"ESC", vbKeyEscape},
        {"ESCAPE", vbKeyEscape}, {"BS", vbKeyBack},      {"BACKSPACE", vbKeyBack},
        {"BKSP", vbKeyBack},     {"DEL", vbKeyDelete},   {"DELETE", vbKeyDelete},
        {"UP", vbKeyUp},         {"DOWN", vbKeyDown},    {"LEFT", vbKeyLeft},
        {"RIGHT", vbKeyRight},   {"HOME", vbKeyHome},    {"END", vbKeyEnd},
        {"PGUP", vbKeyPageUp},   {"PGDN", vbKeyPageDown}};
    // Prefixes add up until a key takes them: "+^{TAB}" sends Tab with both Shift and Ctrl, and
    // the reset after queuing leaves the following key plain.
    int shift = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        const char ch = keys[i];
        if (ch == '+') { shift |= vbShiftMask; continue; }
        if (ch == '^') { shift |= vbCtrlMask; continue; }
        if (ch == '%') { shift |= vbAltMask; continue; }
        int code = 0, ascii = 0, sh = 0;
        if (ch == '~') {
            code = ascii = vbKeyReturn;
        } else if (ch == '{') {
            // The search starts two places on so that "{}}" works: the closing brace is found at 2
            // and the name between is "}".
            const size_t close = keys.find('}', i + 2);
            if (close == std::string_view::npos) throw ScriptError("SendKeys: no } in " + std::string(keys));
            std::string name(keys.substr(i + 1, close - i - 1));
            i = close;
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            for (const auto& [n, k] : named)
                if (name == n) code = k;
            // The number after F is an offset from vbKeyF1, so "{F5}" becomes vbKeyF1 + 4.
            if (!code && name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1])))
                code = vbKeyF1 + std::stoi(name.substr(1)) - 1;
            if (!code && name.size() == 1) code = Form::keyCodeOf(name[0], sh), ascii = static_cast<unsigned char>(name[0]);
            if (!code) throw ScriptError("SendKeys: unknown key {" + name + "}");
            if (!ascii) ascii = Form::asciiOf(code, shift);
        } else {
            // One keystroke a character, as typing sends it.
            char32_t cp = 0;
            std::size_t next = i;
            if (!utf8::decode(keys, next, cp))
                throw ScriptError("SendKeys: byte " + std::to_string(static_cast<unsigned char>(ch)) +
                                  " is no UTF-8 character");
            // decode has moved next past the whole character and the loop adds one itself. A
            // two-byte character at 0 gives next = 2 and i = 1, and the loop goes on at 2.
            i = next - 1;
            // A character beyond ASCII has no key code here and travels in ascii alone.
            code = cp < 0x80 ? Form::keyCodeOf(ch, sh) : 0;
            ascii = static_cast<int>(cp);
        }
        keyQueue_.emplace_back(code, shift | sh, ascii);
        shift = 0;
    }
}

DateTime Application::now() const { return regional::fromEpochMillis(millis()); }

long long Application::millis() const { return manual_ ? manualMs_ : realMillis(); }

void Application::setClock(const DateTime& t) {
    manual_ = true;
    manualMs_ = regional::toEpochMillis(t);
    for (Timer* tm : timers()) tm->due_ = -1;  // rearmed from the new time
}

void Application::useRealClock() {
    manual_ = false;
    // The due times were counted on the manual clock; -1 marks a timer as not armed, and the next
    // fireTimers counts it from real time.
    for (Timer* tm : timers()) tm->due_ = -1;
}

std::vector<Timer*> Application::timers() const {
    std::vector<Timer*> out;
    for (const auto& f : forms_) {
        if (f->unloaded()) continue;
        for (Control* c : f->controls())
            if (c->kind() == Kind::Timer) out.push_back(static_cast<Timer*>(c));
    }
    return out;
}

// Fires one timer a round, the earliest due, and collects the timers afresh each time because a
// Tick may load or unload windows. Clock at 0, interval 100, advance(250): ticks run at 100 and
// 200, the next is due at 300, and the loop ends. Of two timers due together, the one listed first
// goes first.
void Application::fireTimers(long long upTo) {
    for (;;) {
        const long long current = millis();
        Timer* next = nullptr;
        for (Timer* t : timers()) {
            if (!t->enabled || t->interval <= 0) {
                t->due_ = -1;
                continue;
            }
            // A timer not yet armed, or one whose interval was changed, starts a full interval
            // from the current time.
            if (t->due_ < 0 || t->armedInterval_ != t->interval) {
                t->due_ = current + t->interval;
                t->armedInterval_ = t->interval;
            }
            if (t->due_ <= upTo && (!next || t->due_ < next->due_)) next = t;
        }
        if (!next) break;
        // The clock steps to the due time, so the handler's now() shows the moment of the tick;
        // max keeps it from stepping back.
        if (manual_) manualMs_ = std::max(manualMs_, next->due_);
        // Moved on before Tick runs, so a nested call cannot fire the same tick again. Counting
        // from the due time and not from now keeps the rhythm, and a late pump makes up missed
        // ticks one by one.
        next->due_ += next->interval;
        next->fire(next->Tick);
        settle();
    }
}

void Application::advance(long long ms) {
    if (!manual_) throw ScriptError("advance needs the manual clock (setClock)");
    if (ms < 0) throw ScriptError("the clock does not run backwards");
    const long long target = manualMs_ + ms;
    fireTimers(target);
    // fireTimers stops the clock at the last tick, so the rest of the way is added here: from 200
    // to 250 in the example there.
    manualMs_ = target;
}

void Application::pumpTimers() { fireTimers(millis()); }

void Application::setFrontend(std::unique_ptr<Frontend> f) { frontend_ = std::move(f); }

HeadlessFrontend* Application::headless() { return dynamic_cast<HeadlessFrontend*>(frontend_.get()); }

bool Application::running() const {
    if (ended_) return false;
    return std::any_of(forms_.begin(), forms_.end(),
                       [](const std::unique_ptr<Form>& f) { return !f->unloaded(); });
}

// Marks the windows by hand, so find, activeForm and running pass over them at once. The objects
// go through graveyard_, since a handler of one of them may have made this call, and collect frees
// them now only when none is running.
void Application::end() {
    ended_ = true;
    while (!forms_.empty()) {
        Form& f = *forms_.back();
        f.visible_ = false;
        f.unloaded_ = true;
        f.active_ = nullptr;
        frontend_->formClosed(f);
        graveyard_.push_back(std::move(forms_.back()));
        forms_.pop_back();
    }
    zOrder_.clear();
    frontend_->quit();
    collect();
}

}  // namespace velk::ui
