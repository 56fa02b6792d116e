#pragma once

// The program's one precompiled header, reused by every library of src/:
// the standard library and Qt Core, which every folder may include.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
