/*
 * Reaches the decoder engine library through dlopen and dlsym. Each LibraryEngine method
 * stringizes its own entry point's name into lookUp, which loads the library when first needed,
 * resolves the name and throws EngineMissing on any failure. asFunction then gives the address the
 * type of the C declaration so that the call can go through. The loader handle is the only state
 * kept between calls.
 */
#include "engine/engine_link.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>
#include <dlfcn.h>

EngineMissing::EngineMissing(const std::string &libraryPath, const std::string &entryPoint,
                             const std::string &reason)
    : std::runtime_error("decoder engine entry point " + entryPoint + " not found in " + libraryPath +
                         (reason.empty() ? std::string() : " (" + reason + ")")),
      libraryPath_(libraryPath), entryPoint_(entryPoint), reason_(reason) {}

const char *const kEngineEntryPoints[22] = {
    "BuildSoundDeviceList",
    "GetSoundDeviceInfo",
    "CreateRadiosondeBackgroundThread",
    "StartSoundInput48000",
    "StopSoundInput",
    "SetInputGain",
    "GetFreeSpaceInSoundInputBuffer",
    "ProcessRadiosondeSamples",
    "ReadRadiosondeDecodeText",
    "SetRadiosondeType",
    "SetMark2DemodType",
    "SetMark2AutoThreshold",
    "SetMark2UseBadCrcPackets",
    "SetMark2InvertSignal",
    "SetMark2Threshold",
    "SetMark2SamplesPerBit",
    "GetMark2Threshold",
    "GetMark2GoodPackets",
    "GetMark2BadPackets",
    "Mark2ResetGoodBadPackets",
    "SetLocation",
    "get_syslog_text",
};

// Goes up from the executable's folder into a sibling Frameworks folder; the ".." stays in the
// path for the loader to resolve.
QString LibraryEngine::defaultLibraryPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../Frameworks/libdecodeengine.so");
}

LibraryEngine::LibraryEngine() : LibraryEngine(defaultLibraryPath()) {}

// libraryPath_ is declared before libraryPathBytes_, so it has already been moved in when
// encodeName reads it; the file-system bytes are made once here and reused by every load attempt.
LibraryEngine::LibraryEngine(QString libraryPath)
    : libraryPath_(std::move(libraryPath)), libraryPathBytes_(QFile::encodeName(libraryPath_).toStdString()) {
}

void *LibraryEngine::lookUp(const char *name) {
    // A failed load leaves handle_ null, so the next call tries to load the library again.
    if (!handle_) {
        // Only an absolute path is ever handed to the loader, so that the search
        // path and the working directory cannot choose another library.
        if (libraryPathBytes_.empty() || libraryPathBytes_.front() != '/')
            throw EngineMissing(libraryPathBytes_, name, "the library path is not absolute");
        // RTLD_NOW resolves the library's own undefined symbols at load, so they fail here and not
        // inside a later call; RTLD_LOCAL keeps its symbols from resolving references of libraries
        // loaded later.
        handle_ = dlopen(libraryPathBytes_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            const char *err = dlerror();
            throw EngineMissing(libraryPathBytes_, name, err ? err : "the library could not be loaded");
        }
    }
    // Clears any earlier loader error, so the dlerror after dlsym describes this lookup only.
    dlerror();
    void *address = dlsym(handle_, name);
    // A null address with no error text means the library exports the name with a null value.
    if (!address) {
        const char *err = dlerror();
        throw EngineMissing(libraryPathBytes_, name, err ? err : "the entry point is null");
    }
    return address;
}

void LibraryEngine::requireAllEntryPoints() {
    for (const char *name : kEngineEntryPoints)
        lookUp(name);
}

namespace {
// Converts a looked-up address to the entry point's function type, taken from its
// declaration so that the call uses exactly the declared arguments and result.
template <typename Fn> Fn asFunction(void *address) {
    // memcpy copies the address bits into the function pointer, because a direct conversion from
    // void * to a function pointer is only conditionally supported; the assertion keeps the two
    // the same size.
    Fn fn;
    static_assert(sizeof fn == sizeof address);
    std::memcpy(&fn, &address, sizeof fn);
    return fn;
}
} // namespace

