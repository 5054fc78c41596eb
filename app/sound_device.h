#pragma once
// One audio device as the decoder engine reports it. A plain record; records are
// shared by reference.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// The most devices taken from the engine's device count, and the longest name
// taken from its name buffer. A count beyond this is cut, so that an engine
// reporting nonsense cannot make the window ask for and keep a record for each.
inline constexpr int64_t kMaxSoundDevices = 1024;
inline constexpr int64_t kMaxSoundDeviceNameBytes = 1024;

struct SoundDeviceClass {
    int64_t id = 0;
    int64_t inputID = 0;
    int64_t outputID = 0;
    int64_t numInputChannels = 0;
    int64_t numOutputChannels = 0;
    QString name;
    int64_t variableGain = 0;
    // The engine's bytes of `name` when they are not valid UTF-8, which `name`
    // only shows; empty otherwise.
    QByteArray nameBytes;
};

using SoundDevicePtr = std::shared_ptr<SoundDeviceClass>;
