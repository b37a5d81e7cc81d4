#pragma once
// Fixed-size records of short strings: each field is a length byte followed by
// `capacity` bytes of Windows-1252. A layout is a table of fields (name, capacity,
// family size); a family "Dente" of size 32 is the fields Dente01..Dente32.
// Offsets follow the table order; the record size is checked at compile time:
//   constexpr FieldSpec kFields[] = {{"Cognome", 30, 1}, ...};
//   static_assert(recordSize(kFields) == 46020);
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <span>

namespace varnelo {

struct FieldSpec {
    const char* name;
    int capacity;
    int count; // 1 for a single field, N for a numbered family name01..nameN
};

template <std::size_t N>
constexpr int recordSize(const FieldSpec (&fields)[N])
{
    int s = 0;
    for (const auto& f : fields)
        s += (f.capacity + 1) * f.count;
    return s;
}

class RecordLayout {
public:
    template <std::size_t N>
    explicit RecordLayout(const FieldSpec (&fields)[N])
        : RecordLayout(std::span<const FieldSpec>(fields, N))
    {
    }
    explicit RecordLayout(std::span<const FieldSpec> fields);

    int size() const { return m_size; }
    // Every field in record order, families expanded: "Dente01" ... "Dente32".
    const QStringList& fieldNames() const { return m_names; }
    // By full name ("Cognome", "Dente19"); -1 when unknown.
    int indexOf(const QString& fullName) const;
    int offset(int index) const { return m_offsets[index]; }
    int capacity(int index) const { return m_capacities[index]; }
    // By full name: a name the layout lacks is a fault of the program, and gives 0.
    int offset(const QString& fullName) const;
    int capacity(const QString& fullName) const;
    // Family member name: ("Dente", 19) -> "Dente19" (two digits, or as wide as the family needs).
    static QString memberName(const char* family, int index, int familySize);

private:
    QStringList m_names;
    QHash<QString, int> m_index;
    QList<int> m_offsets;
    QList<int> m_capacities;
    int m_size = 0;
};

// One record's bytes with field access by name. Values are trimmed and cut to the
// field's capacity on set; a length byte larger than the capacity reads as the capacity.
class Record {
public:
    explicit Record(const RecordLayout& layout);
    Record(const RecordLayout& layout, QByteArray bytes); // bytes must be layout.size() long

    const RecordLayout& layout() const { return *m_layout; }
    const QByteArray& bytes() const { return m_bytes; }

    QString get(int index) const;
    // A name or number the layout lacks is a fault of the program (platform/fault.h):
    // get gives empty text, set writes nothing.
    QString get(const QString& fullName) const;
    void set(int index, const QString& value);
    void set(const QString& fullName, const QString& value);

private:
    const RecordLayout* m_layout;
    QByteArray m_bytes;
};

// Reads a short string at an offset of raw bytes (used by scans that read part of a record).
QString readShortString(const char* data, int capacity);

} // namespace varnelo
