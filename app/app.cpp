#include "app/app.h"

#include "app/main_window.h"
#include "app/process_activity.h"
#include "engine/main_loop.h"

#include <QDateTime>

App &app() {
    static App instance;
    return instance;
}

void App::Event_Open() {
    // 1. Keep the machine from idle sleep for as long as the application runs.
    LoginManagerActivity loginManager;
    ActivityProvider &provider = activityProvider ? *activityProvider : loginManager;
    SleepDisableHandle = provider.beginActivity(QStringLiteral("Sync running"));
    // 2. The offset is taken once; a daylight-saving change later in the run
    //    does not move the clock.
    utcOffset = wholeHourUtcOffset(QDateTime::currentDateTime());
    // 3. The outlines need nothing of the main window.
    ReadMapFiles();
    // 4. Creating the window opens it (reads the preferences, sends the engine
    //    its settings and starts the engine's thread); then it is shown.
    mainWindow().show();
}

void App::WriteToSyslogWindow(const QString &) {}
