#pragma once
/* The decoder engine's C entry points. The application loads the engine from
 * Frameworks/libdecodeengine.so and looks each entry point up by name at each
 * call; the stand-in engine in decodeengine/ implements them. Integers are
 * signed 64-bit unless marked 32-bit. All calls come from the main thread. */

#include <stdint.h>

#if defined(__GNUC__)
#define DECODEENGINE_API __attribute__((visibility("default")))
#else
#define DECODEENGINE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the device-info record and of the device-name buffer. */
#define DECODEENGINE_DEVICE_INFO_BYTES 1024
#define DECODEENGINE_DEVICE_NAME_BYTES 1024
/* Size of the display buffer lent to the engine thread (16-bit samples). */
#define DECODEENGINE_DISPLAY_BYTES 100000
/* Size of the application's decode-text buffer and the most one read returns. */
#define DECODEENGINE_DECODE_BUFFER_BYTES 50000
#define DECODEENGINE_DECODE_READ_LIMIT 10000
/* Size of the application's log-text buffer (not passed to the engine). */
#define DECODEENGINE_SYSLOG_BYTES 1100000

/* Builds the list of sound input devices and returns its length n. */
DECODEENGINE_API int64_t BuildSoundDeviceList(void);
/* Fills the device-info record (six unsigned 32-bit little-endian numbers:
 * id at 0, input channels at 4, output channels at 8, input id at 12, output id
 * at 16, variable-gain flag at 20) and the NUL-terminated name of device index. */
DECODEENGINE_API void GetSoundDeviceInfo(int64_t index, void *info, char *name);
/* Starts the engine thread, which writes 16-bit samples into the display buffer. */
DECODEENGINE_API void CreateRadiosondeBackgroundThread(void *displayBuffer);
/* Starts live input from the device of that row of the source list. */
DECODEENGINE_API void StartSoundInput48000(int64_t sourceRow);
/* Stops live input; harmless when stopped. */
DECODEENGINE_API void StopSoundInput(void);
/* Sets the input gain (0..1) of the device of that row. */
DECODEENGINE_API void SetInputGain(int64_t sourceRow, double gain);
/* Free space of the sample input queue, in bytes. */
DECODEENGINE_API int64_t GetFreeSpaceInSoundInputBuffer(void);
/* Queues a copy of count 16-bit samples at rate Hz. */
DECODEENGINE_API void ProcessRadiosondeSamples(int32_t count, const int16_t *samples, int32_t rate);
/* Copies at most limit bytes of decode text new since the last call into
 * buffer and returns the count, 0 when none. */
DECODEENGINE_API int64_t ReadRadiosondeDecodeText(char *buffer, int64_t limit);
/* Radiosonde type 0..3 ("LMS6", "Mark IIa", "RS41", "Type 4"). */
DECODEENGINE_API void SetRadiosondeType(int64_t type);
/* Mark IIa demodulation method 0..2 ("Edge", "Level", "Pattern"). */
DECODEENGINE_API void SetMark2DemodType(int64_t method);
DECODEENGINE_API void SetMark2AutoThreshold(int64_t on);
DECODEENGINE_API void SetMark2UseBadCrcPackets(int64_t on);
DECODEENGINE_API void SetMark2InvertSignal(int64_t on);
DECODEENGINE_API void SetMark2Threshold(double threshold);
DECODEENGINE_API void SetMark2SamplesPerBit(double samplesPerBit);
DECODEENGINE_API double GetMark2Threshold(void);
DECODEENGINE_API int64_t GetMark2GoodPackets(void);
DECODEENGINE_API int64_t GetMark2BadPackets(void);
DECODEENGINE_API void Mark2ResetGoodBadPackets(void);
/* Home location: origin of distance, azimuth and elevation in decode lines. */
DECODEENGINE_API void SetLocation(double latitude, double longitude, double heightMetres);
/* Copies the NUL-terminated UTF-8 log text new since the last call into buffer,
 * which holds DECODEENGINE_SYSLOG_BYTES bytes. */
DECODEENGINE_API void get_syslog_text(char *buffer);

#ifdef __cplusplus
}
#endif
