// libFuzzer target over the animated GIF control's pipeline: parse, decode
// every frame into the frame store, compose every frame, mirror and export.
// A crash here replays in the normal build with `gif-replay FILE`.

#include "anigif/gif_replay_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const GifReplayReport report =
        replayGifBytes(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // An exported frame that reads back differently is a fault too.
    if (!report.exportRoundTrips)
        std::abort();
    return 0;
}
