// The receiver settings the main window sends to the decoder engine (radiosonde
// type, the six Mark IIa settings, the home location) with the handlers of their
// controls, and the building of the sound-device list that ends start-up by
// starting the engine's thread. Each handler stores its preference first and
// then makes its engine call, so the preference holds even when the call fails.

#include "app/app.h"
#include "app/display_buffer.h"
#include "app/main_window.h"
#include "app/prefs_file.h"
#include "engine/guard.h"
#include "text/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// ---- Receiver settings -----------------------------------------------------------------

void Window1::PopupMenuRadiosondeType_Change(QComboBox *popup) {
    // The engine hears of the type first: if that call fails, neither the
    // preference nor the controls change.
    const int64_t row = popup->currentIndex();
    SetTheRadioSondeType(row);
    app().prefsRadiosondeType = row;
    ShowHideMark2Controls(row == 1);
}

void Window1::PopupMenuDecodeMethod_Change(QComboBox *popup) {
    app().prefsDecodeMethod = popup->currentIndex();
    SetMark2Settings();
}

void Window1::CheckBoxAutoThreshold_Action(QCheckBox *box) {
    app().prefsMark2AutoThreshold = box->isChecked() ? 1 : 0;
    SetMark2Settings();
}

void Window1::TextFieldThreshold_TextChange(QLineEdit *field) {
    app().prefsMark2Threshold = textToDouble(field->text());
    SetMark2Settings();
}

void Window1::TextFieldMark2SamplesPerBit_TextChange(QLineEdit *field) {
    app().prefsMark2SamplesPerBit = textToDouble(field->text());
    SetMark2Settings();
}

void Window1::CheckBoxInvert_Action(QCheckBox *box) {
    app().prefsMark2Invert = box->isChecked() ? 1 : 0;
    SetMark2Settings();
}

void Window1::CheckBoxUseBad_Action(QCheckBox *box) {
    app().prefsMark2UseBad = box->isChecked() ? 1 : 0;
    SetMark2Settings();
}

void Window1::TextFieldLatitude_TextChange(QLineEdit *field) {
    app().prefsOurLat = textToDouble(field->text());
    SetOurLocation();
}

void Window1::TextFieldLongitude_TextChange(QLineEdit *field) {
    app().prefsOurLon = textToDouble(field->text());
    SetOurLocation();
}

void Window1::TextFieldAltitude_TextChange(QLineEdit *field) {
    app().prefsOurHeight = textToDouble(field->text());
    SetOurLocation();
}

// The limits stay in the application; the unchanged home location is resent.
void Window1::TextFieldMaxDistance_TextChange(QLineEdit *field) {
    app().prefsMaximumDistance = textToDouble(field->text());
    SetOurLocation();
}

void Window1::TextFieldMaxAltitude_TextChange(QLineEdit *field) {
    app().prefsMaxAltitude = textToDouble(field->text());
    SetOurLocation();
}

void Window1::SetTheRadioSondeType(int64_t type) {
    engine().SetRadiosondeType(type);
}

// Always all six, each value read from its preference at the time of its call.
// The use-bad flag goes before the invert flag.
void Window1::SetMark2Settings() {
    DecoderEngine &e = engine();
    const App &a = app();
    e.SetMark2DemodType(a.prefsDecodeMethod);
    e.SetMark2AutoThreshold(a.prefsMark2AutoThreshold);
    e.SetMark2Threshold(a.prefsMark2Threshold);
    e.SetMark2SamplesPerBit(a.prefsMark2SamplesPerBit);
    e.SetMark2UseBadCrcPackets(a.prefsMark2UseBad);
    e.SetMark2InvertSignal(a.prefsMark2Invert);
}

void Window1::ShowHideMark2Controls(bool show) {
    QWidget *const controls[] = {LabelDemodulator,     PopupMenuDecodeMethod, LabelThreshold,
                                 TextFieldThreshold,   CheckBoxAutoThreshold, CheckBoxInvert,
                                 CheckBoxUseBad,       LabelPatternSamples,   TextFieldMark2SamplesPerBit,
                                 PushButtonResetStats, LabelMark2Status};
    for (QWidget *c : controls)
        c->setVisible(show);
}

void Window1::SetOurLocation() {
    const App &a = app();
    engine().SetLocation(a.prefsOurLat, a.prefsOurLon, a.prefsOurHeight);
}

// The counts show at the next status poll; the label is left as it is.
void Window1::PushButtonResetStats_Action(QPushButton *) {
    ResetMark2GoodPadCount();
}

void Window1::ResetMark2GoodPadCount() {
    engine().Mark2ResetGoodBadPackets();
}

