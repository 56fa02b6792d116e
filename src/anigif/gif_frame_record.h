#pragma once

#include <QtGlobal>

#include <array>

// One image of a GIF as the parser found it.
struct GifFrameRecord {
    qint32 Left = 0;
    qint32 Top = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 DelayMs = 0;
    // 0 = the global colour table, k = the k-th local colour table.
    qint32 PaletteIndex = 0;
    // Offset of the frame's graphic control extension, or of its image
    // descriptor when it has none.
    qint32 DataStart = 0;
    quint8 TransparentIndex = 0;
    quint8 HasTransparency = 0;
    quint8 Disposal = 0;
};

// Where a frame's image descriptor and data lie in the file: `Start` is the
// 0x2C byte, `Length` runs up to and including the data's 0 terminator.
struct ImageSpan {
    qint64 Length = 0;
    qint64 Start = 0;
};

// A colour table. Colours are red * 65536 + green * 256 + blue. Entries past
// `colorCount` are black, so a pixel index beyond a short table never shows
// a colour left over from another table.
struct GifPalette {
    std::array<quint32, 256> colors{};
    int colorCount = 0;
};

// Disposal methods of the graphic control extension.
enum GifDisposal : quint8 {
    DisposalNone = 0,
    DisposalKeep = 1,
    DisposalRestoreBackground = 2,
    DisposalRestorePrevious = 3,
};
