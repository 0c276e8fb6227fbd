#pragma once

#include "dialogs/SaveRequest.h"

#include <QColor>
#include <QMessageBox>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

// Every message box and every file, folder or colour dialog of the reader
// goes through Dialogs::current(), so that tests can answer them without a
// person (install a scripted implementation with Dialogs::install()).
//   Dialogs::current().message(this, QMessageBox::Critical, "Ошибка", text);
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal message box; returns the button pressed (Ok, Yes, No, Cancel).
    virtual QMessageBox::StandardButton
    message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok) = 0;

    using SaveRequest = ::SaveRequest;
    // The chosen path and filter, or nothing when the user cancelled.
    virtual std::optional<SaveChoice> saveFileAs(QWidget* parent, const SaveRequest& request) = 0;
    // The chosen path alone.
    std::optional<QString> saveFile(QWidget* parent, const SaveRequest& request);

    // The media folder dialog of the start-up; nothing when cancelled.
    virtual std::optional<QString> mediaFolder(QWidget* parent) = 0;

    virtual std::optional<QColor> color(QWidget* parent, const QColor& initial) = 0;

    // "Открыть книгу": a folder chosen by the user, starting in `start`;
    // nothing when cancelled.
    virtual std::optional<QString> bookFolder(QWidget* parent, const QString& start) = 0;

    // An existing folder chosen by the user (the place of an export),
    // starting in `start`; nothing when cancelled.
    virtual std::optional<QString> existingFolder(QWidget* parent, const QString& title,
                                                  const QString& start) = 0;

    static Dialogs& current();
    // Takes ownership; the previous implementation is dropped.
    static void install(std::unique_ptr<Dialogs> dialogs);

    // "A|a|B|b" -> "A (a);;B (b)" for Qt's file dialogs.
    static QString qtFilter(const QString& barFilter);

    // Every failed write of a user's file is told one way: a critical box
    // with this title and AtomicFile::failureMessage(path, reason), the
    // reason as the system gives it ("No space left on device").
    static QString writeFailureTitle();
    static void reportWriteFailure(QWidget* parent, const QString& path, const QString& reason);
};

// The real dialogs of the desktop.
class DesktopDialogs : public Dialogs {
public:
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) override;
    std::optional<SaveChoice> saveFileAs(QWidget* parent, const SaveRequest& request) override;
    // The dialog opens where it was left the time before.
    std::optional<QString> mediaFolder(QWidget* parent) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    std::optional<QString> bookFolder(QWidget* parent, const QString& start) override;
    std::optional<QString> existingFolder(QWidget* parent, const QString& title,
                                          const QString& start) override;

private:
    // One dialog for every save: its folder and its
    // overwrite question carry over to a save that sets neither.
    QString m_lastFolder;
    bool m_confirmOverwrite = false;
    QString m_mediaDrive;
    QString m_mediaFolder;
};
