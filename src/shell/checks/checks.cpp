/*
 * Pure check routines with no window state: a fiscal-code check character, a VAT-number check
 * digit, a Luhn card test, an IBAN MOD 97 remainder and small text helpers. The card path runs
 * ControllaCarta first and passes its result, with the trimmed text, to cardKindWord. The IBAN
 * path runs ControllaIban, which strips spaces and calls IbanModulo97. IbanModulo97 moves the
 * first four characters to the end and then calls IbanLettereInNumeri. The only shared data are
 * the two 43-entry tables and the office list, all read-only constants.
 */
#include "shell/checks/checks.h"

#include "common/text.h"

#include <iterator>

namespace varnelo::checks {

namespace {

// Plain ASCII range tests, so accented letters and non-ASCII digits are rejected.
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool isUpperLetter(QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; }

// The published conversion tables of the fiscal code, one run of character codes
// from '0' to 'Z'; the seven codes between '9' and 'A' are worth 0.
constexpr unsigned char kOdd[43] = {
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21,                    // 0-9
    0,  0,  0,  0,  0,  0,  0,                                 // : ; < = > ? @
    1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18, 20,    // A-N
    11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23,            // O-Z
};
constexpr unsigned char kEven[43] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,                     // 0-9
    0,  0,  0,  0,  0,  0,  0,                                 // : ; < = > ? @
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,    // A-N
    14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,            // O-Z
};

struct Ufficio {
    const char* code;
    const char16_t* name;
};

// Looked up by exact string match, and the codes carry leading zeros, so "1" finds nothing while
// "001" does.
constexpr Ufficio kUffici[] = {
    {"001", u"Torino"},           {"002", u"Vercelli"},           {"003", u"Novara"},
    {"004", u"Cuneo"},            {"005", u"Asti"},               {"006", u"Alessandria"},
    {"007", u"Aosta"},            {"008", u"Imperia"},            {"009", u"Savona"},
    {"010", u"Genova 1"},         {"011", u"La Spezia"},          {"012", u"Varese"},
    {"013", u"Como"},             {"014", u"Sondrio"},            {"015", u"Milano 1"},
    {"016", u"Bergamo"},          {"017", u"Brescia 1"},          {"018", u"Pavia"},
    {"019", u"Cremona"},          {"020", u"Mantova"},            {"021", u"Bolzano"},
    {"022", u"Trento"},           {"023", u"Verona"},             {"024", u"Vicenza"},
    {"025", u"Belluno"},          {"026", u"Treviso"},            {"027", u"Venezia"},
    {"028", u"Padova"},           {"029", u"Rovigo"},             {"030", u"Udine"},
    {"031", u"Gorizia"},          {"032", u"Trieste"},            {"033", u"Piacenza"},
    {"034", u"Parma"},            {"035", u"Reggio Emilia"},      {"036", u"Modena"},
    {"037", u"Bologna 1"},        {"038", u"Ferrara"},            {"039", u"Ravenna"},
    {"040", u"Forlì"},            {"041", u"Pesaro"},             {"042", u"Ancona"},
    {"043", u"Macerata"},         {"044", u"Ascoli Piceno"},      {"045", u"Massa Carrara"},
    {"046", u"Lucca"},            {"047", u"Pistoia"},            {"048", u"Firenze 1"},
    {"049", u"Livorno"},          {"050", u"Pisa"},               {"051", u"Arezzo"},
    {"052", u"Siena"},            {"053", u"Grosseto"},           {"054", u"Perugia"},
    {"055", u"Terni"},            {"056", u"Viterbo"},            {"057", u"Rieti"},
    {"058", u"Roma 1"},           {"059", u"Latina"},             {"060", u"Frosinone"},
    {"061", u"Caserta"},          {"062", u"Benevento"},          {"063", u"Napoli 1"},
    {"064", u"Avellino"},         {"065", u"Salerno"},            {"066", u"Aquila"},
    {"067", u"Teramo"},           {"068", u"Pescara"},            {"069", u"Chieti"},
    {"070", u"Campobasso"},       {"071", u"Foggia"},             {"072", u"Bari"},
    {"073", u"Taranto"},          {"074", u"Brindisi"},           {"075", u"Lecce"},
    {"076", u"Potenza"},          {"077", u"Matera"},             {"078", u"Cosenza"},
    {"079", u"Catanzaro"},        {"080", u"Reggio Calabria"},    {"081", u"Trapani"},
    {"082", u"Palermo"},          {"083", u"Messina"},            {"084", u"Agrigento"},
    {"085", u"Caltanissetta"},    {"086", u"Enna"},               {"087", u"Catania"},
    {"088", u"Ragusa"},           {"089", u"Siracusa"},           {"090", u"Sassari"},
    {"091", u"Nuoro"},            {"092", u"Cagliari"},           {"093", u"Pordenone"},
    {"094", u"Isernia"},          {"095", u"Oristano"},           {"096", u"Monza (Milano 2)"},
    {"097", u"Prato (Firenze 2)"}, {"098", u"Brescia 2"},         {"099", u"Chiavari (Genova 2)"},
    {"100", u"Roma 2"},           {"101", u"Bologna 2"},          {"102", u"Napoli 2"},
    {"120", u"Bologna 2"},        {"121", u"Napoli 2"},
};
// Pins the entry count, so adding or dropping an office without changing this assert stops the
// build.
static_assert(std::size(kUffici) == 104);

} // namespace

