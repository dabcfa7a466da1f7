// The Qt front end's cost: opening a window of 60 controls through the binding (the model's
// window made and loaded, its view made, shown and synced), one keystroke with the update of the
// widgets after it, and closing it again; against making, showing, updating and deleting the same
// 60 bare Qt widgets in the same run. Prints the ratio at the end (target: at most 2x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/ratios.h"
#include "platform/qt/frontend.h"
#include "platform/ui/ui.h"

namespace {

using namespace velk;

// The six counts add up to 60, and both the form and the bare dialog loop over them, so a change
// here keeps the two sides equal. placeOf has room for two columns of ten labels and texts.
constexpr int kLabels = 20, kTexts = 20, kCombos = 6, kChecks = 6, kOptions = 4, kButtons = 4;

// Where control i of a kind sits: two columns of label + box rows, the rest below.
struct Place {
    // In the model's units; BareOpen divides by 15 to get pixels, so a width of 3000 becomes 200.
    int left, top, width, height;
};
// Kinds 0 to 5 are labels, texts, combos, checks, options and buttons; both sides must pass the
// same numbers. Text 13 is in row 3, column 1, so it sits at left 1440 + 4800 = 6240 and top 90 +
// 1080 = 1170. Only kinds 0 and 1 use row and col; the others run along one line by i.
Place placeOf(int kind, int i) {
    const int row = i % 10, col = i / 10;
    switch (kind) {
    case 0: return {120 + col * 4800, 120 + row * 360, 1200, 255};
    // Starts 30 units above its label because it is 60 units taller, which puts the middles of
    // both at the same height.
    case 1: return {1440 + col * 4800, 90 + row * 360, 3000, 315};
    case 2: return {120 + i * 1560, 3840, 1440, 315};
    case 3: return {120 + i * 1560, 4260, 1440, 255};
    case 4: return {120 + i * 1560, 4620, 1440, 255};
    default: return {120 + i * 1560, 5040, 1440, 375};
    }
}

class frmBench : public ui::Form {
public:
    explicit frmBench(ui::Application& app) : Form(app, "frmBench", ui::FormKind::Separate) {
        caption = "Sixty controls";
        width = 9840;
        height = 6000;
        borderStyle = ui::BorderStyle::FixedSingle;
        // Makes n controls of one kind, named kind_index such as "1_0", and places each one. The
        // labels have to be added first: the benchmarks take controls()[kLabels] as the first text
        // box, and BindingKeystroke casts it without a check.
        auto add = [this](int kind, int n, auto make) {
            for (int i = 0; i < n; ++i) {
                const Place p = placeOf(kind, i);
                ui::Control& c = make(std::to_string(kind) + "_" + std::to_string(i));
                c.at(p.left, p.top, p.width, p.height);
            }
        };
        add(0, kLabels, [this](std::string n) -> ui::Control& {
            return *own(std::make_unique<ui::Label>(this, n, "Label " + n));
        });
        add(1, kTexts, [this](std::string n) -> ui::Control& {
            return *own(std::make_unique<ui::TextBox>(this, n, "text " + n));
        });
        add(2, kCombos, [this](std::string n) -> ui::Control& {
            auto* c = own(std::make_unique<ui::ComboBox>(this, n));
            for (const char* s : {"Bankura=01", "Purulia=02", "Birbhum=03"}) c->addItem(s);
            return *c;
        });
        add(3, kChecks, [this](std::string n) -> ui::Control& {
            return *own(std::make_unique<ui::CheckBox>(this, n, "Check " + n));
        });
        add(4, kOptions, [this](std::string n) -> ui::Control& {
            return *own(std::make_unique<ui::OptionButton>(this, n, "Option " + n));
        });
        add(5, kButtons, [this](std::string n) -> ui::Control& {
            return *own(std::make_unique<ui::CommandButton>(this, n, "Button " + n));
        });
    }
    // Popping from the back deletes the controls in reverse order of creation, an order the
    // vector's own destructor does not promise.
    ~frmBench() override {
        while (!owned_.empty()) owned_.pop_back();  // before the Form's own members go
    }

private:
    template <class T>
    T* own(std::unique_ptr<T> c) {
        // Taken before the move, which leaves c null. The pointer stays good when the vector
        // grows, since only the unique_ptrs move. Returning T* lets the combo code call addItem
        // before the control is handed on as a plain Control.
        T* raw = c.get();
        owned_.push_back(std::move(c));
        return raw;
    }
    std::vector<std::unique_ptr<ui::Control>> owned_;
};

// One QApplication serves every benchmark, made on the first call. argc and argv are static
// because QApplication keeps referring to them. The platform must be chosen before it is
// constructed, and a value already in the environment wins.
QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "qt_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

void BindingOpen(benchmark::State& state) {
    qtApp();
    ui::Application app;
    app.registerWindow<frmBench>("frmBench");
    qt::install(app);
    ui::Robot robot(app);
    for (auto _ : state) {
        // Asked for anew in each pass, since the end of the pass before unloaded the window.
        ui::Form& f = app.form("frmBench");
        f.show();
        app.settle();
        robot.keys("x");  // KeyDown, KeyPress, Change, KeyUp, then the widgets follow
        benchmark::DoNotOptimize(qt::widgetOf(*f.controls()[kLabels]));
        // The event loop's turn, as between user actions in the program: the window is painted.
        QCoreApplication::processEvents();
        f.unload();
        app.settle();
        // processEvents alone does not carry out deleteLater requests made at this level, so they
        // are sent explicitly; otherwise widgets released that way could pile up from pass to
        // pass. Closing is inside the timed part on both sides.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    qt::uninstall(app);
}

void BareOpen(benchmark::State& state) {
    qtApp();
    // Gives a bare widget the same place as its counterpart in the form, and a font of its own, so
    // that this work is counted for each widget here too.
    auto geo = [](QWidget* w, int kind, int i) {
        const Place p = placeOf(kind, i);
        w->setGeometry(qRound(p.left / 15.0), qRound(p.top / 15.0), qRound(p.width / 15.0),
                       qRound(p.height / 15.0));
        QFont font;
        font.setFamilies({QStringLiteral("MS Sans Serif")});
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(8.25);
        w->setFont(font);
    };
    for (auto _ : state) {
        // The dialog is the parent of every widget below, so the single delete at the end of the
        // pass frees them all.
        auto* d = new QDialog(nullptr, Qt::Window);
        d->setWindowTitle(QStringLiteral("Sixty controls"));
        d->setFixedSize(650, 368);
        QLineEdit* first = nullptr;
        for (int i = 0; i < kLabels; ++i) geo(new QLabel(QStringLiteral("Label %1").arg(i), d), 0, i);
        for (int i = 0; i < kTexts; ++i) {
            auto* e = new QLineEdit(QStringLiteral("text %1").arg(i), d);
            geo(e, 1, i);
            if (!first) first = e;
        }
        for (int i = 0; i < kCombos; ++i) {
            auto* c = new QComboBox(d);
            c->setEditable(true);
            c->addItems({QStringLiteral("Bankura=01"), QStringLiteral("Purulia=02"), QStringLiteral("Birbhum=03")});
            // Adding items to an empty combo box selects the first one; -1 undoes that and leaves
            // the edit field blank.
            c->setCurrentIndex(-1);
            geo(c, 2, i);
        }
        for (int i = 0; i < kChecks; ++i) geo(new QCheckBox(QStringLiteral("Check %1").arg(i), d), 3, i);
        for (int i = 0; i < kOptions; ++i) geo(new QRadioButton(QStringLiteral("Option %1").arg(i), d), 4, i);
        for (int i = 0; i < kButtons; ++i) geo(new QPushButton(QStringLiteral("Button %1").arg(i), d), 5, i);
        d->show();
        first->setFocus();
        // Stands for the binding side's keystroke: one character added to the first text box, with
        // no key events.
        first->setText(first->text() + QLatin1Char('x'));
        benchmark::DoNotOptimize(first);
        QCoreApplication::processEvents();
        delete d;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// One keystroke on an open window with the widgets' update after it, against one setText.
void BindingKeystroke(benchmark::State& state) {
    qtApp();
    ui::Application app;
    app.registerWindow<frmBench>("frmBench");
    qt::install(app);
    ui::Robot robot(app);
    ui::Form& f = app.form("frmBench");
    f.show();
    app.settle();
    auto& box = static_cast<ui::TextBox&>(*f.controls()[kLabels]);
    robot.focus(box);
    for (auto _ : state) {
        robot.keys("x");
        // Keeps the text short so that the cost of a key does not grow with the number of
        // iterations. From empty it takes 201 single characters to get here, so the timed clearing
        // hardly weighs.
        if (box.text().size() > 200) box.setText("");
    }
    qt::uninstall(app);
}

void BareSetText(benchmark::State& state) {
    qtApp();
    QDialog d;
    auto* e = new QLineEdit(&d);
    d.show();
    for (auto _ : state) {
        // The same 200-character limit as in BindingKeystroke. No events are processed inside this
        // loop, so repaints that setText asks for are left out of the time.
        e->setText(e->text().size() > 200 ? QString() : e->text() + QLatin1Char('x'));
        e->setCursorPosition(e->text().size());
    }
}

// The function names double as the keys that main pairs up, so a renamed benchmark must be renamed
// there too. The units affect only the printed table, not the ratios.
BENCHMARK(BindingOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BareOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BindingKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSetText)->Unit(benchmark::kMicrosecond);

}  // namespace

// Each pair is the binding first and its baseline second, so 6 ms against 3 ms prints 2.00x. A
// pair with one side not run, for example because of a filter, is skipped without a message.
int main(int argc, char** argv) {
    return velk::bench::runWithRatios(argc, argv, "binding / bare Qt widgets, target at most 2x",
                                      {{"BindingOpen", "BareOpen"},
                                       {"BindingKeystroke", "BareSetText"}});
}
