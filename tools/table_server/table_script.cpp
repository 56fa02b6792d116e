/*
 * Turns table-script text into a list of ScriptStep values, or reports the first bad line.
 * parseTableScript splits the bytes on newlines, decodes each line as strict UTF-8, tokenizes it
 * and hands the tokens to parseLine, which reads the directive and its arguments through a
 * LineReader. For send and expect, FrameBytes either writes the options into a frame or collects
 * the bytes an expect requires, keyed by offset. A default time-out carried from line to line lets
 * a timeout line change later expect and accept lines without adding a step.
 */
#include "table_server/table_script.h"

#include "protocol/frame_writer.h"
#include "protocol/gbk_codec.h"
#include "protocol/run_time_error.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QStringView>

#include <map>

namespace {

constexpr int MaxByte = 255;
constexpr int MinWord = -32768; // value words may be written signed...
constexpr int MaxWord = 65535; // ...or unsigned
// This is the highest offset a bytes or text option may start at. A longer run that starts there
// still fails in putRun.
constexpr int LastOffset = FrameSize - 1;

// A quoted word keeps its flag, so "12" in quotes is never taken as a number, an option word or a
// directive.
struct Token {
    QString text;
    bool quoted = false;
};

// Gives the value 0..15 of a hexadecimal digit in either case, or -1. Callers use it both to test
// a character and to read its value.
int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool isHexRun(QStringView word)
{
    if (word.isEmpty())
        return false;
    for (QChar ch : word) {
        if (hexDigit(ch) < 0)
            return false;
    }
    return true;
}

// Decimal, or hexadecimal after 0x; a leading '-' either way. Written by hand
// because QString::toInt would also take octal, '+' and surrounding spaces.
std::optional<qint64> parseInteger(QStringView word)
{
    bool negative = false;
    if (word.startsWith(u'-')) {
        negative = true;
        word = word.mid(1);
    }
    int base = 10;
    if (word.startsWith(u"0x") || word.startsWith(u"0X")) {
        base = 16;
        word = word.mid(2);
    }
    // Twelve digits cannot overflow and are far beyond any range we accept.
    if (word.isEmpty() || word.size() > 12)
        return std::nullopt;
    qint64 value = 0;
    for (QChar ch : word) {
        const int digit = hexDigit(ch);
        if (digit < 0 || digit >= base)
            return std::nullopt;
        // For example, "-0x1F" loses its sign, switches to base 16 and gives 1*16 + 15 = 31,
        // returned as -31. "0x" or "-" alone leaves no digits and fails, and "0x1G" fails at G.
        value = value * base + digit;
    }
    return negative ? -value : value;
}

bool tokenize(QStringView line, std::vector<Token>& tokens, QString& error)
{
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        if (line[i] == u'#')
            break;
        Token token;
        if (line[i] == u'"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                QChar ch = line[i++];
                if (ch == u'"') {
                    closed = true;
                    break;
                }
                // A backslash that ends the line is kept as it is. The quote is then left
                // unclosed, so the line still fails.
                if (ch == u'\\' && i < n) {
                    ch = line[i++];
                    if (ch != u'"' && ch != u'\\') {
                        error = QStringLiteral("unknown escape \\%1 in quoted text").arg(ch);
                        return false;
                    }
                }
                token.text += ch;
            }
            if (!closed) {
                error = QStringLiteral("quoted text is not closed");
                return false;
            }
        } else {
            // An unquoted word also stops at '"', so abc"def reaches the glued-word check below
            // instead of swallowing the quote.
            while (i < n && !line[i].isSpace() && line[i] != u'#' && line[i] != u'"')
                token.text += line[i++];
        }
        // "abc"def or abc"def" is a slip of the keyboard, not two tokens.
        if (i < n && !line[i].isSpace() && line[i] != u'#') {
            error = QStringLiteral("missing space after '%1'").arg(token.text);
            return false;
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// Reads the tokens of one line after its directive word.
class LineReader {
public:
    // Holds references to the caller's tokens and error string, so both must outlive the reader.
    // m_next only ever moves forward.
    LineReader(const std::vector<Token>& tokens, QString& error)
        : m_tokens(tokens)
        , m_error(error)
    {
    }

    bool atEnd() const { return m_next >= m_tokens.size(); }
    const Token* peek() const { return atEnd() ? nullptr : &m_tokens[m_next]; }
    const Token* take() { return atEnd() ? nullptr : &m_tokens[m_next++]; }

    // Always returns false, so callers can write return reader.fail(...).
    bool fail(const QString& message)
    {
        m_error = message;
        return false;
    }

    // Consumes the next token even when that token turns out to be bad, and a quoted token is
    // never a number. The range check comes before the cast to int, and every range passed in fits
    // an int, the widest being MinWord..MaxWord and 0..MaxScriptDelayMs.
    std::optional<int> number(const QString& what, qint64 min, qint64 max)
    {
        const Token* token = take();
        if (!token) {
            fail(QStringLiteral("%1 is missing").arg(what));
            return std::nullopt;
        }
        const std::optional<qint64> value = token->quoted ? std::nullopt : parseInteger(token->text);
        if (!value || *value < min || *value > max) {
            fail(QStringLiteral("%1 must be a number from %2 to %3, not '%4'")
                     .arg(what)
                     .arg(min)
                     .arg(max)
                     .arg(token->text));
            return std::nullopt;
        }
        return static_cast<int>(*value);
    }

    // Called once all arguments are read. Any token left over makes the line an error that names
    // the directive.
    bool noMore(const QString& directive)
    {
        if (const Token* token = peek())
            return fail(QStringLiteral("unexpected '%1' after %2").arg(token->text, directive));
        return true;
    }

private:
    const std::vector<Token>& m_tokens;
    QString& m_error;
    size_t m_next = 0;
};

// Where the options of send and expect land: a send writes its bytes in
// order, an expect collects the bytes it requires. Offsets are checked
// before they get here, so that a bad one is a parse error of its line.
class FrameBytes {
public:
    // expecting sets the mode for the whole object: false writes through m_writer, and true fills
    // m_required.
    explicit FrameBytes(bool expecting)
        : m_expecting(expecting)
    {
    }

    bool put(int offset, uint8_t value, LineReader& reader)
    {
        if (!m_expecting) {
            m_writer.byte(offset, value);
            return true;
        }
        // An expect may name a byte twice only with the same value. Two bytes options that put 01
        // and then 03 at the same offset fail, while repeating 01 passes. A send has no such check
        // and hands each byte to the writer in order.
        const auto [it, inserted] = m_required.emplace(offset, value);
        if (!inserted && it->second != value) {
            return reader.fail(QStringLiteral("byte %1 is required to be both %2 and %3")
                                   .arg(offset)
                                   .arg(it->second, 2, 16, QLatin1Char('0'))
                                   .arg(value, 2, 16, QLatin1Char('0')));
        }
        return true;
    }

    bool putWord(int offset, int value, LineReader& reader)
    {
        // The 16-bit cast makes the signed and unsigned forms agree, so -1 and 65535 both give FF
        // FF. For 0x1234, 12 goes at offset and 34 at offset + 1.
        const auto word = static_cast<uint16_t>(value);
        return put(offset, static_cast<uint8_t>(word >> 8), reader)
            && put(offset + 1, static_cast<uint8_t>(word & 0xFF), reader);
    }

    bool putRun(int offset, const QByteArray& bytes, const QString& what, LineReader& reader)
    {
        // The whole run is checked before its first byte is put, so an overlong run writes none of
        // its bytes.
        if (offset + bytes.size() > FrameSize)
            return reader.fail(QStringLiteral("%1 of %2 bytes at offset %3 runs past the end of the frame (%4 bytes)")
                                   .arg(what)
                                   .arg(bytes.size())
                                   .arg(offset)
                                   .arg(FrameSize));
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (!put(offset + static_cast<int>(i), static_cast<uint8_t>(bytes[i]), reader))
                return false;
        }
        return true;
    }

    const Frame& frame() const { return m_writer.frame(); }

    // m_required is a std::map, so the list comes out in ascending offset order, as
    // ScriptStep::expected states.
    std::vector<ExpectedByte> required() const
    {
        std::vector<ExpectedByte> bytes;
        for (const auto& [offset, value] : m_required)
            bytes.push_back({offset, value});
        return bytes;
    }

private:
    bool m_expecting;
    FrameWriter m_writer;
    std::map<int, uint8_t> m_required;
};

// The offset uses the usual number syntax, but the tokens after it are bare hexadecimal without
// 0x, so "bytes 20 10" puts 0x10 at offset 20. Tokens are taken while they look hexadecimal, so
// "0102 03" gives three bytes. The first word that is not hexadecimal, such as text, ends the run
// and is left for the option loop.
bool readHexBytes(LineReader& reader, FrameBytes& bytes)
{
    const std::optional<int> offset = reader.number(QStringLiteral("the offset of bytes"), 0, LastOffset);
    if (!offset)
        return false;
    QByteArray run;
    while (const Token* token = reader.peek()) {
        if (token->quoted || !isHexRun(token->text))
            break;
        if (token->text.size() % 2 != 0)
            return reader.fail(
                QStringLiteral("'%1' is not whole bytes: give two hex digits per byte").arg(token->text));
        for (qsizetype i = 0; i < token->text.size(); i += 2)
            run += static_cast<char>(hexDigit(token->text[i]) * 16 + hexDigit(token->text[i + 1]));
        reader.take();
    }
    // "bytes 20" with no hex after it, or followed at once by another option, is an error rather
    // than an empty write.
    if (run.isEmpty())
        return reader.fail(QStringLiteral("bytes at offset %1 gives no hex bytes").arg(*offset));
    return bytes.putRun(*offset, run, QStringLiteral("bytes"), reader);
}

bool readText(LineReader& reader, FrameBytes& bytes)
{
    const std::optional<int> offset = reader.number(QStringLiteral("the offset of text"), 0, LastOffset);
    if (!offset)
        return false;
    const Token* token = reader.take();
    if (!token || !token->quoted)
        return reader.fail(QStringLiteral("text at offset %1 needs quoted text").arg(*offset));
    if (token->text.isEmpty())
        return reader.fail(QStringLiteral("text at offset %1 is empty").arg(*offset));
    // The codec turns what GBK lacks into '?' (a trail byte is never 0x3F):
    // a script must not ask for that unawares.
    for (const char32_t code : token->text.toUcs4()) {
        // Each code point is encoded on its own so the message can name the character. A literal
        // '?' is allowed because it encodes as itself.
        const QString ch = QString::fromUcs4(&code, 1);
        if (code != U'?' && gbk::encode(ch).contains('?'))
            return reader.fail(
                QStringLiteral("'%1' (U+%2) has no GBK code").arg(ch).arg(uint(code), 4, 16, QLatin1Char('0')));
    }
    return bytes.putRun(*offset, gbk::encode(token->text), QStringLiteral("text"), reader);
}

// Where the single-byte header options go; -1 for any other word.
int singleByteOffset(const QString& word)
{
    if (word == QLatin1String("seat"))
        return FrameSeat;
    if (word == QLatin1String("count"))
        return FrameCount;
    if (word == QLatin1String("reserved"))
        return FrameReserved;
    return -1;
}

// The options of send and expect, which differ only in the range of the
// command and in expect's time-out.
bool readFrameOptions(LineReader& reader, FrameBytes& bytes, ScriptStep& step, const QString& directive)
{
    const bool expecting = step.kind == StepKind::Expect;
    QSet<QString> seen;
    // Options may come in any order. Each word may appear once, except bytes and text, whose runs
    // are put in the order given, so a second seat or v1 fails the line.
    while (const Token* token = reader.take()) {
        const QString& word = token->text;
        if (token->quoted)
            return reader.fail(QStringLiteral("quoted text \"%1\" belongs after text OFFSET").arg(word));
        const bool repeatable = word == QLatin1String("bytes") || word == QLatin1String("text");
        if (!repeatable && seen.contains(word))
            return reader.fail(QStringLiteral("%1 is given twice").arg(word));
        seen.insert(word);

        bool ok = true;
        if (const int offset = singleByteOffset(word); offset >= 0) {
            const std::optional<int> value = reader.number(word, 0, MaxByte);
            ok = value && bytes.put(offset, static_cast<uint8_t>(*value), reader);
        } else if (word.size() == 2 && word[0] == u'v' && word[1] >= u'0' && word[1] <= u'3') {
            // The four value words sit side by side, so vN starts at FrameValues + 2N. For
            // example, v2 takes FrameValues + 4 and + 5.
            const int index = word[1].unicode() - u'0';
            const std::optional<int> value = reader.number(word, MinWord, MaxWord);
            ok = value && bytes.putWord(FrameValues + 2 * index, *value, reader);
        } else if (word == QLatin1String("stamp")) {
            // The second stamp byte is read only if the first one parsed, so a bad first byte is
            // the one reported.
            const std::optional<int> high = reader.number(QStringLiteral("the first stamp byte"), 0, MaxByte);
            const std::optional<int> low
                = high ? reader.number(QStringLiteral("the second stamp byte"), 0, MaxByte) : std::nullopt;
            ok = low && bytes.put(FrameStamp, static_cast<uint8_t>(*high), reader)
                && bytes.put(FrameStamp + 1, static_cast<uint8_t>(*low), reader);
        } else if (word == QLatin1String("bytes")) {
            ok = readHexBytes(reader, bytes);
        } else if (word == QLatin1String("text")) {
            ok = readText(reader, bytes);
        } else if (word == QLatin1String("timeout") && expecting) {
            const std::optional<int> ms = reader.number(word, 0, MaxScriptDelayMs);
            ok = ms.has_value();
            if (ms)
                step.ms = *ms;
        } else if (word == QLatin1String("cut") && !expecting) {
            // cut ranges over 1..FrameSize-1, so a cut frame is always at least one byte short and
            // never empty.
            const std::optional<int> sent = reader.number(word, 1, FrameSize - 1);
            ok = sent.has_value();
            if (sent)
                step.sendBytes = *sent;
        } else {
            return reader.fail(QStringLiteral("unknown option '%1' for %2").arg(word, directive));
        }
        if (!ok)
            return false;
    }
    return true;
}

// Parses one line holding a directive and appends its step, if it is one.
// defaultTimeoutMs is what expect and accept take when they give none; a
// timeout line changes it.
bool parseLine(const std::vector<Token>& tokens, int line, TableScript& script, int& defaultTimeoutMs, QString& error)
{
    LineReader reader(tokens, error);
    // take() cannot return null here, because parseTableScript calls this only for lines that have
    // at least one token.
    const Token* first = reader.take();
    if (first->quoted)
        return reader.fail(QStringLiteral("a line must start with a directive, not quoted text"));
    const QString directive = first->text;
    ScriptStep step;
    step.line = line;

    if (directive == QLatin1String("send") || directive == QLatin1String("expect")) {
        const bool expecting = directive == QLatin1String("expect");
        step.kind = expecting ? StepKind::Expect : StepKind::Send;
        if (expecting)
            step.ms = defaultTimeoutMs;
        // The client reads only byte 3 of the command, so that is all an expect checks.
        const std::optional<int> command = expecting ? reader.number(QStringLiteral("the command"), 0, MaxByte)
                                                     : reader.number(QStringLiteral("the command"), MinWord, MaxWord);
        if (!command)
            return false;
        step.command = *command;
        FrameBytes bytes(expecting);
        // The command goes in before any option, so an expect's map is still empty and cannot
        // clash. An option that later names the command byte must agree with it.
        if (expecting)
            bytes.put(FrameCommandLow, static_cast<uint8_t>(*command), reader);
        else
            bytes.putWord(FrameCommandHigh, *command, reader);
        if (!readFrameOptions(reader, bytes, step, directive))
            return false;
        step.frame = bytes.frame();
        step.expected = bytes.required();
    } else if (directive == QLatin1String("ignore")) {
        step.kind = StepKind::Ignore;
        const std::optional<int> command = reader.number(QStringLiteral("the command"), 0, MaxByte);
        if (!command)
            return false;
        step.command = *command;
    } else if (directive == QLatin1String("sleep")) {
        step.kind = StepKind::Sleep;
        const std::optional<int> ms = reader.number(QStringLiteral("the time of sleep"), 0, MaxScriptDelayMs);
        if (!ms)
            return false;
        step.ms = *ms;
    } else if (directive == QLatin1String("timeout")) {
        // A timeout line adds no step. It only changes defaultTimeoutMs, which later expect and
        // accept lines copy when they give no time-out of their own; earlier lines keep the value
        // they already copied.
        const std::optional<int> ms = reader.number(QStringLiteral("the time-out"), 0, MaxScriptDelayMs);
        if (!ms || !reader.noMore(directive))
            return false;
        defaultTimeoutMs = *ms;
        return true;
    } else if (directive == QLatin1String("accept")) {
        step.kind = StepKind::Accept;
        step.ms = defaultTimeoutMs;
        // accept takes at most one option, timeout, which overrides the default for this step
        // only. noMore below rejects anything after it.
        if (const Token* option = reader.take()) {
            if (option->quoted || option->text != QLatin1String("timeout"))
                return reader.fail(QStringLiteral("unknown option '%1' for accept").arg(option->text));
            const std::optional<int> ms = reader.number(QStringLiteral("timeout"), 0, MaxScriptDelayMs);
            if (!ms)
                return false;
            step.ms = *ms;
        }
    } else if (directive == QLatin1String("close")) {
        step.kind = StepKind::Close;
    } else if (directive == QLatin1String("end")) {
        step.kind = StepKind::End;
    } else {
        return reader.fail(QStringLiteral("unknown directive '%1'").arg(directive));
    }
    // Every step-making directive ends here, so close and end reject any argument, and ignore or
    // sleep reject a second one.
    if (!reader.noMore(directive))
        return false;
    script.steps.push_back(std::move(step));
    return true;
}

// A write outside the frame that slipped past the checks is still an error
// of its line, never an exception out of the parser.
bool parseLineOrFail(const std::vector<Token>& tokens, int line, TableScript& script, int& defaultTimeoutMs,
                     QString& error)
{
    try {
        return parseLine(tokens, line, script, defaultTimeoutMs, error);
    } catch (const RunTimeError& e) {
        error = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace

std::optional<TableScript> parseTableScript(QByteArrayView utf8, QString& error)
{
    TableScript script;
    int defaultTimeoutMs = DefaultExpectTimeoutMs;
    const QList<QByteArray> lines = utf8.toByteArray().split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        QByteArrayView raw = lines[index];
        // Only the first line can carry the UTF-8 byte-order mark that is stripped here.
        if (index == 0 && raw.startsWith("\xEF\xBB\xBF"))
            raw = raw.sliced(3);
        // Lines are split on '\n' alone, so a CRLF file leaves a '\r' here to drop.
        if (raw.endsWith('\r'))
            raw.chop(1);
        // A fresh stateless decoder is used per line, so a bad sequence is blamed on its own line
        // and nothing carries over from the line before.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        const QString line = decoder.decode(raw);
        QString message;
        std::vector<Token> tokens;
        bool ok = !decoder.hasError();
        if (!ok)
            message = QStringLiteral("not UTF-8 text");
        else
            ok = tokenize(line, tokens, message)
                && (tokens.empty() || parseLineOrFail(tokens, lineNumber, script, defaultTimeoutMs, message));
        // Parsing stops at the first bad line, and the steps of earlier lines are discarded along
        // with the script.
        if (!ok) {
            error = QStringLiteral("line %1: %2").arg(lineNumber).arg(message);
            return std::nullopt;
        }
    }
    return script;
}

std::optional<TableScript> loadTableScript(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > MaxScriptBytes) {
        error = QStringLiteral("%1: larger than %2 bytes, not a script").arg(path).arg(MaxScriptBytes);
        return std::nullopt;
    }
    // Reading one byte past the limit catches a file that holds more than the size reported above.
    const QByteArray text = file.read(MaxScriptBytes + 1);
    if (text.size() > MaxScriptBytes) {
        error = QStringLiteral("%1: larger than %2 bytes, not a script").arg(path).arg(MaxScriptBytes);
        return std::nullopt;
    }
    std::optional<TableScript> script = parseTableScript(text, error);
    if (!script)
        error = QStringLiteral("%1: %2").arg(path, error);
    return script;
}
