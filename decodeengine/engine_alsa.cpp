// Live sound input through ALSA: the device list and capture at 48,000 Hz,
// mono, 16-bit. Without ALSA the list is empty and input never starts.
#include "decodeengine/engine.h"
#include "engine/decoder_engine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef DECODEENGINE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace decodeengine {

namespace {

// Writes the least significant byte first; for example 0x01020304 becomes 04 03 02 01.
void putLittle32(unsigned char *p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

#ifdef DECODEENGINE_HAVE_ALSA
// ALSA returns an allocated copy of the hint or NULL. The copy is freed here, and a missing hint
// becomes an empty string.
std::string hint(void *h, const char *id) {
    char *v = snd_device_name_get_hint(h, id);
    std::string s = v ? v : "";
    free(v);
    return s;
}
#endif

} // namespace

// The list is built without the lock and swapped in whole. A name seen twice keeps its first
// entry. A missing IOID means the device does both input and output.
int64_t Engine::buildDeviceList() {
    std::vector<Device> list;
#ifdef DECODEENGINE_HAVE_ALSA
    void **hints = nullptr;
    if (snd_device_name_hint(-1, "pcm", &hints) == 0) {
        for (void **h = hints; *h; ++h) {
            Device d;
            d.pcmName = hint(*h, "NAME");
            // The null device only gives silence; it is of no use as a source.
            if (d.pcmName.empty() || d.pcmName == "null")
                continue;
            if (std::any_of(list.begin(), list.end(),
                            [&](const Device &o) { return o.pcmName == d.pcmName; }))
                continue;
            const std::string io = hint(*h, "IOID");
            d.input = io.empty() || io == "Input";
            d.output = io.empty() || io == "Output";
            std::string desc = hint(*h, "DESC");
            desc = desc.substr(0, desc.find('\n'));
            // For example, a description "Card" on "hw:0,0" gives "Card (hw:0,0)".
            d.label = desc.empty() ? d.pcmName : desc + " (" + d.pcmName + ")";
            list.push_back(std::move(d));
        }
        snd_device_name_free_hint(hints);
    } else {
        log("the list of sound devices is not available");
    }
#endif
    const int64_t inputs = std::count_if(list.begin(), list.end(), [](const Device &d) { return d.input; });
    const int64_t total = int64_t(list.size());
    {
        std::lock_guard lock(inputMutex_);
        devices_ = std::move(list);
        devicesBuilt_ = true;
        // Gain rows count input devices only, in list order. resize keeps existing gains, and new
        // rows start at 1.
        inputGains_.resize(size_t(inputs), 1.0);
    }
    log(std::to_string(total) + " sound devices, " + std::to_string(inputs) + " with input");
    return total;
}

// Writes six little-endian 32-bit fields and zeroes the rest of the DECODEENGINE_DEVICE_INFO_BYTES
// record. An unknown index gives an all-zero record and an empty name.
void Engine::deviceInfo(int64_t index, void *info, char *name) {
    uint32_t fields[6] = {};
    std::string label;
    bool found = false;
    {
        std::lock_guard lock(inputMutex_);
        if (index >= 0 && index < int64_t(devices_.size())) {
            const Device &d = devices_[size_t(index)];
            const uint32_t id = uint32_t(index);
            fields[0] = id;
            fields[1] = d.input ? 1 : 0;
            fields[2] = d.output ? 1 : 0;
            fields[3] = id;
            fields[4] = id;
            fields[5] = d.input ? 1 : 0; // input gain is applied to the samples, so every input has it
            label = d.label;
            found = true;
        }
    }
    if (!found)
        log("GetSoundDeviceInfo: no device " + std::to_string(index) + "; empty record");
    if (info) {
        auto *p = static_cast<unsigned char *>(info);
        std::memset(p, 0, DECODEENGINE_DEVICE_INFO_BYTES);
        for (int i = 0; i < 6; ++i)
            putLittle32(p + 4 * i, fields[i]);
    }
    if (name) {
        size_t n = std::min(label.size(), size_t(DECODEENGINE_DEVICE_NAME_BYTES - 1));
        // UTF-8 continuation bytes have the form 10xxxxxx; backing up past them moves the cut to
        // just before a lead byte, so a character split by the limit is dropped whole.
        while (n > 0 && n < label.size() && (static_cast<unsigned char>(label[n]) & 0xC0) == 0x80)
            --n; // do not cut a UTF-8 character
        std::memcpy(name, label.data(), n);
        name[n] = '\0';
    }
}

void Engine::startInput(int64_t row) {
    // Any open capture is closed first, so at most one PCM handle is open.
    stopInput();
    bool built;
    {
        std::lock_guard lock(inputMutex_);
        built = devicesBuilt_;
    }
    // Built outside inputMutex_, because buildDeviceList takes that lock itself.
    if (!built)
        buildDeviceList();

    std::lock_guard lock(inputMutex_);
    const Device *device = nullptr;
    int64_t r = 0;
    for (const Device &d : devices_)
        if (d.input && r++ == row) {
            device = &d;
            break;
        }
    if (!device || row < 0) {
        log("StartSoundInput48000: no input device at row " + std::to_string(row) +
            "; live input not started");
        return;
    }
#ifdef DECODEENGINE_HAVE_ALSA
    snd_pcm_t *pcm = nullptr;
    // Non-blocking, so a read with no data returns -EAGAIN instead of stalling the engine thread.
    // The parameters ask for S16_LE, one channel, 48000 Hz, resampling allowed and 200,000 µs
    // latency.
    int err = snd_pcm_open(&pcm, device->pcmName.c_str(), SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK);
    if (err >= 0)
        err = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kCaptureRate,
                                 1, 200000);
    if (err >= 0)
        err = snd_pcm_start(pcm);
    if (err < 0) {
        if (pcm)
            snd_pcm_close(pcm);
        log("live input on " + device->label + " failed: " + snd_strerror(err));
        return;
    }
    pcm_ = pcm;
    inputRow_ = row;
    // row is below the number of input devices here, and inputGains_ was sized to that number, so
    // the index is in range.
    activeGain_ = inputGains_[size_t(row)];
    capturing_ = true;
    log("live input started on " + device->label + ", 48000 Hz mono 16-bit");
    // Wakes the engine thread so it switches to 5 ms polling.
    queueWake_.notify_all();
#else
    log("live input is not available: the engine was built without ALSA");
#endif
}

