// Start-up and quit of the main window, and the preferences file.

#include "app/app.h"
#include "app/dialogs.h"
#include "app/main_window.h"
#include "engine/guard.h"
#include "engine/main_loop.h"
#include "text/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace {
std::unique_ptr<Window1> &theWindow() {
    static std::unique_ptr<Window1> w;
    return w;
}

const char *const kFirstRunMessage =
    "Please be sure to set your location, as well as any other important values";
} // namespace

Window1 &mainWindow() {
    std::unique_ptr<Window1> &w = theWindow();
    if (!w) {
        w = std::make_unique<Window1>();
        if (app().engine)
            w->setEngine(app().engine);
        w->Event_Open();
        w->StartTimers();
    }
    return *w;
}

void releaseMainWindow() {
    theWindow().reset();
}

// ---- Start-up and quit -------------------------------------------------------------

// Each step reads what the one before left, and every setting reaches the engine
// before the engine's thread starts in the last step. Setting a control runs its
// change handler, which stores the preference read back from the control and
// sends it on.
void Window1::Event_Open() {
    App &a = app();

    ReadPrefs();

    // The map centre takes the stored position, before the fields below
    // replace the preferences with the numbers read back from their texts.
    centerLat = a.prefsOurLat;
    centerLon = a.prefsOurLon;
    mapScale = 50000;

    TextFieldLatitude->setText(doubleToText(a.prefsOurLat));
    TextFieldLongitude->setText(doubleToText(a.prefsOurLon));
    TextFieldAltitude->setText(doubleToText(a.prefsOurHeight));
    TextFieldMaxDistance->setText(doubleToText(a.prefsMaximumDistance));
    TextFieldMaxAltitude->setText(doubleToText(a.prefsMaxAltitude));

    // The 25 ms tick may have made the buffer already; it stays.
    if (!textBuf)
        textBuf = std::make_shared<QByteArray>(kDecodeTextBufferBytes, '\0');

    SetOurLocation();

    // The engine gets the stored type whether or not selecting the row ran the
    // change handler, and the Mark IIa controls follow the stored type even
    // when the pop-up already showed that row.
    PopupMenuRadiosondeType->setCurrentIndex(static_cast<int>(a.prefsRadiosondeType));
    SetTheRadioSondeType(a.prefsRadiosondeType);
    ShowHideMark2Controls(a.prefsRadiosondeType == 1);

    PopupMenuDecodeMethod->setCurrentIndex(static_cast<int>(a.prefsDecodeMethod));
    TextFieldThreshold->setText(doubleToText(a.prefsMark2Threshold));
    TextFieldMark2SamplesPerBit->setText(doubleToText(a.prefsMark2SamplesPerBit));
    CheckBoxAutoThreshold->setChecked(a.prefsMark2AutoThreshold == 1);
    CheckBoxInvert->setChecked(a.prefsMark2Invert == 1);
    CheckBoxUseBad->setChecked(a.prefsMark2UseBad == 1);
    SetMark2Settings();

    // Whatever decode text the engine holds before its thread runs is dropped.
    engine().ReadRadiosondeDecodeText(textBuf->data(), kDecodeReadLimit);

    InitSoundInput();
}

// Writes the preferences and never refuses the close: a file that cannot be
// written is reported, to the user as well, and the window closes all the same.
bool Window1::Event_CancelClose(bool) {
    WritePrefs();
    return false;
}

// ---- Preferences file ----------------------------------------------------------------

void Window1::ReadPrefs() {
    App &a = app();
    const std::optional<QByteArray> bytes = prefs_file::readFile(prefsPath);
    if (bytes) {
        const PrefsValues v = prefs_file::decode(*bytes);
        a.prefsOurLat = v.ourLat;
        a.prefsOurLon = v.ourLon;
        a.prefsOurHeight = v.ourHeight;
        mapScrollX = v.mapScrollX;
        mapScrollY = v.mapScrollY;
        zoomLevel = v.zoomLevel;
        defaultSoundInputDevice = v.defaultSoundInputDevice;
        defaultSoundInputDeviceBytes = v.defaultSoundInputDeviceBytes;
        a.prefsInvertScrollWheelPolarity = v.invertScrollWheelPolarity;
        a.prefsHideTooltips = v.hideTooltips;
        a.prefsRadiosondeType = v.radiosondeType;
        a.prefsDecodeMethod = v.decodeMethod;
        a.prefsMark2Threshold = v.mark2Threshold;
        a.prefsMark2SamplesPerBit = v.mark2SamplesPerBit;
        a.prefsMark2AutoThreshold = v.mark2AutoThreshold;
        a.prefsMark2Invert = v.mark2Invert;
        a.prefsMark2UseBad = v.mark2UseBad;
        a.prefsMaximumDistance = v.maximumDistance;
        a.prefsMaxAltitude = v.maxAltitude;
        return;
    }

    // No file (or one that cannot be read): the first-start values. The values
    // not named here keep what they hold; nothing is written until the close.
    const PrefsValues d = PrefsValues::noFileDefaults();
    a.prefsOurLat = d.ourLat;
    a.prefsOurLon = d.ourLon;
    a.prefsOurHeight = d.ourHeight;
    mapScrollX = d.mapScrollX;
    mapScrollY = d.mapScrollY;
    zoomLevel = d.zoomLevel;
    a.prefsMaximumDistance = d.maximumDistance;
    a.prefsMaxAltitude = d.maxAltitude;
    a.prefsMark2Threshold = d.mark2Threshold;
    a.prefsMark2SamplesPerBit = d.mark2SamplesPerBit;
    dialogs().showMessage(QString::fromUtf8(kFirstRunMessage));
}

void Window1::WritePrefs() {
    const App &a = app();
    PrefsValues v;
    v.ourLat = a.prefsOurLat;
    v.ourLon = a.prefsOurLon;
    v.ourHeight = a.prefsOurHeight;
    v.mapScrollX = mapScrollX;
    v.mapScrollY = mapScrollY;
    v.zoomLevel = zoomLevel;
    v.defaultSoundInputDevice = defaultSoundInputDevice;
    v.defaultSoundInputDeviceBytes = defaultSoundInputDeviceBytes;
    v.invertScrollWheelPolarity = a.prefsInvertScrollWheelPolarity;
    v.hideTooltips = a.prefsHideTooltips;
    v.radiosondeType = a.prefsRadiosondeType;
    v.decodeMethod = a.prefsDecodeMethod;
    v.mark2Threshold = a.prefsMark2Threshold;
    v.mark2SamplesPerBit = a.prefsMark2SamplesPerBit;
    v.mark2AutoThreshold = a.prefsMark2AutoThreshold;
    v.mark2Invert = a.prefsMark2Invert;
    v.mark2UseBad = a.prefsMark2UseBad;
    v.maximumDistance = a.prefsMaximumDistance;
    v.maxAltitude = a.prefsMaxAltitude;
    if (!prefs_file::writeFile(prefsPath, prefs_file::encode(v))) {
        const QByteArray what = "cannot write the preferences file " + prefsPath.toUtf8();
        reportHandlerFailure("WritePrefs", what.constData());
        // The close goes on once the user has read this.
        dialogs().showMessage(prefs_file::notSavedMessage(prefsPath));
    }
}
