/*
 * Registers both windows under the names app.form looks up, so registerWindows comes before Main,
 * which opens the password window only once passwordHash yields a hash.
 */
#include "backup/windows.h"

#include "backup/frmAdmin.h"
#include "backup/frmBackUp.h"
#include "backup/settings.h"

namespace velk::backup {

void registerWindows(ui::Application& app) {
    app.title = "BackUp";
    app.registerWindow<frmAdmin>("frmAdmin");
    app.registerWindow<frmBackUp>("frmBackUp");
}

bool Main(ui::Application& app) {
    if (!passwordHash(app.service<Setup>().configFile)) {
        app.msgBox(kNoPasswordMessage, ui::vb::vbCritical);
        return false;
    }
    app.form("frmAdmin").show();
    return true;
}

}  // namespace velk::backup
