// The main window's live audio input: Start and Stop, the input gain with its
// slider and mouse wheel, and the demodulator display with its level bar. The
// device list and the source pop-up are filled at start-up (InitSoundInput).

#include "app/app.h"
#include "app/display_buffer.h"
#include "app/main_window.h"
#include "engine/demod_display.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

// Restarts live input on the selected source row. The decoding mode counts as
// live afterwards even when no row is selected and nothing was started. The
// engine's text starts anew: a line an earlier stream left unfinished is not
// joined to the first line of this one.
void Window1::PushButtonStart_Action(QPushButton *) {
    DecoderEngine &e = engine();
    e.StopSoundInput();
    const int row = PopupMenuSource->currentIndex();
    if (row >= 0)
        e.StartSoundInput48000(row);
    isRunning = true;
    flight.dropPartialLine();
    ApplyModeEnabling();
}

void Window1::PushButtonStop_Action(QPushButton *) {
    engine().StopSoundInput();
    isRunning = false;
    ApplyModeEnabling();
}

void Window1::InputGainSlider_ValueChanged(QSlider *slider) {
    SetInputGainLevel(slider->value() / 100.0);
}

// dy counts wheel notches, positive toward the user; each notch moves the slider
// one step, the other way round when the preference inverts the wheel. Setting
// the value runs InputGainSlider_ValueChanged, which sends the new gain.
bool Window1::InputGainSlider_MouseWheel(QSlider *slider, int64_t, int64_t, int64_t, int64_t dy) {
    const int64_t lo = slider->minimum(), hi = slider->maximum();
    const int64_t value = slider->value();
    // Compared with the room left each way, so that no step count can overflow.
    const int64_t up = hi - value, down = value - lo;
    int64_t target;
    if (!app().prefsInvertScrollWheelPolarity)
        target = dy >= up ? hi : dy <= -down ? lo : value + dy;
    else
        target = dy <= -up ? hi : dy >= down ? lo : value - dy;
    slider->setValue(int(target));
    return false;
}

// The gain goes to the device of the selected source row, -1 when none.
void Window1::SetInputGainLevel(double gain) {
    engine().SetInputGain(PopupMenuSource->currentIndex(), gain);
}

void Window1::CanvasDemod_Paint(CanvasWidget *, Surface &g) {
    if (!demodDisplayMB)
        return;
    if (!isRunning && !decodingAFile) {
        // Idle: the canvas stays blank and demodPicture keeps the last waveform.
        VolumeProgressBar->setValue(0);
        return;
    }
    demodPicture = pictureFactory().newPicture(g.width(), g.height(), 32);
    const auto *samples = reinterpret_cast<const int16_t *>(demodDisplayMB);
    const int peak = drawDemodDisplay(*demodPicture->surface(), samples, kDemodDisplayBytes / 2);
    g.drawPicture(*demodPicture, 0, 0);
    VolumeProgressBar->setValue(peak);
}