bool ControllaCodiceFiscale(const QString& code)
{
    // The length test comes first, so at(i) below never reads past the end.
    if (code.size() != 16)
        return false;
    // Allowing only '0'-'9' and 'A'-'Z' keeps every index below within 0 to 42, the bounds of both
    // tables.
    for (QChar c : code)
        if (!isDigit(c) && !isUpperLetter(c))
            return false;
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        // 'A' minus '0' is 17, so letters start at index 17, after the ten digits and the seven
        // fillers.
        const int index = code.at(i).unicode() - u'0';
        // Positions count from 1: index 0 is the first, odd position.
        sum += (i % 2 == 0) ? kOdd[index] : kEven[index];
    }
    // The sum modulo 26 picks a letter from 'A' to 'Z', so a digit in position 16 never matches.
    return code.at(15) == QChar(u'A' + sum % 26);
}

bool ControllaPartitaIva(const QString& number)
{
    // Only exactly 11 digits go on, so every d below is 0 to 9.
    if (number.size() != 11 || !text::isDigits(number))
        return false;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = number.at(i).unicode() - u'0';
        // Even indices (positions 1, 3, ...) add the digit. Odd indices add the digit sum of its
        // double: for example, 7 doubles to 14 and counts as 1 + 4 = 5.
        if (i % 2 == 0) {
            sum += d;
        } else {
            const int twice = 2 * d;
            sum += twice / 10 + twice % 10;
        }
    }
    // The check digit is 10 minus the last digit of the sum, with 10 folded to 0: the digits
    // 1000000000 sum to 1, so the 11th must be 9.
    return number.at(10).unicode() - u'0' == (10 - sum % 10) % 10;
}

QString Estrai(const QString& text, quint16 from, quint16 count)
{
    // A from of 0 or 1 both start at the first character, and mid returns fewer characters when
    // count runs past the end, so Estrai("ABCDE", 4, 5) gives "DE".
    const qsizetype start = from < 1 ? 0 : from - 1;
    if (start >= text.size())
        return QString();
    return text.mid(start, count);
}

QString UfficioIva(const QString& code)
{
    // Linear scan that returns the name of the first matching code.
    for (const Ufficio& u : kUffici)
        if (code == QLatin1String(u.code))
            return QString::fromUtf16(u.name);
    return QString();
}

