#pragma once
// One audio device as the decoder engine reports it. A plain record; records are
// shared by reference.

#include <QString>
#include <cstdint>
#include <memory>

struct SoundDeviceClass {
    int64_t id = 0;
    int64_t inputID = 0;
    int64_t outputID = 0;
    int64_t numInputChannels = 0;
    int64_t numOutputChannels = 0;
    QString name;
    int64_t variableGain = 0;
};

using SoundDevicePtr = std::shared_ptr<SoundDeviceClass>;