// The 500 ms status poll, whatever the radiosonde type. While the threshold is
// automatic the field follows the engine's threshold; setting its text runs
// TextFieldThreshold_TextChange, which stores the number read back and sends the
// six Mark IIa settings with it.
void Window1::GetMark2Status() {
    DecoderEngine &e = engine();
    if (app().prefsMark2AutoThreshold == 1)
        TextFieldThreshold->setText(doubleToText(e.GetMark2Threshold()));
    const int64_t good = e.GetMark2GoodPackets();
    const int64_t bad = e.GetMark2BadPackets();
    LabelMark2Status->setText(QStringLiteral("Good: ") + integerToText(good) + QStringLiteral("  Bad: ") +
                              integerToText(bad));
}

// ---- Sound devices ---------------------------------------------------------------------

namespace {
// Unsigned 32-bit little-endian number at `offset` of the device-info record.
int64_t infoField(const std::vector<unsigned char> &info, std::size_t offset) {
    return static_cast<int64_t>(qFromLittleEndian<uint32_t>(info.data() + offset));
}
} // namespace

void Window1::InitSoundInput() {
    DecoderEngine &e = engine();
    const int64_t reported = e.BuildSoundDeviceList();
    // Each device costs an engine call and a record; a count beyond any real
    // machine's is cut and said once.
    const int64_t n = std::min(reported, kMaxSoundDevices);
    if (reported > n) {
        const std::string what = "the engine reported " + std::to_string(reported) +
                                 " sound devices; only the first " + std::to_string(n) + " are used";
        reportHandlerFailure("InitSoundInput", what.c_str());
    }

    // Made once and reused for every device without being cleared.
    std::vector<unsigned char> info(DECODEENGINE_DEVICE_INFO_BYTES, 0);
    std::vector<char> name(DECODEENGINE_DEVICE_NAME_BYTES, 0);
    static_assert(DECODEENGINE_DEVICE_NAME_BYTES <= kMaxSoundDeviceNameBytes);
    for (int64_t i = 0; i < n; ++i) {
        e.GetSoundDeviceInfo(i, info.data(), name.data());
        auto d = std::make_shared<SoundDeviceClass>();
        d->id = infoField(info, 0);
        d->numInputChannels = infoField(info, 4);
        d->numOutputChannels = infoField(info, 8);
        d->inputID = infoField(info, 12);
        d->outputID = infoField(info, 16);
        d->variableGain = infoField(info, 20);
        // The bytes before the first NUL; a name that fills the buffer without
        // one is taken whole rather than read past the buffer's end.
        const size_t length = strnlen(name.data(), name.size());
        if (length == name.size())
            reportHandlerFailure("InitSoundInput", "a sound device name filled its buffer without an ending "
                                                   "zero byte; it was cut at the buffer's end");
        const QByteArrayView bytes(name.data(), static_cast<qsizetype>(length));
        d->name = QString::fromUtf8(bytes);
        d->nameBytes = prefs_file::bytesLostInText(bytes);
        soundDevices.push_back(d);
        if (d->numInputChannels >= 1)
            soundInputDeviceIDs.push_back(i);
        if (d->numOutputChannels >= 1)
            soundOutputDeviceIDs.push_back(i);
    }

    // Rows are added without selecting any, so that every row is compared with
    // the saved name; the last row of that name wins, row 0 when none matches.
    int rowToSelect = 0;
    const QByteArray savedName =
        prefs_file::nameBytesToStore(defaultSoundInputDevice, defaultSoundInputDeviceBytes);
    {
        const QSignalBlocker quiet(PopupMenuSource);
        PopupMenuSource->clear();
        for (int64_t index : soundInputDeviceIDs) {
            const SoundDeviceClass &device = *soundDevices[static_cast<std::size_t>(index)];
            PopupMenuSource->addItem(device.name);
            // Names are compared by their bytes, so that names that are not
            // UTF-8 and show alike still tell apart.
            if (prefs_file::nameBytesToStore(device.name, device.nameBytes) == savedName)
                rowToSelect = PopupMenuSource->count() - 1;
        }
        PopupMenuSource->setCurrentIndex(-1);
    }
    // Selecting runs the change handler, which takes the row's name as the
    // chosen device.
    if (PopupMenuSource->count() > 0)
        PopupMenuSource->setCurrentIndex(rowToSelect);

    demodDisplayMB = demodulatorDisplayBuffer();
    e.CreateRadiosondeBackgroundThread(demodDisplayMB);
}

void Window1::PopupMenuSource_Change(QComboBox *popup) {
    // Only a selected row names a device. Its bytes go with the name when the
    // text only shows them.
    const int row = popup->currentIndex();
    if (row < 0)
        return;
    defaultSoundInputDevice = popup->currentText();
    defaultSoundInputDeviceBytes.clear();
    if (static_cast<std::size_t>(row) < soundInputDeviceIDs.size()) {
        const auto index = static_cast<std::size_t>(soundInputDeviceIDs[static_cast<std::size_t>(row)]);
        if (index < soundDevices.size() && soundDevices[index]->name == defaultSoundInputDevice)
            defaultSoundInputDeviceBytes = soundDevices[index]->nameBytes;
    }
}