int ControllaCarta(const QString& number)
{
    // Blanks, dashes and any other non-digits among the first 20 characters are dropped; the card
    // field holds up to 30 characters, but only these 20 are read.
    QString digits;
    for (QChar c : Sinistra(number, 20))
        if (isDigit(c))
            digits += c;
    // With no digits there is no check digit to test, and 0 is the failure result.
    if (digits.isEmpty())
        return 0;
    const qsizetype last = digits.size() - 1;
    int sum = 0;
    bool twice = true; // the digit just left of the check digit is doubled
    // Walks right to left from the digit before the check digit, doubling every other one; a
    // doubled value of 10 or more loses 9, the same as adding its two digits. For "42", 4 doubles
    // to 8, the check must be (10 - 8) % 10 = 2, it is, and the result is 4 - 2 = 2.
    for (qsizetype i = last - 1; i >= 0; --i, twice = !twice) {
        int d = digits.at(i).unicode() - u'0';
        if (twice) {
            d *= 2;
            if (d >= 10)
                d -= 9;
        }
        sum += d;
    }
    if (digits.at(last).unicode() - u'0' != (10 - sum % 10) % 10)
        return 0;
    // A first digit of 3 to 6 gives 1 to 4, the values cardKindWord names. A first digit of 2 also
    // gives 0, and 0 or 1 gives a negative number; cardKindWord answers both with an empty word.
    return digits.at(0).unicode() - u'0' - 2;
}

QString cardKindWord(int kind, const QString& trimmed)
{
    switch (kind) {
    // Kind 1 means a first digit of 3, so the first two characters of the trimmed text pick the
    // network; any other pair gives no kind.
    case 1: {
        const QString two = Sinistra(trimmed, 2);
        if (two == u"30" || two == u"36" || two == u"38")
            return QStringLiteral("Diner's Club / Carte Blanche");
        if (two == u"34" || two == u"37")
            return QStringLiteral("American Express");
        if (two == u"31" || two == u"33" || two == u"35")
            return QStringLiteral("JCB");
        return QString();
    }
    case 2:
        return QStringLiteral("Visa");
    case 3:
        return QStringLiteral("MasterCard");
    case 4:
        return QStringLiteral("Discover");
    default:
        return QString();
    }
}

QString Sinistra(const QString& text, quint16 n) { return text.left(n); }

bool ControllaIban(const QString& iban)
{
    // Only plain spaces are removed; any other blank stays and then fails the digit test.
    QString compact = iban;
    compact.remove(QLatin1Char(' '));
    // A remainder of exactly 1 is the passing value of MOD 97-10.
    return IbanModulo97(compact) == 1;
}

int IbanModulo97(const QString& text)
{
    QString s = varnelo::text::upper(text);
    // Upper-casing comes first, so "iban" in any case is found, and only its first occurrence is
    // removed.
    if (const qsizetype at = s.indexOf(QLatin1String("IBAN")); at >= 0)
        s.remove(at, 4);
    // The first four characters move behind the rest before letters become numbers: "IT60X..."
    // becomes "X...IT60" and then "33...182960".
    s = IbanLettereInNumeri(s.mid(4) + s.left(4));
    // Anything left that is not a digit (a sign, punctuation, an accented letter)
    // makes the IBAN wrong: no part of it is read as a number of any other form.
    if (!varnelo::text::isDigits(s))
        return 0;
    int remainder = 0;
    // Reducing after each digit keeps the value below 97 * 10 + 9, so any length fits in an int
    // and still gives the remainder of the whole number.
    for (QChar c : s)
        remainder = (remainder * 10 + (c.unicode() - u'0')) % 97;
    return remainder;
}

QString IbanLettereInNumeri(const QString& text)
{
    QString out;
    // Each letter becomes two digits, so twice the length is the most the result can need.
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (isUpperLetter(c))
            out += QString::number(c.unicode() - u'A' + 10);
        else
            out += c;
    }
    return out;
}

} // namespace varnelo::checks
