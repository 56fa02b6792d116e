#pragma once

// The tests' precompiled header, reused by every test program: the
// standard library, the Qt the tests read and the test framework. A second
// one beside the program's, so that no program target reads test headers.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
