// The BackUp program: its two windows and its start procedure.
#pragma once

namespace velk::ui {
class Application;
}

namespace velk::backup {

void registerWindows(ui::Application& app);

// Shows the password window; when no password is set, says so (naming --set-password) and
// returns false with no window open, which ends the run.
bool Main(ui::Application& app);

}  // namespace velk::backup
