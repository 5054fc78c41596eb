#pragma once
// The application object: the persisted preferences, the local offset from UTC,
// the map outlines and the process-activity token, reached from everywhere
// through app(). It lives for the whole process; the main window is created by
// its open handler.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct MapLineObject;
class ActivityProvider;
class DecoderEngine;

class App {
public:
    App() = default;
    App(const App &) = delete;
    App &operator=(const App &) = delete;

    // ---- Preferences, read from and written to the preferences file --------
    double prefsOurLat = 0;          // home latitude, degrees, south negative
    double prefsOurLon = 0;          // home longitude, degrees, west negative
    double prefsOurHeight = 0;       // home altitude, metres
    double prefsMaximumDistance = 0; // km: farther decodes are listed, not tracked
    double prefsMaxAltitude = 0;     // m: higher decodes are listed, not tracked
    int64_t prefsRadiosondeType = 0; // row of PopupMenuRadiosondeType
    int64_t prefsDecodeMethod = 0;   // row of PopupMenuDecodeMethod
    double prefsMark2Threshold = 0;
    double prefsMark2SamplesPerBit = 0;
    int64_t prefsMark2AutoThreshold = 0; // 1 on, 0 off
    int64_t prefsMark2Invert = 0;        // 1 on, 0 off
    int64_t prefsMark2UseBad = 0;        // 1 on, 0 off
    bool prefsHideTooltips = false;
    bool prefsInvertScrollWheelPolarity = false;

    // ---- Set once at start-up ----------------------------------------------
    int64_t utcOffset = 0; // local time minus UTC, whole hours toward zero
    std::vector<std::shared_ptr<MapLineObject>> stateLines;
    std::vector<std::shared_ptr<MapLineObject>> countyLines;
    std::shared_ptr<void> SleepDisableHandle; // keeps the machine from idle sleep while held

    // ---- Services start-up hands on (tests replace them) ----------------------
    // The decoder engine given to the main window when it is created (not
    // owned); null lets the window load the installed engine library itself.
    DecoderEngine *engine = nullptr;
    // Begins the process activity; null uses the login manager's inhibitor.
    ActivityProvider *activityProvider = nullptr;

    // ---- Start-up (app.cpp) --------------------------------------------------
    // Runs once when the event loop is about to start: creates and shows the main window.
    void Event_Open();
    // Drops the text.
    void WriteToSyslogWindow(const QString &text);

    // ---- Map outlines (window_map.cpp) -------------------------------------
    void ReadMapFiles();

    // ---- Hover help and About (window_menus.cpp) ---------------------------
    void MyShowToolTip(const QString &text);
    bool _EditAboutTolvane_Action(int64_t index);
};

// The one application object.
App &app();