void Engine::stopInput() {
    // pollInput reads under the same lock, so the handle is never closed during a read.
    std::lock_guard lock(inputMutex_);
    if (!pcm_)
        return;
#ifdef DECODEENGINE_HAVE_ALSA
    snd_pcm_close(static_cast<snd_pcm_t *>(pcm_));
#endif
    pcm_ = nullptr;
    inputRow_ = -1;
    capturing_ = false;
    log("live input stopped");
}

void Engine::setInputGain(int64_t row, double gain) {
    if (!std::isfinite(gain)) {
        log("SetInputGain: gain is not a number; it stays as it was");
        return;
    }
    // Out-of-range values are clamped rather than refused; for example 1.5 becomes 1.
    if (gain < 0 || gain > 1) {
        log("SetInputGain: gain " + numberText(gain) + " is not within 0..1; limited to it");
        gain = std::clamp(gain, 0.0, 1.0);
    }
    std::lock_guard lock(inputMutex_);
    if (row < 0 || row >= int64_t(inputGains_.size())) {
        log("SetInputGain: no input device at row " + std::to_string(row) + "; gain not set");
        return;
    }
    inputGains_[size_t(row)] = gain;
    // The active gain is an atomic, so the engine thread picks it up on its next poll without the
    // lock.
    if (row == inputRow_)
        activeGain_ = gain;
}

bool Engine::pollInput(std::vector<int16_t> &buffer) {
#ifdef DECODEENGINE_HAVE_ALSA
    snd_pcm_sframes_t n;
    {
        std::lock_guard lock(inputMutex_);
        if (!pcm_)
            return false;
        auto *pcm = static_cast<snd_pcm_t *>(pcm_);
        // Cleared first so that a device that delivers nothing new leaves silence, not old samples.
        std::fill(buffer.begin(), buffer.end(), 0);
        n = snd_pcm_readi(pcm, buffer.data(), snd_pcm_uframes_t(buffer.size()));
        // No samples are ready yet; the run loop waits 5 ms and tries again.
        if (n == -EAGAIN)
            return false;
        if (n < 0) {
            // snd_pcm_recover, here without ALSA's own messages, handles overruns and suspends. If
            // it fails, the capture is closed.
            const int err = snd_pcm_recover(pcm, int(n), 1);
            if (err < 0) {
                log(std::string("live input failed: ") + snd_strerror(err) + "; stopped");
                snd_pcm_close(pcm);
                pcm_ = nullptr;
                inputRow_ = -1;
                capturing_ = false;
            } else {
                log(std::string("live input: ") + snd_strerror(int(n)) + "; samples lost");
            }
            return false;
        }
    }
    if (n == 0)
        return false;
    const double gain = activeGain_.load();
    // Gain is within 0..1, so a scaled sample always fits int16; for example 1000 at 0.5 becomes
    // 500.
    if (gain != 1.0)
        for (snd_pcm_sframes_t i = 0; i < n; ++i)
            buffer[size_t(i)] = int16_t(std::lround(buffer[size_t(i)] * gain));
    decode(buffer.data(), size_t(n), kCaptureRate);
    return true;
#else
    (void)buffer;
    return false;
#endif
}

} // namespace decodeengine
