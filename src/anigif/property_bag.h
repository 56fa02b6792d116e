#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The values a control saves with the form that holds it, by name. A value
// written with a default is left out when it equals the default, so reading
// it back with the same default gives the same value.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
    // Without a default the value is always written.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});

    bool contains(const QString& name) const { return m_values.contains(name); }
    const QVariantMap& values() const { return m_values; }
    void setValues(const QVariantMap& values) { m_values = values; }

private:
    QVariantMap m_values;
};
