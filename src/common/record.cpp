/*
 * Stores fixed-size records made of short-string fields. RecordLayout expands a table of field
 * specs into one entry per field, each with its byte offset and capacity, and Record holds one
 * record's bytes and reads and writes its fields through a layout. Each field takes a length byte
 * followed by capacity bytes, so offsets advance by capacity + 1. Lookups by name go through
 * namedField: an unknown name is reported as a program fault and gives -1, and callers then return
 * 0 or empty text, or write nothing. Record keeps only a pointer to its layout, so the layout must
 * outlive every record built on it.
 */
#include "common/record.h"
#include "common/text.h"
#include "platform/cp1252.h"
#include "platform/fault.h"

#include <algorithm>
#include <cstring>

namespace varnelo {

namespace {

// A field the program names by hand: a name the layout lacks is reported as a fault
// (platform/fault.h) by `where`, and gives -1.
int namedField(const RecordLayout& layout, const QString& fullName, const char* where)
{
    const int index = layout.indexOf(fullName);
    if (index < 0)
        programFault(where, QStringLiteral("no field \"%1\" in this layout").arg(fullName));
    return index;
}

} // namespace

// Offsets follow the table order. With {{"Cognome", 30, 1}, {"Dente", 2, 32}}, Cognome is at 0 and
// Dente01 at 31, Dente02 at 34, and so on, so the size is 31 + 32 * 3 = 127.
RecordLayout::RecordLayout(std::span<const FieldSpec> fields)
{
    int offset = 0;
    for (const FieldSpec& f : fields) {
        // The limit is 255 because the length byte is a single unsigned char. Like the
        // duplicate-name check below, this is asserted only in debug builds.
        Q_ASSERT_X(f.capacity >= 0 && f.capacity <= 255, "RecordLayout", "a short string holds at most 255 bytes");
        for (int i = 1; i <= f.count; ++i) {
            // A single field keeps its plain name. Each member of a family gets a numbered name
            // from memberName.
            const QString name = f.count == 1 ? QString::fromLatin1(f.name) : memberName(f.name, i, f.count);
            Q_ASSERT_X(!m_index.contains(name), "RecordLayout", "field name used twice");
            // The index is the field's position in m_names, which is also its position in
            // m_offsets and m_capacities, so the three lists stay parallel.
            m_index.insert(name, int(m_names.size()));
            m_names.append(name);
            m_offsets.append(offset);
            m_capacities.append(f.capacity);
            offset += f.capacity + 1;
        }
    }
    m_size = offset;
}

int RecordLayout::indexOf(const QString& fullName) const
{
    return m_index.value(fullName, -1);
}

int RecordLayout::offset(const QString& fullName) const
{
    const int index = namedField(*this, fullName, "RecordLayout::offset");
    // After the fault is reported, an unknown name gives 0 rather than indexing the list with -1.
    return index < 0 ? 0 : m_offsets[index];
}

int RecordLayout::capacity(const QString& fullName) const
{
    const int index = namedField(*this, fullName, "RecordLayout::capacity");
    return index < 0 ? 0 : m_capacities[index];
}

QString RecordLayout::memberName(const char* family, int index, int familySize)
{
    int width = 2;
    // Each extra digit in the family size widens the number by one. A family of 32 gives
    // "Dente19", and a family of 150 gives "Dente019".
    for (int n = familySize; n >= 100; n /= 10)
        ++width;
    return QString::fromLatin1(family) + QStringLiteral("%1").arg(index, width, 10, QLatin1Char('0'));
}

QString readShortString(const char* data, int capacity)
{
    // A length byte beyond the capacity comes from a damaged or foreign record:
    // read what the field can hold rather than the next field's bytes.
    const int length = std::min(int(static_cast<unsigned char>(data[0])), capacity);
    return cp1252::decode(data + 1, length);
}

// The buffer starts zero-filled, so every length byte is 0 and every field reads as empty text.
Record::Record(const RecordLayout& layout)
    : m_layout(&layout)
    , m_bytes(layout.size(), '\0')
{
}

// A longer buffer is also cut to the layout size, so bytes() always holds exactly layout.size()
// bytes.
Record::Record(const RecordLayout& layout, QByteArray bytes)
    : m_layout(&layout)
    , m_bytes(std::move(bytes))
{
    // A record cut short reads as empty fields past its end, never beyond the buffer.
    if (m_bytes.size() != layout.size())
        m_bytes.resize(layout.size(), '\0');
}

QString Record::get(int index) const
{
    // The index is checked against the field count before the offset and capacity lists are read
    // with it.
    if (index < 0 || index >= m_layout->fieldNames().size()) {
        programFault("Record::get", QStringLiteral("no field number %1").arg(index));
        return QString();
    }
    return readShortString(m_bytes.constData() + m_layout->offset(index), m_layout->capacity(index));
}

void Record::set(int index, const QString& value)
{
    if (index < 0 || index >= m_layout->fieldNames().size()) {
        programFault("Record::set", QStringLiteral("no field number %1").arg(index));
        return;
    }
    const int capacity = m_layout->capacity(index);
    // The value is trimmed, encoded, and then cut to the field's capacity in bytes.
    const QByteArray encoded = cp1252::encode(text::trim(value)).left(capacity);
    char* field = m_bytes.data() + m_layout->offset(index);
    // The length can be at most the capacity, which is at most 255, so it fits in the length byte.
    field[0] = char(encoded.size());
    std::memcpy(field + 1, encoded.constData(), size_t(encoded.size()));
    // The rest of the field is zeroed, so no bytes from a longer earlier value are left behind.
    // For example, a 5-byte value in a 30-byte field is followed by 25 zero bytes.
    std::memset(field + 1 + encoded.size(), 0, size_t(capacity - encoded.size()));
}

QString Record::get(const QString& fullName) const
{
    const int index = namedField(*m_layout, fullName, "Record::get");
    return index < 0 ? QString() : get(index);
}

void Record::set(const QString& fullName, const QString& value)
{
    // If the name is unknown, the fault has already been reported and nothing is written.
    const int index = namedField(*m_layout, fullName, "Record::set");
    if (index >= 0)
        set(index, value);
}

} // namespace varnelo
