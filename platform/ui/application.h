// The application object: the window registry (each window exists at most once per run,
// created and loaded on first use), message boxes, the dispatcher through which every event
// handler runs, keystroke sending, the clock and its timers, typed services (module Connect
// lives here), and the front end that puts it all on a screen (headless by default).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

#include "platform/regional/regional.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/form.h"

namespace velk::ui {

// One message box as shown: the title is the displayed one (the program's title when the call
// gave none), buttons one of vbOKOnly..vbRetryCancel, icon 0 or vbCritical..vbInformation.
struct Message {
    std::string text;
    std::string title;
    int buttons = vbOKOnly;
    int icon = 0;
    int defaultButton = 1;  // 1, 2 or 3
    int answer = vbOK;
    std::string window;     // the active window when it was shown ("" when none)
};

// The buttons of a style, in order (vbYesNo -> {vbYes, vbNo}).
std::vector<int> answersOf(int buttons);

// What puts the model on a screen. The model calls it; it never calls back into handlers
// except through the application's dispatcher.
class Frontend {
public:
    virtual ~Frontend() = default;
    virtual int messageBox(const Message& m) = 0;  // returns the answer
    virtual void runModal(Form& f) = 0;            // returns when f is hidden or unloaded
    // With the desktop's program; false when no program could be started for it.
    virtual bool openDocument(const std::string& path) = 0;
    virtual void formShown(Form&) {}
    virtual void formHidden(Form&) {}
    virtual void formClosed(Form&) {}  // unloaded; the object still exists during the call
    virtual void changed() {}          // after each user action: bring the screen up to date
    virtual void quit() {}             // the program has ended
    virtual void beep() {}             // the system's warning sound
    // The system clipboard's text (cut, copy and paste in texts); a screen front end shares
    // the desktop's, the headless one keeps its own.
    virtual std::string clipboardText() const { return clipboard_; }
    virtual void setClipboardText(const std::string& text) { clipboard_ = text; }

private:
    std::string clipboard_;
};

// The front end of tests: message boxes answer from a queue (or with their default button),
// modal windows run the script queued for their name, documents are recorded, not opened.
class HeadlessFrontend : public Frontend {
public:
    std::deque<int> answers;
    std::map<std::string, std::deque<std::function<void()>>> modalScripts;
    std::vector<std::string> documents;
    bool documentsOpen = true;  // false: as on a desktop without a program for documents

    int messageBox(const Message& m) override;
    void runModal(Form& f) override;
    bool openDocument(const std::string& path) override {
        documents.push_back(path);
        return documentsOpen;
    }
};

class Application {
public:
    Application();  // headless front end, manual clock at 01/01/2000 10:00:00
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::string title;  // the program's title: the title of message boxes that give none

    // ---- windows
    using Factory = std::function<std::unique_ptr<Form>(Application&)>;
    void registerWindow(std::string name, Factory factory, std::type_index type);
    template <class T>
    void registerWindow(std::string name) {
        registerWindow(std::move(name), [](Application& a) { return std::make_unique<T>(a); },
                       std::type_index(typeid(T)));
    }
    bool isRegistered(std::string_view name) const;
    std::vector<std::string> windowNames() const;
    // The window, created and loaded on first use (the original's implicit instance).
    Form& form(std::string_view name);
    template <class T>
    T& form() { return static_cast<T&>(form(nameOf(typeid(T)))); }
    Form* find(std::string_view name) const;  // the loaded instance, or nullptr; never creates
    template <class T>
    T* find() const { return static_cast<T*>(find(nameOf(typeid(T)))); }
    std::string nameOf(std::type_index type) const;  // ScriptError when not registered
    std::vector<Form*> forms() const;                // loaded windows, in creation order
    Form* activeForm() const;                        // the front window that takes keys
    Form* modalForm() const;                         // the innermost open modal window
    void activate(Form& f);                          // brings forward (Deactivate/Activate)

