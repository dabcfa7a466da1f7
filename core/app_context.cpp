// The run's module Connect lives in the application object, so each run (each test) starts
// from a fresh one; an uncaught failure in a handler rolls back the transaction it left open.
#include "core/connect.h"
#include "platform/ui/application.h"

namespace velk {

Connect& connectOf(ui::Application& app) {
    const bool first = !app.hasService<Connect>();
    Connect& c = app.service<Connect>();
    if (first) {
        Connect* conn = &c;
        app.onFailure = [conn] {
            if (conn->gConnection && conn->gConnection->inTransaction())
                conn->gConnection->rollbackTrans();
        };
    }
    return c;
}

}  // namespace velk
