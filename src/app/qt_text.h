// SPDX-License-Identifier: GPL-3.0-or-later
// Shift_JIS bytes of the core to Qt's strings and back; paths go through the local file encoding;
// the core's comma-separated lists as items.
#pragma once

#include "io/sjis.h"
#include "model/messages.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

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

// A text of the messages table as Qt shows it.
inline QString Text(const MessageText<0>& message)
{
    return QString::fromUtf8(message.utf8().data(), static_cast<qsizetype>(message.utf8().size()));
}

// The items of one of the core's comma-separated lists (UTF-8), as the window's lists show them.
inline QStringList CommaList(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).split(u',');
}

} // namespace kurovane