    // ---- message boxes
    int msgBox(const std::string& text, int style = vbOKOnly,
               std::optional<std::string> title = std::nullopt);
    const std::vector<Message>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }
    // The warning sound; each beep is recorded with the number of message boxes shown before it.
    void beep();
    const std::vector<size_t>& beeps() const { return beeps_; }

    // ---- the dispatcher
    // Runs an event handler. At the outermost level a failure escaping it is caught: its
    // description is shown in a critical box with the program's title, onFailure runs (core
    // rolls back the open transaction), and the window stays usable. Nested handlers (a Change
    // fired by a handler's setText) pass their failure to the handler that caused them, as
    // callers' own failure handling expects. ScriptError always passes through.
    void dispatch(const std::function<void()>& handler);
    std::function<void()> onFailure;
    // After a user action: sends queued keystrokes, frees unloaded windows, updates the screen.
    void settle();

    // ---- keystroke sending ("{TAB}", "+{TAB}", "{ENTER}", "~", "{ESC}", plain characters)
    void sendKeys(std::string_view keys);

    // ---- clock and timers
    DateTime now() const;
    long long millis() const;  // the clock in milliseconds (for timers)
    void setClock(const DateTime& t);  // switches to the manual clock
    void useRealClock();
    bool manualClock() const { return manual_; }
    void advance(long long ms);  // moves the manual clock, firing timers due on the way
    void pumpTimers();           // fires the timers due at now() (the screen front end calls it)

    // ---- services: one object per type and run, made from the application on first use
    template <class T>
    T& service() {
        auto key = std::type_index(typeid(T));
        auto it = services_.find(key);
        if (it == services_.end())
            it = services_.emplace(key, std::shared_ptr<void>(std::make_shared<T>(*this))).first;
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    bool hasService() const { return services_.count(std::type_index(typeid(T))) != 0; }

    // ---- the clipboard (through the front end)
    std::string clipboardText() const { return frontend_->clipboardText(); }
    void setClipboardText(const std::string& text) { frontend_->setClipboardText(text); }

    // ---- front end
    Frontend& frontend() { return *frontend_; }
    void setFrontend(std::unique_ptr<Frontend> f);
    HeadlessFrontend* headless();  // nullptr under a screen front end

    // ---- the run: the program runs while one of its windows is loaded
    bool running() const;
    void end();  // the original's End: every window goes without its Unload events

private:
    friend class Form;
    struct Entry {
        Factory factory;
        std::type_index type;
    };
    void formUnloaded(Form& f);
    void reportFailure(const std::string& description);
    void collect();
    void fireTimers(long long upTo);
    std::vector<Timer*> timers() const;

    std::map<std::string, Entry, std::less<>> registry_;
    std::vector<std::unique_ptr<Form>> forms_;      // loaded, creation order
    std::vector<std::unique_ptr<Form>> graveyard_;  // unloaded, freed after their handlers end
    std::vector<Form*> zOrder_;                     // front first
    std::vector<Form*> modalStack_;
    std::vector<Message> messages_;
    std::vector<size_t> beeps_;
    std::deque<std::tuple<int, int, int>> keyQueue_;  // (keyCode, shift, keyAscii)
    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::unique_ptr<Frontend> frontend_;
    int catchDepth_ = 0;  // handlers running under the current catching level
    int stackDepth_ = 0;  // handlers running at all (modal loops included)
    bool manual_ = true;
    long long manualMs_ = 0;
    bool ended_ = false, everLoaded_ = false;
};

template <class... A, class... B>
void Control::fire(Event<A...>& ev, B&&... args) {
    if (!ev) return;
    auto handler = ev;  // the handler may rebind the slot
    app().dispatch([&] { handler(std::forward<B>(args)...); });
}

template <class... A, class... B>
void Form::fire(Event<A...>& ev, B&&... args) {
    if (!ev) return;
    auto handler = ev;
    app_.dispatch([&] { handler(std::forward<B>(args)...); });
}

}  // namespace velk::ui
