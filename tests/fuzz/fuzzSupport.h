#pragma once
// What every fuzz target shares: a check that stops the run on the first broken
// property (abort, so that libFuzzer keeps the input and the replay test fails even
// in a release build, where assert() is gone), and a reader that turns the fuzzer's
// bytes into choices, numbers and texts.
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

[[noreturn]] inline void fail(const char* file, int line, const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

// Shows a text with every character outside printable ASCII as \u{hex}.
inline QString shown(const QString& s)
{
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        if (c.unicode() >= 32 && c.unicode() < 127 && c != u'\\')
            out += c;
        else
            out += QStringLiteral("\\u{%1}").arg(c.unicode(), 0, 16);
    }
    return out + u'"';
}

inline QString shown(const QByteArray& b)
{
    QString out = QStringLiteral("b\"");
    for (char ch : b) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 && c < 127 && c != '\\')
            out += QChar(c);
        else
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return out + u'"';
}

// The fuzzer's bytes consumed from the front. Past the end every read gives zeros
// and empty texts, so any input is a complete case.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_pos >= m_size; }
    size_t left() const { return m_size - m_pos; }

    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool flag() { return byte() & 1; }
    // Little-endian; each part read in its own statement, so that every compiler reads
    // the same input the same way.
    uint16_t u16()
    {
        const uint16_t low = byte();
        return uint16_t(low | (byte() << 8));
    }
    uint32_t u32()
    {
        const uint32_t low = u16();
        return low | (uint32_t(u16()) << 16);
    }
    uint64_t u64()
    {
        const uint64_t low = u32();
        return low | (uint64_t(u32()) << 32);
    }
    // 0 .. n-1 (n > 0).
    int below(int n) { return int(byte() % unsigned(n)); }

    QByteArray bytes(size_t n)
    {
        n = std::min(n, left());
        QByteArray b(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return b;
    }
    // A length byte, then that many bytes.
    QByteArray chunk() { return bytes(byte()); }
    QByteArray rest() { return bytes(left()); }
    // A length byte, then that many UTF-16 units, each from two bytes (any unit,
    // lone surrogates included).
    QString units()
    {
        const int n = byte();
        QString s;
        for (int i = 0; i < n && !empty(); ++i)
            s += QChar(char16_t(u16()));
        return s;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A folder for the files a target writes, made once per process. A RAM disk when
// there is one: the writes commit through fsync, which costs a real disk dearly.
inline const QString& scratchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/varnelo-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/varnelo-fuzz-XXXXXX"));
    static const QString path = dir.path();
    if (!dir.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
    return path;
}

} // namespace fuzz

#define FUZZ_CHECK(cond, detail)                                                                                    \
    do {                                                                                                            \
        if (!(cond))                                                                                                \
            ::fuzz::fail(__FILE__, __LINE__, #cond, (detail));                                                      \
    } while (false)
