// The Qt 6 front end: puts the window model on a real screen. Every window of the model becomes
// Qt widgets through one binding per control kind; user actions in Qt go back to the model as
// its own events (the model decides, the widgets follow), and after each of them every open
// widget is brought up to date from the model.
//
// The program's main:
//     int main(int argc, char** argv) {
//         velk::ui::Application app;
//         ... register the windows ...
//         return velk::qt::run(app, argc, argv, [&] { velk::Main(app); });
//     }
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace velk::ui {
class Application;
class Control;
class Form;
}  // namespace velk::ui

namespace velk::qt {

// Creates the QApplication, installs the Qt front end into the model (real clock), runs `start`
// (the program's start procedure) through the model's dispatcher and then Qt's event loop until
// the model's last window has closed. Returns the process exit code. Afterwards the model is
// headless again, so `app` may outlive the run.
int run(ui::Application& app, int argc, char** argv, std::function<void()> start);

// Installs the Qt front end into `app` under an existing QApplication (tests, tools). Windows
// already shown appear at once. uninstall() takes every widget down and makes `app` headless.
void install(ui::Application& app);
void uninstall(ui::Application& app);
bool installed(const ui::Application& app);

// The widgets that stand for a window or a control while the Qt front end shows them
// (nullptr when not shown). windowOf is the top-level widget (or the MDI sub-window);
// clientOf the widget whose child widgets are the window's controls.
QWidget* windowOf(const ui::Form& form);
QWidget* clientOf(const ui::Form& form);
QWidget* widgetOf(const ui::Control& control);

// Renders a window of the model to a PNG file at its outer size (title bar, border and client
// area as the model gives them). Works under any front end as long as a QApplication exists
// (the offscreen platform is enough); returns false when the file cannot be written.
bool renderToPng(ui::Form& form, const std::string& path);

}  // namespace velk::qt
