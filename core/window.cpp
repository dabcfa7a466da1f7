/*
 * Builds the form and binds g to what connectOf returns for the application.
 */
#include "core/window.h"

namespace velk {

Window::Window(ui::Application& app, std::string name, ui::FormKind kind)
    : ui::Form(app, std::move(name), kind), g(connectOf(app)) {}

}  // namespace velk
