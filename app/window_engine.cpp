// The main window's side of the decoder engine: the main-loop timers, WAVE-file
// feeding, live audio input and the demodulator display, and the receiver settings.

#include "app/main_window.h"

// ---- Main loop timers -------------------------------------------------------------

void Window1::Timer1_Action(QTimer *) {}

void Window1::Timer2_Action(QTimer *) {}

void Window1::Timer3_Action(QTimer *) {}

// ---- WAVE-file decoding ------------------------------------------------------------

bool Window1::_FileOpenWAVEFile_Action() {
    return true;
}

bool Window1::_FileStopDecodingFile_Action() {
    return true;
}

// ---- Live audio input and demodulator display --------------------------------------

void Window1::PopupMenuSource_Change(QComboBox *) {}

void Window1::PushButtonStart_Action(QPushButton *) {}

void Window1::PushButtonStop_Action(QPushButton *) {}

void Window1::CanvasDemod_Paint(CanvasWidget *, Surface &) {}

void Window1::InputGainSlider_ValueChanged(QSlider *) {}

bool Window1::InputGainSlider_MouseWheel(QSlider *, int64_t, int64_t, int64_t, int64_t) {
    return false;
}

void Window1::InitSoundInput() {}

void Window1::SetInputGainLevel(double) {}

// ---- Receiver settings ---------------------------------------------------------------

void Window1::PopupMenuDecodeMethod_Change(QComboBox *) {}

void Window1::CheckBoxAutoThreshold_Action(QCheckBox *) {}

void Window1::TextFieldThreshold_TextChange(QLineEdit *) {}

void Window1::TextFieldMark2SamplesPerBit_TextChange(QLineEdit *) {}

void Window1::CheckBoxInvert_Action(QCheckBox *) {}

void Window1::CheckBoxUseBad_Action(QCheckBox *) {}

void Window1::PushButtonResetStats_Action(QPushButton *) {}

void Window1::PopupMenuRadiosondeType_Change(QComboBox *) {}

void Window1::TextFieldLatitude_TextChange(QLineEdit *) {}

void Window1::TextFieldLongitude_TextChange(QLineEdit *) {}

void Window1::TextFieldAltitude_TextChange(QLineEdit *) {}

void Window1::TextFieldMaxDistance_TextChange(QLineEdit *) {}

void Window1::TextFieldMaxAltitude_TextChange(QLineEdit *) {}

void Window1::SetTheRadioSondeType(int64_t) {}

void Window1::SetMark2Settings() {}

void Window1::GetMark2Status() {}

void Window1::ResetMark2GoodPadCount() {}

void Window1::ShowHideMark2Controls(bool) {}

void Window1::SetOurLocation() {}
