/*
 * Scripted replacement for every dialog. Each call records what was asked and takes the next
 * answer from its own queue, or falls back to a fixed default once that queue is empty. install
 * hands ownership to Dialogs and gives the test a raw pointer, which it uses to fill the queues
 * and read the records.
 */
#include "FakeDialogs.h"

FakeDialogs* FakeDialogs::install()
{
    auto d = std::make_unique<FakeDialogs>();
    // The pointer is taken before the move, so the test can still reach the object that Dialogs
    // now owns.
    FakeDialogs* raw = d.get();
    Dialogs::install(std::move(d));
    return raw;
}

QMessageBox::StandardButton FakeDialogs::message(QWidget*, QMessageBox::Icon icon,
                                                 const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons b)
{
    messages.append({icon, title, text, b});
    if (!buttons.isEmpty())
        return buttons.takeFirst();
    // With no scripted answer, Ok wins over Yes: Yes|No|Ok gives Ok, Yes|No gives Yes, and No
    // alone gives NoButton.
    if (b & QMessageBox::Ok)
        return QMessageBox::Ok;
    if (b & QMessageBox::Yes)
        return QMessageBox::Yes;
    return QMessageBox::NoButton;
}

std::optional<SaveChoice> FakeDialogs::saveFileAs(QWidget*, const SaveRequest& request)
{
    saveRequests.append(request);
    // Both queues advance on every call, so a nullopt path still uses up one filter entry.
    const int filter = saveFilters.isEmpty() ? 1 : saveFilters.takeFirst();
    const std::optional<QString> path = savePaths.isEmpty() ? std::nullopt : savePaths.takeFirst();
    if (!path)
        return std::nullopt;
    return SaveChoice{*path, filter};
}

std::optional<QString> FakeDialogs::mediaFolder(QWidget*)
{
    ++mediaFolderRequests;
    return mediaFolders.isEmpty() ? std::nullopt : mediaFolders.takeFirst();
}

std::optional<QColor> FakeDialogs::color(QWidget*, const QColor&)
{
    return colors.isEmpty() ? std::nullopt : colors.takeFirst();
}

std::optional<QString> FakeDialogs::bookFolder(QWidget*, const QString& start)
{
    ++bookFolderRequests;
    bookFolderStarts << start;
    return bookFolders.isEmpty() ? std::nullopt : bookFolders.takeFirst();
}

std::optional<QString> FakeDialogs::existingFolder(QWidget*, const QString&, const QString& start)
{
    existingFolderStarts << start;
    return existingFolders.isEmpty() ? std::nullopt : existingFolders.takeFirst();
}
