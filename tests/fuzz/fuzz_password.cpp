// The cipher of the password store, both ways.
#include "fuzzSupport.h"

#include "shell/crypt.h"

using namespace varnelo;

namespace {

bool isHex(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

QString trimmed(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    const bool asUnits = in.flag();
    const QString text = asUnits ? in.units() : QString::fromLatin1(in.rest());

    // Enciphering: two upper-case hexadecimal digits per character; deciphering gives
    // back every character of one byte, and the low byte of a wider one.
    const QString hex = CifraPassword(text);
    FUZZ_CHECK(hex.size() == 2 * text.size(), fuzz::shown(text));
    for (QChar c : hex)
        FUZZ_CHECK(isHex(c) && !c.isLower(), fuzz::shown(text) + u' ' + hex);
    QString low;
    for (QChar c : text)
        low += QChar(char16_t(c.unicode() & 0xFF));
    const std::optional<QString> plain = DecifraPassword(hex);
    FUZZ_CHECK(plain && *plain == low, fuzz::shown(text));

    // Deciphering any text: it fails exactly when one of its whole pairs holds a
    // character that is not a hexadecimal digit; otherwise enciphering the result
    // gives back those pairs in upper case (a last odd digit is ignored).
    const qsizetype pairs = text.size() / 2;
    bool allHex = true;
    for (qsizetype i = 0; i < 2 * pairs; ++i)
        allHex = allHex && isHex(text.at(i));
    const std::optional<QString> back = DecifraPassword(text);
    FUZZ_CHECK(back.has_value() == allHex, fuzz::shown(text));
    if (back) {
        FUZZ_CHECK(back->size() == pairs, fuzz::shown(text));
        FUZZ_CHECK(CifraPassword(*back) == text.left(2 * pairs).toUpper(), fuzz::shown(text));
    }

    // A stored value: the password it holds is the trimmed deciphered text, and none
    // when that is empty or the value is not hexadecimal.
    const std::optional<QString> stored = storedPassword(text);
    const std::optional<QString> whole = DecifraPassword(trimmed(text));
    if (!whole || trimmed(*whole).isEmpty())
        FUZZ_CHECK(!stored, fuzz::shown(text));
    else
        FUZZ_CHECK(stored && *stored == trimmed(*whole), fuzz::shown(text));

    // What the password change stores (the new password trimmed, one byte per
    // character) is what the login later reads from the store.
    const QString fresh = trimmed(low);
    if (!fresh.isEmpty())
        FUZZ_CHECK(storedPassword(CifraPassword(fresh)) == fresh, fuzz::shown(fresh));
    return 0;
}
