// SPDX-License-Identifier: GPL-3.0-or-later
// Shift_JIS bytes of the core to Qt's strings and back; paths go through the local file encoding.
#pragma once

#include "io/sjis.h"

#include <QFile>
#include <QString>
#include <string>

namespace kurovane {

inline QString FromSjis(const std::string& sjis)
{
    return QString::fromStdString(SjisToUtf8(sjis));
}

inline std::string ToSjis(const QString& text)
{
    return Utf8ToSjis(text.toStdString());
}

inline QString FromNativePath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

inline std::string ToNativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace kurovane
