#pragma once

#include "dialogs/Dialogs.h"

#include <QList>
#include <QStringList>

// Answers every dialog from queues the test fills, and records what was asked.
//   auto* d = FakeDialogs::install();
//   d->buttons << QMessageBox::Yes;
//   ... code under test ...
//   QCOMPARE(d->messages.size(), 1);
class FakeDialogs : public Dialogs {
public:
    struct Message {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    static FakeDialogs* install();

    QList<QMessageBox::StandardButton> buttons; // answers, in order; Ok/first button when empty
    QList<std::optional<QString>> savePaths;
    QList<int> saveFilters; // the filter chosen with each path; 1 when empty
    QList<std::optional<QString>> mediaFolders;
    QList<std::optional<QColor>> colors;
    QList<std::optional<QString>> bookFolders;
    QList<std::optional<QString>> existingFolders;

    QList<Message> messages;
    QList<SaveRequest> saveRequests;
    int mediaFolderRequests = 0;
    int bookFolderRequests = 0;
    QStringList bookFolderStarts;     // the folder each "Открыть книгу" started in
    QStringList existingFolderStarts; // the folder each folder chooser started in

    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon,
                                        const QString& title, const QString& text,
                                        QMessageBox::StandardButtons buttons) override;
    std::optional<SaveChoice> saveFileAs(QWidget* parent, const SaveRequest& request) override;
    std::optional<QString> mediaFolder(QWidget* parent) override;
    std::optional<QColor> color(QWidget* parent, const QColor& initial) override;
    std::optional<QString> bookFolder(QWidget* parent, const QString& start) override;
    std::optional<QString> existingFolder(QWidget* parent, const QString& title,
                                          const QString& start) override;
};