// Looks entry point `fn` up by name and calls it with the remaining arguments.
#define TOLVANE_ENGINE_CALL(fn, ...) asFunction<decltype(&::fn)>(lookUp(#fn))(__VA_ARGS__)

// Every wrapper resolves its entry point anew, so a symbol missing from the library throws
// EngineMissing from the call that needs it; decltype only names the declaration's type, so the
// application does not link against the engine.
int64_t LibraryEngine::BuildSoundDeviceList() {
    return TOLVANE_ENGINE_CALL(BuildSoundDeviceList);
}
void LibraryEngine::GetSoundDeviceInfo(int64_t index, void *info, char *name) {
    TOLVANE_ENGINE_CALL(GetSoundDeviceInfo, index, info, name);
}
void LibraryEngine::CreateRadiosondeBackgroundThread(void *displayBuffer) {
    TOLVANE_ENGINE_CALL(CreateRadiosondeBackgroundThread, displayBuffer);
}
void LibraryEngine::StartSoundInput48000(int64_t sourceRow) {
    TOLVANE_ENGINE_CALL(StartSoundInput48000, sourceRow);
}
void LibraryEngine::StopSoundInput() {
    TOLVANE_ENGINE_CALL(StopSoundInput);
}
void LibraryEngine::SetInputGain(int64_t sourceRow, double gain) {
    TOLVANE_ENGINE_CALL(SetInputGain, sourceRow, gain);
}
int64_t LibraryEngine::GetFreeSpaceInSoundInputBuffer() {
    return TOLVANE_ENGINE_CALL(GetFreeSpaceInSoundInputBuffer);
}
void LibraryEngine::ProcessRadiosondeSamples(int32_t count, const int16_t *samples, int32_t rate) {
    TOLVANE_ENGINE_CALL(ProcessRadiosondeSamples, count, samples, rate);
}
int64_t LibraryEngine::ReadRadiosondeDecodeText(char *buffer, int64_t limit) {
    return TOLVANE_ENGINE_CALL(ReadRadiosondeDecodeText, buffer, limit);
}
void LibraryEngine::SetRadiosondeType(int64_t type) {
    TOLVANE_ENGINE_CALL(SetRadiosondeType, type);
}
void LibraryEngine::SetMark2DemodType(int64_t method) {
    TOLVANE_ENGINE_CALL(SetMark2DemodType, method);
}
void LibraryEngine::SetMark2AutoThreshold(int64_t on) {
    TOLVANE_ENGINE_CALL(SetMark2AutoThreshold, on);
}
void LibraryEngine::SetMark2UseBadCrcPackets(int64_t on) {
    TOLVANE_ENGINE_CALL(SetMark2UseBadCrcPackets, on);
}
void LibraryEngine::SetMark2InvertSignal(int64_t on) {
    TOLVANE_ENGINE_CALL(SetMark2InvertSignal, on);
}
void LibraryEngine::SetMark2Threshold(double threshold) {
    TOLVANE_ENGINE_CALL(SetMark2Threshold, threshold);
}
void LibraryEngine::SetMark2SamplesPerBit(double samplesPerBit) {
    TOLVANE_ENGINE_CALL(SetMark2SamplesPerBit, samplesPerBit);
}
double LibraryEngine::GetMark2Threshold() {
    return TOLVANE_ENGINE_CALL(GetMark2Threshold);
}
int64_t LibraryEngine::GetMark2GoodPackets() {
    return TOLVANE_ENGINE_CALL(GetMark2GoodPackets);
}
int64_t LibraryEngine::GetMark2BadPackets() {
    return TOLVANE_ENGINE_CALL(GetMark2BadPackets);
}
void LibraryEngine::Mark2ResetGoodBadPackets() {
    TOLVANE_ENGINE_CALL(Mark2ResetGoodBadPackets);
}
void LibraryEngine::SetLocation(double latitude, double longitude, double heightMetres) {
    TOLVANE_ENGINE_CALL(SetLocation, latitude, longitude, heightMetres);
}
void LibraryEngine::get_syslog_text(char *buffer) {
    TOLVANE_ENGINE_CALL(get_syslog_text, buffer);
}
