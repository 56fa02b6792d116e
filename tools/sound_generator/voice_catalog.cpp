#include "voice_catalog.h"

#include "protocol/voice_names.h"

#include <array>
#include <cstdint>

namespace {

struct VoiceFolder {
    const char* folder;
    const char* language;
    const char* ownDialect;  // the name the folder's recording is made under
    const char* otherDialect;
};

// A second Chinese voice stands in for the dialect. Mandarin is the pinyin
// voice: the plain one reads the pinyin it makes of the characters as English.
const std::array<VoiceFolder, 2> Folders = {{
    {DialectVoiceFolder, "yue", "27", "00"},
    {MandarinVoiceFolder, "cmn-latn-pinyin", "00", "27"},
}};

// Seats speak with voice code 10 or 20; Mandarin gives the male seats 30.
// A pitch step apart, so the players can be told apart.
struct VoiceCode {
    const char* code;
    int pitch;
};
const std::array<VoiceCode, 3> Codes = {{{"10", 35}, {"20", 50}, {"30", 65}}};

struct Speaker {
    uint8_t sex;
    uint8_t voiceSet;
    const char* variant;
};
const std::array<Speaker, 2> Speakers = {{{0, 2, "+f3"}, {1, 3, "+m3"}}};

} // namespace

QList<VoiceJob> VoiceJobs(const QString& commonDir, const QList<SpokenEnding>& endings)
{
    QList<VoiceJob> jobs;
    for (const VoiceFolder& folder : Folders) {
        const QString path = commonDir + QLatin1Char('/') + QLatin1String(folder.folder) + QLatin1Char('/');
        for (const VoiceCode& code : Codes) {
            for (const Speaker& speaker : Speakers) {
                VoiceFields own{QString::fromLatin1(folder.ownDialect), QString::fromLatin1(code.code), speaker.sex,
                                speaker.voiceSet};
                VoiceFields other = own;
                other.Dialect = QString::fromLatin1(folder.otherDialect);
                for (const SpokenEnding& ending : endings) {
                    jobs.append({ending.text, QLatin1String(folder.language) + QLatin1String(speaker.variant),
                                 code.pitch, VoiceFileName(path, own, ending.ending),
                                 {VoiceFileName(path, other, ending.ending)}});
                }
            }
        }
    }
    return jobs;
}
