#include "app/app.h"

#include "app/main_window.h"

App &app() {
    static App instance;
    return instance;
}

void App::Event_Open() {
    ReadMapFiles();
    mainWindow().show();
}

void App::WriteToSyslogWindow(const QString &) {}
