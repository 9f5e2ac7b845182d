// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the window tests: the settings file of the running test program, text typed or
// committed into a control, and answers to the modal dialogs a click opens.
#pragma once

#include "app/form_main.h"
#include "io/sjis.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kurovane::test {

// Settings texts are written in UTF-8 here and stored as Shift_JIS, as the program stores them.
inline void WriteSettings(const QByteArray& utf8)
{
    QFile file(SettingsFilePath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QByteArray::fromStdString(Utf8ToSjis(utf8.toStdString())));
}

inline void WriteSettingsBytes(const QByteArray& bytes)
{
    QFile file(SettingsFilePath());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// Bytes of every value, no text at all.
inline QByteArray BinaryBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919) % 256);
    return bytes;
}

inline QByteArray SettingsBytes()
{
    QFile file(SettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray Sjis(const char* utf8)
{
    return QByteArray::fromStdString(Utf8ToSjis(utf8));
}

inline QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One navi record: twenty tab-separated fields, each with its leading "#"; the name in Shift_JIS.
inline QByteArray NaviRecord(const QByteArray& name)
{
    QByteArrayList fields;
    for (int i = 0; i < 20; ++i)
        fields << "#0";
    fields[3] = "#13945123";
    fields[4] = "#3539291";
    fields[12] = "#" + name;
    return fields.join('\t') + "\r\n";
}

template <class Control>
Control* Find(QWidget& form, const char* name)
{
    auto* control = form.findChild<Control*>(name);
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// Each character as the keyboard delivers it: a key press carrying the text.
inline void TypeText(QWidget* target, const QString& text)
{
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        QKeyEvent press(QEvent::KeyPress, c < 128 ? static_cast<int>(QChar(c).toUpper().unicode()) : 0,
                        Qt::NoModifier, one);
        QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, one);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

inline void CommitText(QWidget* target, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

// Answers the modal dialogs in the order they open, each by one handler.
class ModalAnswers : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;

    ModalAnswers()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == last_ || handlers_.empty())
                return;
            last_ = modal;
            const Handler handler = handlers_.front();
            handlers_.pop_front();
            handler(modal);
        });
        timer_.start();
    }

    ModalAnswers& Then(Handler handler)
    {
        handlers_.push_back(std::move(handler));
        return *this;
    }

    bool AllUsed() const { return handlers_.empty(); }

private:
    QTimer timer_;
    QPointer<QWidget> last_;
    std::deque<Handler> handlers_;
};

// Answers a message box with one of its buttons.
inline ModalAnswers::Handler Answer(QMessageBox::StandardButton button)
{
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            qFatal("expected a message box");
        box->button(button)->click();
    };
}

// Settings whose map asks a server on this machine that is not there: a test that shows the point
// list reaches no one outside.
inline const QByteArray kLoopbackMapSettings = "[Map]\r\nTILES=http://127.0.0.1:9/{z}/{x}/{y}.png\r\nSOURCE=custom\r\n";

// The rows of a point list dialog, each cell's text joined by tabs.
inline QStringList PointListRows(QWidget* list)
{
    if (list->objectName() != "PointListDialog")
        qFatal("expected the point list");
    QStringList seen;
    const QAbstractItemModel* rows = list->findChild<QTableView*>("PointList")->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < rows->columnCount(); ++column)
            cells << rows->index(row, column).data().toString();
        seen << cells.join(u'\t');
    }
    return seen;
}

// Answers the list of what a sheet would make, by "作成" or "キャンセル"; seen, when given, gets
// its rows.
inline ModalAnswers::Handler AnswerPointList(bool create, QStringList* seen = nullptr)
{
    return [=](QWidget* modal) {
        const QStringList rows = PointListRows(modal);
        if (seen)
            *seen << rows;
        modal->findChild<QPushButton*>(create ? "ButtonCreate" : "ButtonCancel")->click();
    };
}

// Answers the save dialog with a path.
inline ModalAnswers::Handler SaveAs(const QString& path)
{
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || dialog->acceptMode() != QFileDialog::AcceptSave)
            qFatal("expected the save dialog");
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    };
}

// A FIFO an export writes its sheet into: the run's open of the sheet waits until the test opens
// the reading end, and its writes wait while the test reads nothing, so the test sets the pace.
class SheetFifo {
public:
    explicit SheetFifo(const QString& path) : path_(QFile::encodeName(path))
    {
        if (::mkfifo(path_.constData(), 0600) != 0)
            qFatal("cannot make the FIFO");
    }
    ~SheetFifo()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    SheetFifo(const SheetFifo&) = delete;
    SheetFifo& operator=(const SheetFifo&) = delete;

    // Opens the reading end: at once when the run waits for it, else when it opens the sheet.
    void Open()
    {
        fd_ = ::open(path_.constData(), O_RDONLY | O_CLOEXEC);
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    bool IsOpen() const { return fd_ >= 0; }
    // Up to max bytes of what is there, without waiting; false once the run has closed the sheet
    // and everything has been read.
    bool Read(qsizetype max)
    {
        QByteArray piece(max, '\0');
        const ssize_t got = ::read(fd_, piece.data(), static_cast<size_t>(max));
        if (got > 0)
            bytes += piece.left(got);
        return got != 0;
    }

    QByteArray bytes; // read so far

private:
    QByteArray path_;
    int fd_ = -1;
};

} // namespace kurovane::test
